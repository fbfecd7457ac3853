/*
 * Checks the table of DOS error codes and the translation of errno values into those codes. A
 * lookup takes a code and returns a record with code, text and button set; codes beyond the table
 * become code 1, and -1 stands for the last error recorded. The translation can also be given the
 * path that failed, because ENOENT alone does not tell a missing file from a missing directory.
 */
#include <errno.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_error_table.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DosErrorInfoTest, TextsAndCodes) {
  struct Case {
    int code;
    uint16_t expectedCode;
    const char* text;
  } cases[] = {
      {0, 0, "No Error"},
      {1, 1, "Internal Error"},
      {4, 4, "Too Mony Open Files"},
      {16, 16, "Internal Error"},
      {23, 23, "Data Error (CRC)"},
      {80, 80, "File Already Exists"},
      {90, 90, "Required System Component Not Installed"},
      {91, 1, "Internal Error"},
      {200, 1, "Internal Error"},
      {-7, 1, "Internal Error"},
  };
  // Code 16 lies inside the table, so it keeps its number although its text is the general one.
  // Code 91, just past the end, and -7 are both turned into code 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DosErrorRecord* info = DosErrorInfo(c.code);
    EXPECT_EQ(info->code, c.expectedCode);
    EXPECT_STREQ(info->text, c.text);
  }
}

TEST(DosErrorInfoTest, MinusOneMeansTheLastError) {
  // The directory is missing, not just the file, so the failed open records 3 for the lookups
  // below.
  EXPECT_EQ(DosOpen("/nonexistent-dir-of-penwright/file", DOS_READ), -1);
  EXPECT_EQ(DosLastError(), 3);
  EXPECT_STREQ(DosErrorInfo(-1)->text, "Path Not Found");
  EXPECT_EQ(DosErrorInfo(-1)->code, 3);
}

TEST(DosErrorInfoTest, RetryIsOfferedForDeviceErrorsOnly) {
  const std::set<int> retry = {19, 21, 23, 25, 26, 27, 28, 29, 30, 31, 33, 34, 61, 62, 70, 72};
  for (int code = 0; code < kDosErrorTableSize; code++) {
    SCOPED_TRACE(code);
    // A code is used as the index of its entry, so entries cannot be dropped or reordered without
    // breaking the lookup.
    EXPECT_EQ(DosErrorTable[code].code, code);
    EXPECT_EQ(DosErrorInfo(code)->buttons, retry.count(code) ? DOS_BUTTONS_RETRY : DOS_BUTTONS_OK);
  }
}

TEST(DosErrorInfoTest, CodesWithoutTextReadInternalError) {
  const std::set<int> own = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                             17, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                             36, 61, 62, 63, 70, 72, 80, 82, 83, 84, 85, 86, 87, 90};
  for (int code = 0; code < kDosErrorTableSize; code++) {
    SCOPED_TRACE(code);
    bool internal = std::string(DosErrorTable[code].text) == "Internal Error";
    // Code 1 is in the list, yet its own text is "Internal Error", hence the extra condition. Code
    // 16 is not in the list and must read the same.
    EXPECT_EQ(internal, !own.count(code) || code == 1);
  }
}

TEST(DosErrorFromErrnoTest, EveryMapping) {
  struct Case {
    int error;
    uint16_t code;
  } cases[] = {
      {ENOENT, 2},  {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4},   {EACCES, 5},
      {EPERM, 5},   {EISDIR, 5},  {EBADF, 6},  {ENOMEM, 8},   {ENOEXEC, 11},
      {EXDEV, 17},  {EROFS, 19},  {EIO, 31},   {ETXTBSY, 32}, {EBUSY, 32},
      {EEXIST, 80}, {EINVAL, 87}, {ELOOP, 1},  {ENOSPC, 1},   {EAGAIN, 1},
  };
  // ELOOP, ENOSPC and EAGAIN have no counterpart in the mapping and show the fallback to code 1.
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorFromErrno(c.error), c.code) << "errno " << c.error;
  }
}

TEST(DosErrorFromErrnoTest, AMissingDirectoryOfThePathIsPathNotFound) {
  TempDir dir;
  dir.Write("sub/file", "");
  // A name without a slash has no directory part that could be missing, so the result stays 2.
  EXPECT_EQ(DosErrorFromErrno(ENOENT, "missing"), 2);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, dir.File("missing").c_str()), 2);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, dir.File("sub/missing").c_str()), 2);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, dir.File("nodir/missing").c_str()), 3);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, dir.File("nodir/").c_str()), 2);  // the name itself
  // The parent exists but is a file, which counts as a missing directory. In the row above, the
  // trailing slash does not make "nodir" a parent: it is the name looked for, and its own parent
  // exists.
  EXPECT_EQ(DosErrorFromErrno(ENOENT, dir.File("sub/file/missing").c_str()), 3);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, "/missing-of-penwright"), 2);
}

}  // namespace
