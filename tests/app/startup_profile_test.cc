// The profile and the temporary files across start-up and the final exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "config/profile.h"
#include "core/console/memory_console.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "tests/support/run_editor.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

namespace {

class StartupProfileTest : public ::testing::Test {
 protected:
  // With TMP on dir, files there named like "pw0428a0.tmp" count as the editor's own temporary
  // files; the same name in another folder does not.
  void SetUp() override { setenv("TMP", dir.path().c_str(), 1); }
  void TearDown() override {
    unsetenv("TMP");
    VarClear();
  }

  // Runs the editor until Alt+F4 with the profile of dir; returns its output.
  std::string Run(std::vector<std::string> words, int expectedCode = 0) {
    TestBlock block;
    // The marker comes from the launcher only when it restarts the editor.
    if (std::find(words.begin(), words.end(), "qbrr73") != words.end()) {
      block.bytes()[kBlockRestartFlag] = 1;
    }
    MemoryConsole console(25, false);
    console.Key(KEY_ALT_F4);
    words.insert(words.begin(), {"pw.ovl", block.Argument(), "/I=" + profile()});
    EditorResult result = RunEditorWords(words, &console);
    EXPECT_EQ(result.code, expectedCode);
    EXPECT_EQ(Arena.base, nullptr) << "the arena is given back";
    return result.output;
  }
  // Sets the store, writes it as the profile and empties the store again.
  void MakeProfile(std::initializer_list<std::pair<int, std::string>> strings) {
    VarClear();
    for (const auto& [id, text] : strings) VarSetString(id, text.c_str());
    ASSERT_TRUE(WriteProfile(profile().c_str()));
    VarClear();
  }
  // Reads the profile on disk into the store.
  bool ReadBack() {
    VarClear();
    testing::internal::CaptureStdout();
    bool ok = ReadProfile(profile().c_str());
    testing::internal::GetCapturedStdout();
    return ok;
  }
  bool Exists(const std::string& name) { return access(dir.File(name).c_str(), F_OK) == 0; }
  std::string profile() const { return dir.File("pw.ini"); }

