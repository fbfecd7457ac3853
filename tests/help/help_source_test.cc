/*
 * Feeds source text to the help compiler through the fixture's functions and checks the wrapped
 * lines it produces and the errors it reports. Expected lines are the stored bytes: \x01 and a
 * palette entry for a style, \x02 and \x03 around a link's label.
 */
#include "tools/helpc/help_source.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/help/help_fixture.h"

namespace {

// A small source that compiles: DEFAULT links to X, so a case can append a single mistake to it.
const char kTwo[] = "@topic DEFAULT\n@title C\nsee @[X]\n@topic X\n@title X\n";

TEST(HelpSource, ParagraphsWrapAtTheViewersWidthKeepingStyleAndLinks) {
  std::string long_text(30, 'a');
  HelpCompiled c;
  CompileHelp(
      "@topic DEFAULT\n@title Contents\n"
      "@b" +
          long_text + " " + long_text +
          "@r tail @[X|a link] end\n"
          "\n"
          "  kept   as it   stands\n"
          "- bullet " +
          long_text + " " + long_text +
          "\n"
          "@topic X\n@title X\nx@@y\n",
      &c);
  ASSERT_EQ(c.topics.size(), 2u);
  const auto& lines = c.topics[0].lines;
  ASSERT_EQ(lines.size(), 6u);
  // Two words of 30 and a blank make 61 columns, more than the 59 a line may have, so the second
  // word moves down.
  EXPECT_EQ(lines[0], "\x01\x05" + long_text);
  // The next line starts in HelpText: the style is given again.
  EXPECT_EQ(lines[1], "\x01\x05" + long_text +
                          std::string("\x01\x00 tail \x02"
                                      "a link\x03\x01\x00 end",
                                      22));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "  kept   as it   stands");
  // The leading "-" becomes \x07, and the wrapped part is indented by two to stand under the text.
  EXPECT_EQ(lines[4], "\x07 bullet " + long_text);
  EXPECT_EQ(lines[5], "  " + long_text);
  EXPECT_EQ(c.topics[1].lines[0], "x@y");
  EXPECT_EQ(c.topics[0].title, " Contents");
}

TEST(HelpSource, MistakesInTheSourcesAreReported) {
  struct Case {
    const char* name;
    std::string source;
    const char* error;
  } cases[] = {
      {"good", kTwo, ""},
      {"a link to an unknown topic", "@topic DEFAULT\n@title C\n@[NOPE]\n", "unknown topic 'NOPE'"},
      {"a topic no link reaches", std::string(kTwo) + "@topic Y\n@title Y\n", "cannot be reached"},
      {"no contents", "@topic X\n@title X\n", "no topic DEFAULT"},
      {"a name twice", std::string(kTwo) + "@topic X\n@title X\n", "taken twice"},
      {"no title", "@topic DEFAULT\ntext\n", "no @title"},
      {"a link without its end", "@topic DEFAULT\n@title C\n@[X\n", "without its ']'"},
      {"unknown markup", "@topic DEFAULT\n@title C\n@q\n", "unknown markup @q"},
      {"a verbatim line too wide", "@topic DEFAULT\n@title C\n " + std::string(60, 'x') + "\n",
       "wider than 59"},
      {"text before a topic", "hello\n@topic DEFAULT\n@title C\n", "before the first @topic"},
      {"a name with a blank", "@topic A B\n", "must not be empty"},
  };
  for (const Case& c : cases) {
    std::string error = HelpCompileError(c.source);
    // An empty expected error needs its own check: find("") succeeds in every string, so any error
    // would pass.
    if (!*c.error)
      EXPECT_EQ(error, "") << c.name;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  // The line of the mistake is named.
  EXPECT_NE(HelpCompileError("@topic DEFAULT\n@title C\nok\n\n@[NOPE]\n").find("test:5:"),
            std::string::npos);
}

}  // namespace
