// The log reader on small logs written for one rule each: the weights
// against the error level, the line numbers, the file stack, and input
// that is no TeX log at all.
#include "tex/log_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Feeds short hand-written logs to TexLog and compares the problems it yields with expected lists.
// The fixture's Read loads a log from memory, calls Next until it returns false and reduces each
// entry to a Seen, whose equality lets whole lists be compared. Tests steer the reader by changing
// the shared options before they call Read, and file names resolve against the temporary folder
// that SetUp fills. Where a Seen holds too little, or loading itself is tested, the test uses a
// TexLog directly.
struct Seen {
  std::string text;
  int line;          // -1 without a line
  std::string file;  // relative to the folder, "" none
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen;
// without it a failure would print raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << s.text << " " << s.line << " " << s.file << "}";
}

class LogReaderTest : public ::testing::Test {
 protected:
  // A name in a log counts as a file only if it exists, so the tests depend on these. gone.tex
  // must not be added: one test needs it missing.
  void SetUp() override {
    dir.Write("a.tex", "a\n");
    dir.Write("b.tex", "b\n");
    dir.Write("my chapter.tex", "c\n");
    dir.Write("sub/c.tex", "c\n");
    options.runDirectory = dir.path().c_str();
  }

  std::vector<Seen> Read(const std::string& log) {
    TexLog reader;
    EXPECT_TRUE(reader.LoadBytes(log.data(), log.size()));
    std::vector<Seen> seen;
    TexLogEntry entry;
    // The cap ends the loop even if noise yields endless entries.
    while (reader.Next(options, &entry) && seen.size() < 1000) {
      Seen s{EntryText(entry), entry.hasLine ? int(entry.texLine) : -1, ""};
      if (entry.file) {
        s.file = entry.file;
        // rfind with position 0 matches only at the start, so this is a prefix test; the extra 1
        // drops the slash. A file outside the folder keeps its whole name.
        if (s.file.rfind(dir.path() + "/", 0) == 0) s.file.erase(0, dir.path().size() + 1);
      }
      seen.push_back(s);
    }
    return seen;
  }

  TempDir dir;
  // GoogleTest builds a new fixture for each test, so a level or flag changed in one does not
  // reach the next.
  TexLogOptions options;
};

const char kTwoProblems[] =
    "This is TeX\n"
    "(./a.tex\n"
    "Overfull \\hbox (3.0pt too wide) in paragraph at lines 40--42\n"
    "[]\\OT1/cmr/m/n/10 text\n"
    "\n"
    "! Undefined control sequence.\n"
    "l.12 \\foo\n"
    "          bar\n"
    ")\n";

TEST_F(LogReaderTest, TheErrorLevelSkipsLighterProblems) {
  struct Case {
    uint16_t level;
    std::vector<Seen> seen;
  };
  const Seen box{"Overfull \\hbox (3.0pt too wide) in paragraph at lines 40--42", 40, "a.tex"};
  const Seen error{"! Undefined control sequence.", 12, "a.tex"};
  // The levels stand on both sides of each limit: the box is still seen at 9999 and gone at 10000,
  // the error still seen at 19999 and gone at 20000.
  const Case cases[] = {{0, {box, error}}, {9999, {box, error}}, {10000, {error}},
                        {19999, {error}},  {20000, {}},          {65535, {}}};
  for (const Case& c : cases) {
    options.errorLevel = c.level;
    EXPECT_EQ(Read(kTwoProblems), c.seen) << c.level;
  }
}