  TempDir dir;
};

TEST_F(StartupProfileTest, AFirstStartReadsTheProfileDeletesOldTemporaryFilesAndWritesItAtExit) {
  dir.Write("pw0428a0.tmp", "virtual file of an earlier run");
  dir.Write("pw0428a1.tmp", "response file");
  dir.Write("pw0428a2.tmp", "clipboard");
  MakeProfile({{90, "latex %(tex) %/%b.%e"},
               {25, dir.File("pw0428a0.tmp")},
               {65, dir.File("pw0428a2.tmp")},
               {164, dir.File("pw0428a1.tmp")}});
  EXPECT_EQ(Run({}), "");
  for (const char* name : {"pw0428a0.tmp", "pw0428a1.tmp", "pw0428a2.tmp"}) {
    EXPECT_FALSE(Exists(name)) << name << ": nothing of an earlier run stays behind";
  }
  ASSERT_TRUE(ReadBack());
  EXPECT_STREQ(VarGetString(kVarTexCommand), "latex %(tex) %/%b.%e");
  for (int id : {25, 65, 164, 206}) EXPECT_EQ(VarGet(id, nullptr), nullptr) << id;
}

// A profile is outside input: files it names that are not the editor's
// temporary files are never deleted, whichever slot names them.
TEST_F(StartupProfileTest, AProfileNamingOtherFilesInItsTemporarySlotsDeletesNone) {
  // The two files in dir have the right folder but the wrong form of name; this one has the right
  // form but the wrong folder. Neither is enough alone.
  TempDir elsewhere;
  elsewhere.Write("pw0428a0.tmp", "another folder's file");
  dir.Write("thesis.tex", "the user's work");
  dir.Write("notes.txt", "more work");
  MakeProfile({{164, dir.File("thesis.tex")},
               {25, dir.File("notes.txt")},
               {65, elsewhere.File("pw0428a0.tmp")}});
  Run({});
  EXPECT_EQ(dir.Read("thesis.tex"), "the user's work");
  EXPECT_EQ(dir.Read("notes.txt"), "more work");
  EXPECT_EQ(elsewhere.Read("pw0428a0.tmp"), "another folder's file");
  ASSERT_TRUE(ReadBack());
  // The names are dropped from the profile even though the files stay.
  for (int id : {25, 65, 164}) EXPECT_EQ(VarGet(id, nullptr), nullptr) << id;
}

TEST_F(StartupProfileTest, TheSlotsAndTheBufferFlagsComeFromTheProfileAndGoBackToIt) {
  VarClear();
  VarSetWord(kVarCurrentSlot, 7);
  VarSetWord(kVarPreviousSlot, 2);
  VarSetLong(kVarBufferFlags, BUF_BACKUP | BUF_EXPAND_TABS);
  // Slot 7 holds a file, so that start-up keeps it current.
  dir.Write("seven.tex", "seven\r\n");
  VarSetString(kVarSlotPath + 7, dir.File("seven.tex").c_str());
  ASSERT_TRUE(WriteProfile(profile().c_str()));
  VarClear();
  TestBlock block;
  MemoryConsole console(25, false);
  uint16_t seenCurrent = 0, seenFlags = 0;
  console.Then([&] {
    seenCurrent = currentSlot;
    seenFlags = BufferFlags;
    currentSlot = 4;
    previousSlot = 7;
    BufferFlags = BUF_AUTO_SAVE;
  });
  console.Key(KEY_ALT_F4);
  std::vector<std::string> words = {"pw.ovl", block.Argument(), "/I=" + profile()};
  EXPECT_EQ(RunEditorWords(words, &console).code, 0);
  EXPECT_EQ(seenCurrent, 7);
  // With no file to show, the buffer is the "<untitled>" pseudo file.
  EXPECT_EQ(seenFlags & ~BUF_PSEUDO_FILE, BUF_BACKUP | BUF_EXPAND_TABS);
  ASSERT_TRUE(ReadBack());
  EXPECT_EQ(VarGetWord(kVarCurrentSlot), 4);
  EXPECT_EQ(VarGetWord(kVarPreviousSlot), 7);
  EXPECT_EQ(VarLength(kVarBufferFlags), 4u);
  EXPECT_EQ(VarGetLong(kVarBufferFlags), uint32_t{BUF_AUTO_SAVE});
}

// Two editors on one profile: the one starting second finds the first's
// marker (its process still runs: here init, process 1) and leaves the
// first's temporary files alone; its own exit writes a profile that names
// none of them.
TEST_F(StartupProfileTest, AnotherEditorStillRunningOnTheProfileKeepsItsTemporaryFiles) {
  for (const char* name : {"pw0428a0.tmp", "pw0428a1.tmp", "pw0428a2.tmp", "pw0428a3.tmp"}) {
    dir.Write(name, "the other editor's");
  }
  VarClear();
  const uint8_t marker[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  VarSet(kVarRunMarker, marker, sizeof marker);
  VarSetString(kVarSlotVirtualFile, dir.File("pw0428a0.tmp").c_str());
  VarSetString(kVarClipboardFile, dir.File("pw0428a1.tmp").c_str());
  VarSetString(kVarEditsImage, dir.File("pw0428a2.tmp").c_str());
  VarSetString(kVarThisFile, dir.File("pw0428a3.tmp").c_str());
  ASSERT_TRUE(WriteProfile(profile().c_str()));
  VarClear();
  EXPECT_EQ(Run({}), "") << "nothing is offered: the edits are the other editor's";
  for (const char* name : {"pw0428a0.tmp", "pw0428a1.tmp", "pw0428a2.tmp", "pw0428a3.tmp"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  ASSERT_TRUE(ReadBack());
  for (int id : {25, 65, 163, 164, 206}) EXPECT_EQ(VarGet(id, nullptr), nullptr) << id;
}

TEST_F(StartupProfileTest, ARestartKeepsTheVirtualFilesUntilTheFinalExitDeletesThem) {
  dir.Write("pw0428a0.tmp", "virtual file");
  MakeProfile({{25, dir.File("pw0428a0.tmp")}});
  Run({"qbrr73"});
  EXPECT_FALSE(Exists("pw0428a0.tmp")) << "the final exit deletes the temporary files";
  ASSERT_TRUE(ReadBack());
  EXPECT_EQ(VarGet(kVarSlotVirtualFile, nullptr), nullptr);
}

// The order of the steps matters: no profile, no profile with /C, then a corrupt one. The second
// creates pw.ini, which the third overwrites.
TEST_F(StartupProfileTest, AProfileThatCouldNotBeReadIsOnlyWrittenWithSlashC) {
  Run({});
  EXPECT_FALSE(Exists("pw.ini")) << "a missing profile is not created";
  EXPECT_EQ(Run({"/C"}), "Penwright Error 0x3007: Profile not found: '" + profile() + "'\n");
  ASSERT_TRUE(ReadBack()) << "/c writes it all the same";

  dir.Write("pw.ini", "lT0");
  Run({});
  EXPECT_EQ(dir.Read("pw.ini"), "lT0") << "a corrupt profile is left for the user to see";
}

TEST_F(StartupProfileTest, AFailedStartDoesNotWriteTheProfile) {
  class RefusingConsole : public MemoryConsole {
   public:
    RefusingConsole() : MemoryConsole(25, false) {}
    bool Open(int&) override { return false; }
  };
  MakeProfile({{90, "tex"}});
  TestBlock block;
  RefusingConsole console;
  std::vector<std::string> words = {"pw.ovl", block.Argument(), "/I=" + profile()};
  EXPECT_EQ(RunEditorWords(words, &console).code, 1);
  ASSERT_TRUE(ReadBack());
  EXPECT_EQ(VarGet(kVarInitialDirectory, nullptr), nullptr)
      << "the initial directory set at start-up never reached it";
}

}  // namespace
