/*
 * Runs StripLeadingBlanks on a table of strings: 1 means blanks were removed, 0 that there were
 * none, and -1 that no text is left.
 */
#include "ui/strip_blanks.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(StripLeadingBlanks, RemovesTheBlanksInPlace) {
  struct Case {
    const char* before;
    const char* after;
    int result;
  };
  const Case cases[] = {
      {"  ab", "ab", 1},           {"ab", "ab", 0}, {"   ", "", -1}, {"", "", -1},
      {"\t\r\n\v\fx y", "x y", 1},
  };
  for (const Case& c : cases) {
    // The function shortens the string in place, so it gets a writable copy.
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.before);
    EXPECT_EQ(StripLeadingBlanks(text), c.result) << c.before;
    EXPECT_STREQ(text, c.after);
  }
}

}  // namespace