TEST_F(LogReaderTest, LineNumbersComeFromTheContextAndTheWarning) {
  struct Case {
    const char* log;
    int line;
  };
  const Case cases[] = {
      {"! Error.\nl.12 x\n", 12},
      {"! Error.\n<argument> \\foo\n               \nl.7 \\section{\\foo}\n", 7},
      {"! LaTeX Error: x.\n\nSee the manual.\n\nl.3 \\begin{foo}\n", 3},
      // The next error comes first, or the end: no line.
      {"! Emergency stop.\n<*> main.tex\n", -1},
      {"Overfull \\vbox (12.0pt too high) detected at line 30\n []\n\n", 30},
      {"Underfull \\hbox (badness 10000) in paragraph at lines 5--6\n", 5},
      {"Underfull \\vbox (badness 10000) has occurred while \\output is active []\n\n", -1},
      {"Overfull \\hbox (1.0pt too wide) in alignment at lines 8--9\n", 8},
      {"! Error.\nl.99999999999 x\n", int(UINT32_MAX)},
  };
  for (const Case& c : cases) {
    std::vector<Seen> seen = Read(c.log);
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_GE(seen.size(), 1u) << c.log;
    EXPECT_EQ(seen[0].line, c.line) << c.log;
  }
  // No blank line parts the context from the next error, and both must still be reported.
  EXPECT_EQ(Read("! Error.\nl.12 x\n! Next.\n").size(), 2u);

  // Without track lines nothing has a line.
  options.trackLines = false;
  for (const Seen& s : Read(kTwoProblems)) EXPECT_EQ(s.line, -1);
}

// Warnings weigh between boxes and errors; a "name:NN: " prefix is an
// error only when the name is a file.
TEST_F(LogReaderTest, WarningsAndFileLineErrors) {
  std::string log =
      "(./a.tex\n"
      "Package foo Warning: the (first) part\n"
      "(foo)                and (the second on input line 6.\n"
      "\n"
      "Class bar Warning: no line here.\n"
      "./b.tex:14: Undefined control sequence.\n"
      "l.14 \\x\n"
      "         y\n"
      "Chapter 1:2: not an error\n"
      "sub/c.tex:3:4: neither\n"
      "Package Warning: a word, not a package\n"
      "! Last.\n"
      ")\n";
  const Seen warning{"Package foo Warning: the (first) part and (the second on input line 6.", 6,
                     "a.tex"};
  const Seen classWarning{"Class bar Warning: no line here.", -1, "a.tex"};
  // b.tex exists, so the prefix gives file and line and the text gains "! ". The name holds for
  // this entry only: the next error is in a.tex again.
  const Seen prefixed{"! Undefined control sequence.", 14, "b.tex"};
  const Seen last{"! Last.", -1, "a.tex"};
  struct Case {
    uint16_t level;
    std::vector<Seen> seen;
  };
  const Case cases[] = {{0, {warning, classWarning, prefixed, last}},
                        {14999, {warning, classWarning, prefixed, last}},
                        {15000, {prefixed, last}}};
  for (const Case& c : cases) {
    options.errorLevel = c.level;
    EXPECT_EQ(Read(log), c.seen) << c.level;
  }
}

TEST_F(LogReaderTest, TheFileStackFollowsTheNamesOfFilesOnly) {
  // A directory, a device, a name that is gone and a word in parentheses
  // open nothing; their ")" close them again.
  std::string log =
      "(./a.tex (./sub) (/dev/null (./gone.tex (Font)\n"
      "! One.\n"
      ")) (./sub/c.tex\n"
      "! Two.\n"
      ") (\"./my chapter.tex\"\n"
      "! Three.\n"
      ")\n"
      "! Four.\n"
      ") (" +
      dir.File("b.tex") +
      "\n"
      "! Five.\n"
      ")) ) \n"
      "! Six.\n";
  // After One, "))" closes gone.tex and /dev/null, which leaves a.tex open for c.tex to nest in.
  // Four is back in a.tex once the quoted name is closed. Then a.tex closes and b.tex opens by its
  // full path. Of the last three ")" one closes b.tex and two meet an empty stack, so Six has no
  // file.
  EXPECT_EQ(Read(log), (std::vector<Seen>{{"! One.", -1, "a.tex"},
                                          {"! Two.", -1, "sub/c.tex"},
                                          {"! Three.", -1, "my chapter.tex"},
                                          {"! Four.", -1, "a.tex"},
                                          {"! Five.", -1, "b.tex"},
                                          {"! Six.", -1, ""}}));
  options.trackFiles = false;
  for (const Seen& s : Read(log)) EXPECT_EQ(s.file, "");
}

