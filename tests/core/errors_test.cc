/*
 * Checks the texts that ErrorText gives for error codes and what PrintError makes of them on
 * standard output. ErrorText leaves a '%s' in place, and PrintError fills it with its argument.
 * PrintedBy forks a child for each print and reads its output through a pipe.
 */
#include "core/errors.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(ErrorTextTest, CodesAndTexts) {
  // The small codes here give the bare text, those from 0x1000 up a prefix with the code in hex
  // and a newline. Codes without a text, 15 and 0x1fff, give an empty one, the latter still with
  // its prefix.
  struct Case {
    uint16_t code;
    const char* text;
  } cases[] = {
      {0x1001, "Penwright Error 0x1001: Video mode not supported\n"},
      {2, "Out of memory"},
      {3, "Not enough core"},
      {0x4000, "Penwright Error 0x4000: Edit buffer not allocatable\n"},
      {0x100c, "Penwright Error 0x100c: Communication corrupt: pw <-> pw.ovl\n"},
      {0x3007, "Penwright Error 0x3007: Profile not found: '%s'\n"},
      {0x3008, "Penwright Error 0x3008: Profile corrupt: '%s': bad or missing file introducer\n"},
      {5, "Illegal name for initialization file: '%s', using default"},
      {15, ""},
      {0x1fff, "Penwright Error 0x1fff: \n"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ErrorText(c.code), c.text) << std::hex << c.code;
  }
}

TEST(ErrorTextTest, OneBufferThatTheNextCallOverwrites) {
  const char* first = ErrorText(2);
  const char* second = ErrorText(4);
  EXPECT_EQ(first, second);
  // first now reads the text of code 4, so a caller that needs a text longer must copy it before
  // the next call.
  EXPECT_STREQ(first, "Read error");
}

std::string PrintedBy(uint16_t code, const char* argument) {
  int ends[2];
  if (pipe(ends) != 0) return "<no pipe>";
  // Keeps the test's own pending output from being copied into the child and captured with the
  // message.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    PrintError(code, argument);
    _exit(0);  // no exit handlers: only PrintError's own flush gets it out
  }
  close(ends[1]);
  std::string output;
  char block[256];
  ssize_t n;
  while ((n = read(ends[0], block, sizeof block)) > 0) output.append(block, n);
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return output;
}

TEST(PrintErrorTest, TheTextIsTheFormatOfTheArgument) {
  EXPECT_EQ(PrintedBy(0x3007, "/home/u/pw.ini"),
            "Penwright Error 0x3007: Profile not found: '/home/u/pw.ini'\n");
  // The argument points into ErrorText's one buffer, so PrintError must not overwrite it with its
  // own text before using it.
  EXPECT_EQ(PrintedBy(0x3009, ErrorText(4)),
            "Penwright Error 0x3009: Unable to load profile: 'Read error'\n");
  EXPECT_EQ(PrintedBy(0x100c, nullptr),
            "Penwright Error 0x100c: Communication corrupt: pw <-> pw.ovl\n");
  // A null argument prints as nothing between the quotes.
  EXPECT_EQ(PrintedBy(0x100a, nullptr),
            "Penwright Error 0x100a: Ignoring illegal option or parameter: ''\n");
}

}  // namespace
