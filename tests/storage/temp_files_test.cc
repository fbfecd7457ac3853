/*
 * Exercises the making and deleting of temporary files in a real directory, then the shortening of
 * paths for display. Each fixture test points the process-wide temporary directory at its own
 * folder and fills variable slots by hand. Those slots play two parts: a name held in one is
 * skipped when a new file is named, and DeleteTempFiles works from them when it removes files.
 */
#include "storage/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "storage/temp_file_slots.h"
#include "tests/support/temp_dir.h"

namespace {

class TempFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTempDirectory(dir.path().c_str()); }
  // The directory setting and the variables outlive a test, so both are reset to keep names held
  // in slots from shifting the next test's numbering.
  void TearDown() override {
    SetTempDirectory("");
    VarClear();
  }
  std::string Create() {
    char name[kDosPathMax];
    int handle = CreateTempFile(name, sizeof name);
    EXPECT_GE(handle, 0);
    if (handle >= 0) DosClose(handle);
    return name;
  }
  TempDir dir;
};

TEST_F(TempFilesTest, NamesCountUpPastFilesLinksAndNamesHeldInSlots) {
  EXPECT_EQ(Create(), dir.File("pw0428a0.tmp"));
  struct stat info;
  ASSERT_EQ(stat(dir.File("pw0428a0.tmp").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Create(), dir.File("pw0428a1.tmp")) << "pw0428a0.tmp exists";

  // The link's target does not exist, so a check that follows links would call this name free; it
  // has to count as taken.
  ASSERT_EQ(symlink("/nowhere", dir.File("pw0428a2.tmp").c_str()), 0);
  VarSetString(kVarSlotVirtualFile + 5, dir.File("pw0428a3.tmp").c_str());  // a virtual file not made yet
  EXPECT_EQ(Create(), dir.File("pw0428a4.tmp"));
}

TEST_F(TempFilesTest, ADirectoryThatRefusesFilesGivesUpAtOnce) {
  SetTempDirectory(dir.File("missing").c_str());
  char name[kDosPathMax];
  EXPECT_EQ(CreateTempFile(name, sizeof name), -1);
  // Ten bytes cannot hold even the bare name, which is 12 characters and a terminator.
  EXPECT_EQ(CreateTempFile(name, 10), -1) << "the name does not fit";
}

TEST_F(TempFilesTest, TheFolderEndsInASlashAndAnEmptyOneIsNeverTheRoot) {
  SetTempDirectory("/var/tmp");
  EXPECT_STREQ(TempDirectory(), "/var/tmp/");
  SetTempDirectory("");
  EXPECT_STREQ(TempDirectory(), "");
  // With no folder set, a lone slash added to the empty string would make this file in the root
  // pass as a temporary one.
  EXPECT_FALSE(IsTempFileName("/pw0428a0.tmp"));
}

TEST_F(TempFilesTest, DeleteTempFilesEmptiesOnlyTheTemporaryFileSlots) {
  const char* names[] = {"pw0428a0.tmp", "pw0428a1.tmp", "pw0428a2.tmp", "pw0428a3.tmp"};
  for (const char* name : names) dir.Write(name, "x");
  dir.Write("doc.tex", "x");
  VarSetString(kVarSlotVirtualFile, dir.File(names[0]).c_str());
  VarSetString(kVarClipboardFile, dir.File(names[1]).c_str());
  VarSetString(kVarEditsImage, dir.File(names[2]).c_str());
  VarSetString(kVarThisFile, dir.File(names[3]).c_str());
  // This slot names a document, so both the file and the slot must survive the call.
  VarSetString(kVarSlotPath, dir.File("doc.tex").c_str());
  DeleteTempFiles();
  for (int id : {25, 65, 163, 164}) EXPECT_EQ(VarGet(id, nullptr), nullptr) << id;
  for (const char* name : names) EXPECT_NE(access(dir.File(name).c_str(), F_OK), 0) << name;
  EXPECT_EQ(access(dir.File("doc.tex").c_str(), F_OK), 0);
  EXPECT_STREQ(VarGetString(kVarSlotPath), dir.File("doc.tex").c_str());
}

// A profile is outside input: whatever its temporary-file slots name, only
// files of the editor's own form in the temporary directory go.
TEST_F(TempFilesTest, OnlyNamesOfTheTemporaryFilesFormInTheTemporaryDirectoryAreDeleted) {
  TempDir elsewhere;
  elsewhere.Write("pw0428a0.tmp", "x");
  // Near misses, one rule broken in each: wrong ending, extra suffix, five digits instead of six,
  // a capital digit, a subfolder, another folder, letters past f.
  const std::string spared[] = {
      dir.File("thesis.tex"),   dir.File("pw0428a0.tmp.bak"), dir.File("pw428a0.tmp"),
      dir.File("pw0428A0.tmp"), dir.File("sub/pw0428a0.tmp"), elsewhere.File("pw0428a0.tmp"),
      dir.File("pwzzzzzz.tmp"),
  };
  int id = 25;
  for (const std::string& name : spared) {
    // Only names under dir are written here; the one in elsewhere exists already.
    if (name.rfind(dir.path(), 0) == 0) dir.Write(name.substr(dir.path().size() + 1), "keep");
    VarSetString(id++, name.c_str());
  }
  VarSetString(kVarThisFile, dir.File("thesis.tex").c_str());
  DeleteTempFiles();
  for (const std::string& name : spared) EXPECT_EQ(access(name.c_str(), F_OK), 0) << name;
  // A refused name still leaves its slot; id now stands one past the last slot filled.
  for (int i = 25; i < id; ++i) EXPECT_EQ(VarGet(i, nullptr), nullptr) << "forgotten all the same";
  EXPECT_FALSE(DeleteTempFile(dir.File("thesis.tex").c_str()));
  dir.Write("pw0428ff.tmp", "ours");
  EXPECT_TRUE(DeleteTempFile(dir.File("pw0428ff.tmp").c_str()));
}

TEST(ShortenPath, LongPathsKeepTheirFirstThreeAndLastCharacters) {
  char out[80];
  EXPECT_STREQ(ShortenPath(out, "/home/u/paper.tex", 27), "/home/u/paper.tex");
  std::string thirty = "/home/user/thesis/chapter1.tex";
  ASSERT_EQ(thirty.size(), 30u);
  // Three characters, three dots and the last 21 make 27, so "me/use" drops out.
  EXPECT_STREQ(ShortenPath(out, thirty.c_str(), 27), "/ho...r/thesis/chapter1.tex");
  EXPECT_EQ(std::string(ShortenPath(out, thirty.c_str(), 27)).size(), 27u);
  EXPECT_STREQ(ShortenPath(out, std::string(28, 'x').c_str(), 27),
               ("xxx..." + std::string(21, 'x')).c_str());
}

TEST(ShortenPath, ANameIsShownAsItsCharactersBeforeItIsShortened) {
  char out[80];
  // 31 bytes of UTF-8, 27 characters: it fits once converted.
  std::string name = "/home/u/r\xC3\xA9sum\xC3\xA9/\xC3\xA9t\xC3\xA9.tex";
  EXPECT_STREQ(ShortenName(out, name.c_str(), 27), "/home/u/r\x82sum\x82/\x82t\x82.tex");
  // The stray byte and the three-byte euro sign, absent from code page 437, become one question
  // mark each.
  EXPECT_STREQ(ShortenName(out, "/tmp/\xFF\xE2\x82\xAC.tex", 27), "/tmp/??.tex");
}

}  // namespace