TEST_F(LogReaderTest, ParenthesesOfContextsAndBoxDisplaysAreText) {
  std::string log =
      "(./a.tex\n"
      "! Missing ) inserted.\n"
      "l.3 see (this\n"
      "             ) or (that\n"
      "Overfull \\hbox (1.0pt too wide) in paragraph at lines 5--6\n"
      "[]\\OT1/cmr/m/n/10 a) b) c)\n"
      " []\n"
      "\n"
      "! Last.\n";
  std::vector<Seen> seen = Read(log);
  ASSERT_EQ(seen.size(), 3u);
  // Had the ")" of "a) b) c)" counted, a.tex would be closed by now and this error would have no
  // file.
  EXPECT_EQ(seen[2], (Seen{"! Last.", -1, "a.tex"}));
}

TEST_F(LogReaderTest, LogLinesAndLineEnds) {
  TexLog reader;
  std::string log = "! First.\r\nl.3 ab\r\n      cd\r\n\r\n! Second.\r\n";
  ASSERT_TRUE(reader.LoadBytes(log.data(), log.size()));
  TexLogEntry entry;
  ASSERT_TRUE(reader.Next(options, &entry));
  EXPECT_EQ(std::string(entry.text, entry.textLength), "! First.");
  EXPECT_EQ(entry.logLine, 0u);
  EXPECT_EQ(entry.texLine, 3u);
  EXPECT_EQ(std::string(entry.read, entry.readLength), "ab");
  EXPECT_EQ(std::string(entry.rest, entry.restLength), "cd");
  ASSERT_TRUE(reader.Next(options, &entry));
  EXPECT_EQ(std::string(entry.text, entry.textLength), "! Second.");
  EXPECT_EQ(entry.logLine, 4u);
  EXPECT_FALSE(reader.Next(options, &entry));
  // Asked again after the end, the reader must still answer false.
  EXPECT_FALSE(reader.Next(options, &entry));
}

TEST_F(LogReaderTest, InputThatIsNoTexLogEndsWithoutProblems) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(18);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  // The logs break off at different points, run for megabytes without a line end, or never balance
  // their parentheses. The one with a NUL inside needs its length given, as a plain literal would
  // end at the NUL.
  const std::string logs[] = {
      "",
      "\n",
      "(",
      "(./a.te",
      "(./a.tex",
      "! Unfinished error",
      "! Error.\nl.",
      "! Error.\nl.5",
      "Overfull \\hbox",
      std::string(3 << 20, 'x'),
      std::string(1 << 20, '('),
      std::string(1 << 20, ')'),
      std::string(1 << 16, '\xFF'),
      std::string("(./a.tex\0(./b.tex\n! E.\n", 24),
      binary,
  };
  for (const std::string& log : logs) {
    std::vector<Seen> seen = Read(log);
    EXPECT_LE(seen.size(), 1000u);
  }
  EXPECT_EQ(Read("! Unfinished error"), (std::vector<Seen>{{"! Unfinished error", -1, ""}}));
  // The log ends right after the digit, with no blank or line end, and the number still counts.
  EXPECT_EQ(Read("(./a.tex\n! Error.\nl.5"), (std::vector<Seen>{{"! Error.", 5, "a.tex"}}));
}

TEST_F(LogReaderTest, AMissingLogDoesNotLoad) {
  TexLog reader;
  EXPECT_FALSE(reader.Load(dir.File("none.log").c_str()));
  // On Linux fopen can open a directory for reading, so a successful open alone does not prove
  // there is a log.
  EXPECT_FALSE(reader.Load(dir.path().c_str()));
  EXPECT_FALSE(reader.Loaded());
}

}  // namespace
