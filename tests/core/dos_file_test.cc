/*
 * Runs the DOS-style file calls against real files and checks both their results and the code left
 * in LastDosError. System errors are provoked for real where possible, and by fault injection for
 * write and commit. Handles are plain file descriptors, which is why fcntl and futimens can
 * inspect or change them directly. DosHandle owns one and closes it at the end of its scope
 * without disturbing LastDosError. Where a check needs a second process, its verdict comes back as
 * an exit status.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class DosFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }
  TempDir dir_;
};

TEST_F(DosFileTest, CreateWriteSeekAndReadBack) {
  DosHandle file(DosCreate(Path("a.tex").c_str(), 0));
  ASSERT_TRUE(file.valid());
  EXPECT_EQ(LastDosError, 0);
  EXPECT_EQ(DosWrite(file.get(), "hello world", 11), 11);
  // Offset 6 of 11 bytes leaves five, so the read asking for 16 returns 5 without an error. The
  // buffer starts zeroed, which ends the string.
  EXPECT_EQ(DosSeek(file.get(), 6, DOS_SEEK_SET), 6);
  char got[16] = {};
  EXPECT_EQ(DosRead(file.get(), got, sizeof got), 5);
  EXPECT_STREQ(got, "world");
  // Five back from the end of 11 is 6, and two further on is 8.
  EXPECT_EQ(DosSeek(file.get(), -5, DOS_SEEK_END), 6);
  EXPECT_EQ(DosSeek(file.get(), 2, DOS_SEEK_CUR), 8);
  EXPECT_EQ(DosRead(file.get(), got, 0), 0);
  // 3 is none of the three seek origins.
  EXPECT_EQ(DosSeek(file.get(), 0, 3), -1);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(dir_.Read("a.tex"), "hello world");
}

TEST_F(DosFileTest, CreateTruncatesAndHandlesAreCloseOnExec) {
  dir_.Write("a.tex", "old contents");
  DosHandle file(DosCreate(Path("a.tex").c_str(), 0));
  ASSERT_TRUE(file.valid());
  // With this flag set, programs started through exec do not inherit the handle.
  EXPECT_NE(fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0);
  file.Close();
  EXPECT_EQ(dir_.Read("a.tex"), "");
  DosHandle opened(DosOpen(Path("a.tex").c_str(), DOS_READ));
  ASSERT_TRUE(opened.valid());
  EXPECT_NE(fcntl(opened.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(DosFileTest, CreateReadOnlyGivesAWritableHandleToAReadOnlyFile) {
  DosHandle file(DosCreate(Path("r.txt").c_str(), DOS_ATTR_READONLY));
  ASSERT_TRUE(file.valid());
  // Permissions are checked when a file is opened, so this handle can write although the file has
  // no write bit for anyone.
  EXPECT_EQ(DosWrite(file.get(), "x", 1), 1);
  struct stat info;
  ASSERT_EQ(stat(Path("r.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0222, 0u);
  EXPECT_EQ(DosCreate(Path("d").c_str(), DOS_ATTR_DIRECTORY), -1);
  EXPECT_EQ(LastDosError, 5);
}

TEST_F(DosFileTest, CreateNewRefusesAnyExistingNameAndUsesMode0600) {
  DosHandle file(DosCreateNew(Path("n.tmp").c_str()));
  ASSERT_TRUE(file.valid());
  struct stat info;
  ASSERT_EQ(stat(Path("n.tmp").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(DosCreateNew(Path("n.tmp").c_str()), -1);
  EXPECT_EQ(LastDosError, 80);

  // A link counts as an existing name even when its target is missing. Following it would
  // overwrite the target in the one case and create a file elsewhere in the other.
  dir_.Write("target", "secret");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DosCreateNew(Path(name).c_str()), -1);
    EXPECT_EQ(LastDosError, 80);
  }
  EXPECT_EQ(dir_.Read("target"), "secret");
  EXPECT_NE(access(Path("nowhere").c_str(), F_OK), 0);
}

TEST_F(DosFileTest, OpenModesAndExists) {
  dir_.Write("f.txt", "abc");
  DosHandle reader(DosOpen(Path("f.txt").c_str(), DOS_READ));
  ASSERT_TRUE(reader.valid());
  // Using a handle against its mode gives 6, the same code as an invalid handle.
  EXPECT_EQ(DosWrite(reader.get(), "x", 1), -1);
  EXPECT_EQ(LastDosError, 6);
  DosHandle writer(DosOpen(Path("f.txt").c_str(), DOS_WRITE));
  ASSERT_TRUE(writer.valid());
  // Opening for writing does not truncate, unlike DosCreate: only the first byte of abc changes.
  EXPECT_EQ(DosWrite(writer.get(), "X", 1), 1);
  char byte;
  EXPECT_EQ(DosRead(writer.get(), &byte, 1), -1);
  EXPECT_EQ(LastDosError, 6);
  writer.Close();
  EXPECT_EQ(dir_.Read("f.txt"), "Xbc");

  EXPECT_EQ(DosOpen(Path("f.txt").c_str(), 3), -1);
  EXPECT_EQ(LastDosError, 12);
  EXPECT_TRUE(DosExists(Path("f.txt").c_str(), DOS_READWRITE));
  EXPECT_EQ(LastDosError, 0);
  EXPECT_FALSE(DosExists(Path("g.txt").c_str(), DOS_READ));
  EXPECT_EQ(LastDosError, 2);
}

TEST_F(DosFileTest, ADirectoryDoesNotOpenInAnyMode) {
  ASSERT_TRUE(DosMakeDir(Path("sub").c_str()));
  // Reading is the mode that matters most here, since a POSIX system lets a directory be opened
  // read-only.
  for (int mode : {DOS_READ, DOS_WRITE, DOS_READWRITE}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(DosOpen(Path("sub").c_str(), mode), -1);
    EXPECT_EQ(LastDosError, 5);
    EXPECT_FALSE(DosExists(Path("sub").c_str(), mode));
  }
}

TEST_F(DosFileTest, ANamedPipeWithoutPartnerDoesNotHang) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // A blocking open would wait for a reader that never comes; the call must fail at once. The
  // reading side does open, and its read gives 0 because no writer exists.
  EXPECT_EQ(DosOpen(Path("fifo").c_str(), DOS_WRITE), -1);
  DosHandle reader(DosOpen(Path("fifo").c_str(), DOS_READ));
  ASSERT_TRUE(reader.valid());
  char byte;
  EXPECT_EQ(DosRead(reader.get(), &byte, 1), 0);
}

// Each errno the file calls can meet here, provoked for real.
TEST_F(DosFileTest, ErrorsOfTheFileCalls) {
  dir_.Write("file", "x");
  ASSERT_TRUE(DosMakeDir(Path("dir").c_str()));
  struct Case {
    const char* what;
    std::function<int()> call;
    uint16_t code;
  } cases[] = {
      {"missing file", [&] { return DosOpen(Path("none").c_str(), DOS_READ); }, 2},
      {"missing directory", [&] { return DosOpen(Path("nodir/none").c_str(), DOS_READ); }, 3},
      {"file as directory", [&] { return DosOpen(Path("file/x").c_str(), DOS_READ); }, 3},
      {"create in missing directory", [&] { return DosCreate(Path("nodir/x").c_str(), 0); }, 3},
      {"create over a directory", [&] { return DosCreate(Path("dir").c_str(), 0); }, 5},
      {"close a bad handle", [] { return DosClose(-1); }, 6},
      {"read a bad handle", [] { return DosRead(-1, nullptr, 1); }, 6},
      {"write a bad handle", [] { return DosWrite(-1, "x", 1); }, 6},
      {"seek a bad handle", [] { return DosSeek(-1, 0, DOS_SEEK_SET); }, 6},
      {"seek before the start",
       [&] {
         // This handle closes as the lambda returns, before the code is compared, so the case also
         // relies on the destructor keeping LastDosError.
         DosHandle file(DosOpen(Path("file").c_str(), DOS_READ));
         return DosSeek(file.get(), -1, DOS_SEEK_SET);
       },
       87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case so that a code left by the one before cannot satisfy the check.
    LastDosError = 0;
    EXPECT_EQ(c.call(), -1);
    EXPECT_EQ(LastDosError, c.code);
  }
  DosHandle file(DosOpen(Path("file").c_str(), DOS_READ));
  EXPECT_TRUE(file.valid());
  EXPECT_EQ(LastDosError, 0);
}

// Root may write any file, so the checks run in a child that gives up root.
TEST_F(DosFileTest, WhatTheUserMayNotWrite) {
  dir_.Write("locked", "x");
  ASSERT_EQ(chmod(Path("locked").c_str(), 0444), 0);
  // Creating and deleting names depends on the folder's write permission, not on the file's, so
  // both are locked.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  int failed = RunUnprivileged([&] {
    int step = 1;
    // Ends the child with the number of the first check that fails. Expectations made in the child
    // would not reach the parent's test result, whereas the exit status does.
    auto check = [&step](bool ok) {
      if (!ok) _exit(step);
      step++;
    };
    check(DosOpen(Path("locked").c_str(), DOS_WRITE) == -1 && LastDosError == 5);
    check(DosGetAttributes(Path("locked").c_str()) == (DOS_ATTR_ARCHIVE | DOS_ATTR_READONLY));
    check(DosFindFirst(Path("locked").c_str(), 0) &&
          DosGetFindData()->attribute == (DOS_ATTR_ARCHIVE | DOS_ATTR_READONLY));
    check(DosCreate(Path("new").c_str(), 0) == -1 && LastDosError == 5);
    check(DosCreateNew(Path("new").c_str()) == -1 && LastDosError == 5);
    check(!DosDelete(Path("locked").c_str()) && LastDosError == 5);
    check(!DosExists(Path("locked").c_str(), DOS_READWRITE) &&
          DosExists(Path("locked").c_str(), DOS_READ));
    return 0;
  });
  // Must come before the skip, which leaves the test at once: without write permission the folder
  // could not be emptied.
  chmod(dir_.path().c_str(), 0700);
  if (failed == kCannotDropRoot) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(failed, 0) << "check number " << failed << " failed";
}

TEST(DosWriteTest, AFullDiskGivesAShortCountWithoutError) {
  DosHandle full(DosOpen("/dev/full", DOS_WRITE));
  if (!full.valid()) GTEST_SKIP() << "no /dev/full";
  // A stale value, to show that the call itself sets the code to 0. A full disk is reported only
  // by the count, so callers have to compare it with the length they asked for.
  LastDosError = 99;
  EXPECT_EQ(DosWrite(full.get(), "data", 4), 0);
  EXPECT_EQ(LastDosError, 0);
}

TEST(DosWriteTest, APartialPipeWriteIsCompleted) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  DosHandle reader(ends[0]), writer(ends[1]);
  std::string big(200000, 'x');
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child has to give up its copy of the writing end. A read reports the end only when no
  // process holds one, so the loop would otherwise wait for itself.
  if (child == 0) {
    // The pipe holds 64 KB: the write only completes while this side reads.
    close(writer.Release());
    std::string got;
    char block[4096];
    ssize_t n;
    while ((n = read(ends[0], block, sizeof block)) > 0) got.append(block, n);
    // Leaves without running the destructors and test teardown that the child inherited from the
    // parent.
    _exit(got == big ? 0 : 1);
  }
  reader.Close();
  EXPECT_EQ(DosWrite(writer.get(), big.data(), big.size()), 200000);
  // Must precede waitpid: the child reads until this end is closed, and the parent would wait for
  // it forever.
  writer.Close();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DosFileTest, RenameDeleteAndTheirErrors) {
  dir_.Write("a", "A");
  dir_.Write("b", "B");
  // An existing target is replaced. Unlike the other calls, a rename returns the error code
  // itself, with 0 for success.
  EXPECT_EQ(DosRename(Path("a").c_str(), Path("b").c_str()), 0);
  EXPECT_EQ(dir_.Read("b"), "A");
  EXPECT_EQ(DosRename(Path("a").c_str(), Path("c").c_str()), 2);
  EXPECT_EQ(LastDosError, 2);
  EXPECT_EQ(DosRename(Path("b").c_str(), Path("nodir/c").c_str()), 3);
  EXPECT_EQ(DosRename(Path("nodir/b").c_str(), Path("c").c_str()), 3);

  EXPECT_TRUE(DosDelete(Path("b").c_str()));
  EXPECT_EQ(LastDosError, 0);
  EXPECT_FALSE(DosDelete(Path("b").c_str()));
  EXPECT_EQ(LastDosError, 2);
  ASSERT_TRUE(DosMakeDir(Path("dir").c_str()));
  EXPECT_FALSE(DosDelete(Path("dir").c_str()));
  EXPECT_EQ(LastDosError, 5);
}

TEST_F(DosFileTest, AttributesAreDerived) {
  dir_.Write("plain.tex", "");
  dir_.Write(".hidden", "");
  ASSERT_TRUE(DosMakeDir(Path("sub").c_str()));
  ASSERT_TRUE(DosMakeDir(Path(".git").c_str()));
  ASSERT_EQ(symlink(Path("sub").c_str(), Path("to-sub").c_str()), 0);
  // Nothing is stored: a leading dot gives hidden, files get the archive bit and directories do
  // not. A link is judged by its target, and ".." is not hidden although it starts with a dot.
  EXPECT_EQ(DosGetAttributes(Path("plain.tex").c_str()), DOS_ATTR_ARCHIVE);
  EXPECT_EQ(DosGetAttributes(Path(".hidden").c_str()), DOS_ATTR_ARCHIVE | DOS_ATTR_HIDDEN);
  EXPECT_EQ(DosGetAttributes(Path("sub").c_str()), DOS_ATTR_DIRECTORY);
  EXPECT_EQ(DosGetAttributes(Path("sub/").c_str()), DOS_ATTR_DIRECTORY);
  EXPECT_EQ(DosGetAttributes(Path(".git").c_str()), DOS_ATTR_DIRECTORY | DOS_ATTR_HIDDEN);
  EXPECT_EQ(DosGetAttributes(Path("sub/..").c_str()), DOS_ATTR_DIRECTORY);
  EXPECT_EQ(DosGetAttributes(Path("to-sub").c_str()), DOS_ATTR_DIRECTORY);
  EXPECT_EQ(DosGetAttributes(Path("none").c_str()), -1);
  EXPECT_EQ(LastDosError, 2);
  EXPECT_EQ(DosGetAttributes(Path("nodir/none").c_str()), -1);
  EXPECT_EQ(LastDosError, 3);
}

TEST_F(DosFileTest, FileTimeRoundTripsInDosPacking) {
  DosHandle file(DosCreate(Path("t").c_str(), 0));
  ASSERT_TRUE(file.valid());
  // DOS time counts in steps of two seconds, so the even 30 survives the round trip. The date
  // fills the upper 16 bits of the combined value.
  uint16_t time = DosPackTime(9, 5, 30);
  uint16_t date = DosPackDate(2026, 12, 21);
  ASSERT_TRUE(DosSetFileTime(time, date, file.get()));
  EXPECT_EQ(DosGetFileTime(file.get()), static_cast<uint32_t>(date) << 16 | time);
  struct stat info;
  ASSERT_EQ(stat(Path("t").c_str(), &info), 0);
  struct tm local;
  localtime_r(&info.st_mtime, &local);
  // tm_year counts from 1900, so 126 is 2026.
  EXPECT_EQ(local.tm_year, 126);
  EXPECT_EQ(local.tm_mday, 21);
  EXPECT_EQ(local.tm_min, 5);
  EXPECT_EQ(local.tm_sec, 30);

  EXPECT_EQ(DosGetFileTime(-1), 0u);
  EXPECT_EQ(LastDosError, 6);
  EXPECT_FALSE(DosSetFileTime(time, date, -1));
  EXPECT_EQ(LastDosError, 6);
}

TEST_F(DosFileTest, StampsBefore1980ReadAsThe1980Start) {
  DosHandle file(DosCreate(Path("old").c_str(), 0));
  ASSERT_TRUE(file.valid());
  // The access time is left alone and the modification time becomes 365 days after the start of
  // 1970. A packed date cannot hold a year before 1980, so it reads as the first day of that year
  // with time 0.
  struct timespec times[2] = {{0, UTIME_OMIT}, {86400 * 365, 0}};  // early 1971
  ASSERT_EQ(futimens(file.get(), times), 0);
  EXPECT_EQ(DosGetFileTime(file.get()), static_cast<uint32_t>(DosPackDate(1980, 1, 1)) << 16);
}

TEST_F(DosFileTest, CommitAndCopyPermissions) {
  dir_.Write("model", "");
  ASSERT_EQ(chmod(Path("model").c_str(), 0640), 0);
  DosHandle file(DosCreate(Path("copy").c_str(), 0));
  ASSERT_TRUE(file.valid());
  EXPECT_TRUE(DosCommit(file.get()));
  EXPECT_TRUE(DosCopyPermissions(Path("model").c_str(), file.get()));
  struct stat info;
  ASSERT_EQ(stat(Path("copy").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_FALSE(DosCopyPermissions(Path("none").c_str(), file.get()));
  EXPECT_EQ(LastDosError, 2);
  EXPECT_FALSE(DosCommit(-1));
  EXPECT_EQ(LastDosError, 6);
}

TEST_F(DosFileTest, TheFaultSeamFailsTheCallAfterNSuccessesUntilTurnedOff) {
  DosHandle file(DosCreate(Path("f").c_str(), 0));
  ASSERT_TRUE(file.valid());
  // The number is how many calls still succeed: 1 lets one write through, 0 fails at once and -1
  // turns the fault off.
  DosInjectFault(DosFault::WRITE, 1);
  EXPECT_EQ(DosWrite(file.get(), "ab", 2), 2);
  EXPECT_EQ(DosWrite(file.get(), "cd", 2), -1);
  EXPECT_NE(LastDosError, 0);
  EXPECT_EQ(DosWrite(file.get(), "cd", 2), -1) << "it stays on";
  DosInjectFault(DosFault::WRITE, -1);
  EXPECT_EQ(DosWrite(file.get(), "cd", 2), 2);

  DosInjectFault(DosFault::COMMIT, 0);
  EXPECT_FALSE(DosCommit(file.get()));
  EXPECT_NE(LastDosError, 0);
  DosInjectFault(DosFault::COMMIT, -1);
  EXPECT_TRUE(DosCommit(file.get()));
  // The refused writes left nothing behind; cd appears once, from the write after the fault was
  // turned off.
  EXPECT_EQ(dir_.Read("f"), "abcd");
}

}  // namespace

namespace {

TEST(DosHandleTest, ClosesOnScopeExitAndKeepsTheError) {
  // Kept outside the block so that the descriptor can be probed after its owner is gone.
  int raw;
  {
    DosHandle file(DosOpen("/dev/null", DOS_READ));
    ASSERT_TRUE(file.valid());
    raw = file.get();
    // Sets code 6 on purpose; the successful close at the end of the block must not clear it.
    EXPECT_EQ(DosSeek(-1, 0, DOS_SEEK_SET), -1);
  }
  EXPECT_EQ(LastDosError, 6);
  EXPECT_EQ(fcntl(raw, F_GETFD), -1);  // closed

  DosHandle first(DosOpen("/dev/null", DOS_READ));
  DosHandle second(std::move(first));
  EXPECT_FALSE(first.valid());
  EXPECT_TRUE(second.valid());
  // A handle that was moved from owns nothing, and closing it still counts as success.
  EXPECT_EQ(first.Close(), 0);
  EXPECT_EQ(second.Close(), 0);
  EXPECT_FALSE(second.valid());
}

}  // namespace
