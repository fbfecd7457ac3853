/*
 * Checks the Dos calls against the real system: ending and replacing the process, memory, the
 * break flag, the environment, packed dates, process checks and the search for a part's folder.
 * Calls that do not return run in a forked child through RunChild, which gives back the exit
 * status and the captured output. The break state, the call lock and the environment are shared by
 * the whole process, so tests that change them put them back or remove what they set.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs body in a child process with standard output on a pipe; returns the
// exit status and what the child printed.
std::pair<int, std::string> RunChild(void (*body)(const char*), const char* argument) {
  int ends[2];
  if (pipe(ends) != 0) return {-1, ""};
  // Text still buffered here would be copied into the child by fork and come out a second time,
  // through the pipe.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    body(argument);
    // Reached only when body returns. 100 differs from the 7 and 3 the tests expect, so a call
    // that wrongly came back shows up in the status.
    _exit(100);
  }
  // The read loop ends only when no write end is open, so the parent has to drop its own copy
  // first.
  close(ends[1]);
  std::string output;
  char block[256];
  ssize_t n;
  while ((n = read(ends[0], block, sizeof block)) > 0) output.append(block, n);
  close(ends[0]);
  int status = 0;
  // Waiting comes after reading to the end: a child blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(DosTerminateTest, FlushesStandardOutputAndExitsWithTheCode) {
  auto [code, output] = RunChild(
      [](const char*) {
        // Standard output is a pipe here and therefore fully buffered, so this text reaches the
        // parent only if DosTerminate flushes it.
        std::printf("unflushed");
        DosTerminate(7);
      },
      nullptr);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(output, "unflushed");
}

TEST(DosExecTest, ReplacesTheProcessWithTheEnvironmentKept) {
  setenv("PENWRIGHT_EXEC_TEST", "kept", 1);
  auto [code, output] = RunChild(
      [](const char*) {
        // The buffer would vanish with the old process image, so "before " in the result shows
        // that DosExec flushes before it replaces the process.
        std::printf("before ");
        char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                        const_cast<char*>("printf %s \"$PENWRIGHT_EXEC_TEST\"; exit 3"), nullptr};
        DosExec("/bin/sh", argv);
      },
      nullptr);
  unsetenv("PENWRIGHT_EXEC_TEST");
  EXPECT_EQ(code, 3);
  EXPECT_EQ(output, "before kept");
}

TEST(DosExecTest, FailuresReturnWithTheCode) {
  TempDir dir;
  dir.Write("plain", "not a program");
  // The literal is split because the hex escape \x7f would otherwise take the E as a further
  // digit.
  dir.Write("junk",
            "\x7f"
            "ELF junk junk junk");
  // With the execute bit set, junk gets past the permission check and fails on its format, giving
  // 11 and not 5.
  ASSERT_EQ(chmod(dir.File("junk").c_str(), 0755), 0);
  char* argv[] = {const_cast<char*>("x"), nullptr};
  struct Case {
    std::string program;
    uint16_t code;
  } cases[] = {
      {dir.File("missing"), 2}, {dir.File("nodir/missing"), 3},
      {dir.File("plain"), 5},  // not executable, even for root
      {dir.path(), 5},          {dir.File("junk"), 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // argv stays the same for each case, as no program gets to run; DosExec must return -1 and
    // leave the reason in LastDosError.
    EXPECT_EQ(DosExec(c.program.c_str(), argv), -1);
    EXPECT_EQ(LastDosError, c.code);
  }
}

TEST(DosMemoryTest, BlocksOfParagraphs) {
  // A paragraph is 16 bytes, so 4 of them make the 64 bytes that are checked for zero and then
  // filled.
  auto* block = static_cast<uint8_t*>(DosAlloc(4));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LastDosError, 0);
  for (int i = 0; i < 64; i++) EXPECT_EQ(block[i], 0) << i;
  std::memset(block, 0xAA, 64);  // the sanitizer checks the size
  DosFree(block);
  void* empty = DosAlloc(0);
  EXPECT_NE(empty, nullptr);
  DosFree(empty);
  DosFree(nullptr);
}

TEST(DosMemoryTest, TheCallLockRefusesMemoryServices) {
  DosCallLock = 1;
  void* block = DosAlloc(1);
  uint32_t available = DosAvailableMemory();
  // Released before the checks, because the last one needs the memory services to answer again.
  DosCallLock = 0;
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(LastDosError, 8);
  EXPECT_EQ(available, 0u);
  EXPECT_GT(DosAvailableMemory(), 1024u * 1024u);
}

TEST(DosBreakTest, SetReturnsThePreviousState) {
  // -1 only asks: after the 1 set below, a query returns 1, and the following call still finds 1
  // as the previous state.
  int initial = DosSetBreak(-1);
  EXPECT_EQ(DosSetBreak(1), initial);
  EXPECT_EQ(DosSetBreak(-1), 1);
  EXPECT_EQ(DosSetBreak(0), 1);
  EXPECT_EQ(DosSetBreak(-1), 0);
  DosSetBreak(initial);
}

TEST(DosEnvTest, ReadsTheEnvironment) {
  setenv("PENWRIGHT_ENV_TEST", "value", 1);
  EXPECT_STREQ(DosGetEnv("PENWRIGHT_ENV_TEST"), "value");
  unsetenv("PENWRIGHT_ENV_TEST");
  EXPECT_EQ(DosGetEnv("PENWRIGHT_ENV_TEST"), nullptr);
}

TEST(DosPackTest, DosPacking) {
  // Seconds are stored in units of two: 30 becomes 15, and 59 becomes 29 with the odd second lost.
  EXPECT_EQ(DosPackTime(9, 5, 30), (9 << 11) | (5 << 5) | 15);
  EXPECT_EQ(DosPackTime(23, 59, 59), (23 << 11) | (59 << 5) | 29);
  EXPECT_EQ(DosPackDate(2026, 12, 21), ((2026 - 1980) << 9) | (12 << 5) | 21);
  EXPECT_EQ(DosPackDate(1980, 1, 1), (1 << 5) | 1);
  // Years are held in 0 to 127 counted from 1980: 1975 is raised to 0, and 2200, which would be
  // 220, is cut to 127. Month and day stay as given.
  EXPECT_EQ(DosPackDate(1975, 6, 15), (6 << 5) | 15);
  EXPECT_EQ(DosPackDate(2200, 1, 1), (127 << 9) | (1 << 5) | 1);
}

}  // namespace

namespace {

// Whether a process still runs: this one does; a child that ended does not,
// neither while nobody reaped it yet (a zombie still answers kill) nor after.
TEST(DosProcess, OnlyARunningProcessCountsAsAlive) {
  EXPECT_TRUE(DosProcessAlive(DosProcessId()));
  EXPECT_TRUE(DosProcessAlive(1)) << "someone else's process runs too";
  EXPECT_FALSE(DosProcessAlive(0));
  // As a pid_t this is -1, which kill takes as every process it may signal, while 0 means the
  // caller's own group; neither names one process.
  EXPECT_FALSE(DosProcessAlive(0xFFFFFFFFu));
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  siginfo_t info;
  // WNOWAIT waits for the end but leaves the child unreaped, so the next check really meets a
  // zombie.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(DosProcessAlive(static_cast<uint32_t>(child))) << "ended, not yet reaped";
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(DosProcessAlive(static_cast<uint32_t>(child)));
}

}  // namespace

namespace {

TEST(DosPartFolderTest, BesideTheProgramFirstThenTheInstalledLayout) {
  TempDir dir;
  dir.Write("usr/libexec/penwright/pw.ovl", "");
  dir.Write("usr/share/penwright/pw.hlp", "");
  dir.Write("build/bin/pw.hlp", "");
  dir.Write("usr/libexec/penwright/pw.map/x", "");  // a folder is no part
  const std::string libexec = dir.File("usr/libexec/penwright/");
  // Relative to the program's folder: from usr/libexec/penwright/ two steps up and down again give
  // usr/share/penwright/. The expected paths contain no "..", and end in a slash even when the
  // given folder has none.
  const std::string installed = "../../share/penwright/";
  struct Case {
    std::string folder;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {libexec, "pw.hlp", dir.File("usr/share/penwright/")},
      {dir.File("usr/libexec/penwright"), "pw.hlp", dir.File("usr/share/penwright/")},
      {libexec, "pw.ovl", libexec},
      {dir.File("build/bin/"), "pw.hlp", dir.File("build/bin/")},
      // Found nowhere: the program's own folder, for the message that names it.
      {libexec, "pw.map", libexec},
  };
  for (const Case& c : cases) {
    char buffer[4096];
    ASSERT_TRUE(DosPartFolder(c.folder.c_str(), c.name, installed.c_str(), buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), c.expected) << c.folder << c.name;
  }
  // Eight bytes cannot hold the folder's path, and the call must fail rather than hand back a
  // shortened one.
  char small[8];
  EXPECT_FALSE(DosPartFolder(libexec.c_str(), "pw.ovl", installed.c_str(), small, sizeof small));
}

}  // namespace
