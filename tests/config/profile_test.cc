/*
 * Builds profile files byte by byte in a temporary directory, runs the profile code on them, and
 * compares store, files, messages and error boxes. Bytes made by Record go through Read into the
 * store, where Slot shows them; the other way, values set in the store go through WriteProfile and
 * are compared as file bytes. LoadProfile and SaveProfile take no file name, so SetProfilePath
 * comes first. Store, links and environment names outlive a test, so the fixture clears them.
 */
#include "config/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/profile_links.h"
#include "core/console/bios_keys.h"
#include "core/heap.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Lays out one profile record: id and value length as two bytes each, low byte first, then the
// value. Record(300, "zz") gives 2C 01 02 00 7A 7A, since 300 is 0x012C. No terminator is added,
// so a string stored with its zero must be passed with it.
std::string Record(int id, const std::string& value) {
  return Bytes({id & 0xFF, id >> 8, int(value.size() & 0xFF), int(value.size() >> 8)}) + value;
}

// Tells an absent value from one of length zero: the first gives "<empty>", the second "". The
// length comes from VarLength, so zero bytes inside a value are kept.
std::string Slot(int id) {
  const void* p = VarGet(id, nullptr);
  return p ? std::string(static_cast<const char*>(p), VarLength(id)) : "<empty>";
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { VarClear(); }
  void TearDown() override {
    VarClear();
    // Links hold addresses, some of them of a test's local variables, which are gone by the time
    // this runs. A link left behind would let a later load write through a dead address.
    ProfileUnlinkAll();
    ProfileClearEnvironmentNames();
  }
  // Reads a profile of the given bytes; returns what was printed.
  std::string Read(const std::string& bytes, bool* result = nullptr) {
    dir.Write("pw.ini", bytes);
    testing::internal::CaptureStdout();
    bool ok = ReadProfile(path().c_str());
    if (result) *result = ok;
    return testing::internal::GetCapturedStdout();
  }
  std::string path() const { return dir.File("pw.ini"); }

  TempDir dir;
};

TEST_F(ProfileTest, AStoreOfOneStringIsWrittenByteForByte) {
  VarSetString(kVarInitialDirectory, "C:\\");
  ASSERT_TRUE(WriteProfile(path().c_str()));
  // The length is four, not three, because the string's terminating zero is stored too.
  EXPECT_EQ(dir.Read("pw.ini"), "lT0." + Bytes({0, 0, 4, 0}) + std::string("C:\\\0", 4));
}

TEST_F(ProfileTest, StringsNumbersAndThePaletteSurviveARoundTripInIdOrder) {
  std::string palette;
  for (int i = 0; i < 42; ++i) palette.push_back(static_cast<char>(0x70 + i));
  // Ids are set in the order 205, 90, 1, 91, 5, so the ascending order expected in the file cannot
  // come from the order of setting.
  VarSet(kVarPalette, palette.data(), palette.size());
  VarSetString(kVarTexCommand, "latex %(tex) %/%b.%e");
  VarSetWord(kVarWrapColumn, 72);
  VarSetLong(kVarPeriodicSave, 0x12345678);
  VarSetString(kVarSlotPath, "/home/u/paper.tex");
  ASSERT_TRUE(WriteProfile(path().c_str()));
  EXPECT_EQ(dir.Read("pw.ini"),
            "lT0." + Record(1, Bytes({72, 0})) + Record(5, std::string("/home/u/paper.tex\0", 18)) +
                Record(90, std::string("latex %(tex) %/%b.%e\0", 21)) +
                Record(91, Bytes({0x78, 0x56, 0x34, 0x12})) + Record(205, palette));
  VarClear();
  EXPECT_EQ(Read(dir.Read("pw.ini")), "");
  EXPECT_EQ(VarGetWord(kVarWrapColumn), 72);
  EXPECT_EQ(VarGetLong(kVarPeriodicSave), 0x12345678u);
  EXPECT_STREQ(VarGetString(kVarSlotPath), "/home/u/paper.tex");
  EXPECT_STREQ(VarGetString(kVarTexCommand), "latex %(tex) %/%b.%e");
  EXPECT_EQ(Slot(205), palette);
  EXPECT_EQ(Slot(2), "<empty>");
}

TEST_F(ProfileTest, DamagedProfilesAreReportedAndKeepWhatWasReadBefore) {
  const std::string corrupt =
      "Penwright Error 0x3008: Profile corrupt: '" + path() + "': bad or missing file introducer\n";
  const std::string outOfBounds =
      "Penwright Error 0x3009: Unable to load profile: 'Entry Offset out of Bounds'\n";
  std::string manyBad;
  for (int i = 0; i < 5000; ++i) manyBad += Record(207 + i % 100, "");
  // An id out of bounds costs just its own record: reading goes on and the result stays true. A
  // record cut off, in its header or its value, ends the reading with false. The first three
  // faults are printed singly and the rest counted: six bad records and a cut-off one make seven,
  // hence three lines and "4 more".
  struct Case {
    const char* name;
    std::string bytes;
    std::string printed;
    bool result;
    std::string slot1, slot2;
  } cases[] = {
      {"three bytes", "lT0", corrupt, false, "<empty>", "<empty>"},
      {"empty", "", corrupt, false, "<empty>", "<empty>"},
      {"wrong introducer", "lT1." + Record(1, "a"), corrupt, false, "<empty>", "<empty>"},
      {"introducer only", "lT0.", "", true, "<empty>", "<empty>"},
      {"id 300 skipped", "lT0." + Record(1, "a") + Record(300, "zz") + Record(2, "b"), outOfBounds,
       true, "a", "b"},
      {"truncated last record", "lT0." + Record(1, "a") + Record(2, "bcdef").substr(0, 7),
       outOfBounds, false, "a", "<empty>"},
      {"truncated record header", "lT0." + Record(1, "a") + Bytes({2, 0, 1}), outOfBounds, false,
       "a", "<empty>"},
      {"empty value", "lT0." + Record(1, "") + Record(2, "b"), "", true, "", "b"},
      {"5,000 bad records reported once", "lT0." + Record(1, "a") + manyBad + Record(2, "b"),
       outOfBounds + outOfBounds + outOfBounds +
           "Penwright Error 0x3009: Unable to load profile: 'Entry Offset out of Bounds: and "
           "4997 more'\n",
       true, "a", "b"},
      {"bad records, then a cut-off one", "lT0." + manyBad.substr(0, 4 * 6) + Bytes({2, 0, 9}),
       outOfBounds + outOfBounds + outOfBounds +
           "Penwright Error 0x3009: Unable to load profile: 'Entry Offset out of Bounds: and "
           "4 more'\n",
       false, "<empty>", "<empty>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VarClear();
    bool result;
    EXPECT_EQ(Read(c.bytes, &result), c.printed);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Slot(1), c.slot1);
    EXPECT_EQ(Slot(2), c.slot2);
  }
}

TEST_F(ProfileTest, MissingFilesAndExhaustedMemoryAreReported) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReadProfile(dir.File("none.ini").c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Penwright Error 0x3007: Profile not found: '" + dir.File("none.ini") + "'\n");

  const std::string outOfMemory =
      "Penwright Error 0x3009: Unable to load profile: 'Out of memory'\n";
  bool result = true;
  std::string profile = "lT0." + Record(1, "a") + Record(2, "b");
  // Allocations are counted from 0: the file's block is 0, the copy of the first record 1, the
  // copy of the second 2.
  MemInjectFailure(0);  // the block for the file
  EXPECT_EQ(Read(profile, &result), outOfMemory);
  EXPECT_FALSE(result);
  MemInjectFailure(2);  // the copy of the second record
  EXPECT_EQ(Read(profile, &result), outOfMemory);
  EXPECT_FALSE(result);
  // A failed read is not rolled back: the record copied before the failure stays in the store.
  EXPECT_EQ(Slot(1), "a");
  EXPECT_EQ(Slot(2), "<empty>");
}

// The next box is answered with Return; the screen it showed goes to shown.
void AnswerBox(UiScreen& ui, std::vector<std::string>& shown) {
  // The box opens inside the write and waits for a key, so its answer must be queued before
  // WriteProfile is called. The callback holds ui and shown by reference, so both must outlive it.
  // Joining the 25 rows lets a text be found on whichever row the box puts it.
  ui.console
      .Then([&] {
        std::string all;
        for (int y = 0; y < 25; ++y) all += ui.console.Text(y) + "\n";
        shown.push_back(all);
      })
      .Key(KEY_RETURN);
}

TEST_F(ProfileTest, WritingReplacesTheOldProfileOnlyWhenTheNewOneIsComplete) {
  dir.Write("pw.ini", "lT0." + Record(1, "old"));
  // The old mode differs from 0600, so the check below shows that the mode is not carried over
  // from the old file.
  chmod(path().c_str(), 0644);
  VarSetString(kVarCurrentSlot, "new");
  ASSERT_TRUE(WriteProfile(path().c_str()));
  // The file is made from the store alone: record 1 of the old profile is gone, not merged.
  EXPECT_EQ(dir.Read("pw.ini"), "lT0." + Record(3, std::string("new\0", 4)));
  struct stat info;
  ASSERT_EQ(stat(path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(access((path() + ".new").c_str(), F_OK), 0) << "nothing is left beside it";

  // The new file cannot be made: the old profile stays as it was, and the
  // DOS error box names the profile.
  UiScreen ui;
  std::vector<std::string> shown;
  auto answer = [&] { AnswerBox(ui, shown); };
  // A directory of that name keeps the new file from being made beside the profile, which shows as
  // "File Already Exists".
  mkdir((path() + ".new").c_str(), 0700);
  VarSetString(kVarCurrentSlot, "newer");
  answer();
  EXPECT_FALSE(WriteProfile(path().c_str()));
  EXPECT_EQ(dir.Read("pw.ini"), "lT0." + Record(3, std::string("new\0", 4)));
  rmdir((path() + ".new").c_str());

  // A directory that does not exist: nothing is written anywhere.
  VarSetString(kVarCurrentSlot, "newer");
  answer();
  EXPECT_FALSE(WriteProfile(dir.File("missing/pw.ini").c_str()));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("File Already Exists"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("Path Not Found"), std::string::npos) << shown[1];
}

// A profile the disk does not take (a failed write, a failed flush) is not
// put in place of the old one, and nothing is left beside it.
TEST_F(ProfileTest, AWriteOrFlushTheDiskRefusesKeepsTheOldProfile) {
  const std::string old = "lT0." + Record(1, "old");
  UiScreen ui;
  for (DosFault fault : {DosFault::WRITE, DosFault::COMMIT}) {
    dir.Write("pw.ini", old);
    VarSetString(kVarCurrentSlot, "new");
    int boxes = 0;
    ui.console.Then([&] { ++boxes; }).Key(KEY_RETURN);
    // Count 0 makes the first such operation fail, and -1 turns the fault off again; left on, it
    // could reach later writes.
    DosInjectFault(fault, 0);
    bool written = WriteProfile(path().c_str());
    DosInjectFault(fault, -1);
    EXPECT_FALSE(written);
    EXPECT_EQ(boxes, 1) << "the failure is shown";
    EXPECT_EQ(dir.Read("pw.ini"), old);
    EXPECT_NE(access((path() + ".new").c_str(), F_OK), 0);
  }
}

// A profile kept elsewhere (with the user's dotfiles) and linked: the link
// stays a link, and the file it leads to gets the new profile.
TEST_F(ProfileTest, AProfileThatIsALinkIsWrittenThroughTheLink) {
  dir.Write("dotfiles/pw.ini", "lT0.");
  // A relative target is resolved from the directory of the link, not the working directory. The
  // second link leads to this one, so the write has to follow two links.
  ASSERT_EQ(symlink("dotfiles/pw.ini", path().c_str()), 0);
  ASSERT_EQ(symlink(path().c_str(), dir.File("second link").c_str()), 0);
  VarSetString(kVarCurrentSlot, "new");
  ASSERT_TRUE(WriteProfile(dir.File("second link").c_str()));
  for (const std::string& name : {path(), dir.File("second link")}) {
    struct stat info;
    ASSERT_EQ(lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
  }
  EXPECT_EQ(dir.Read("dotfiles/pw.ini"), "lT0." + Record(3, std::string("new\0", 4)));
  EXPECT_NE(access(dir.File("dotfiles/pw.ini.new").c_str(), F_OK), 0);

  // A link to a profile not made yet creates it where the link points.
  ASSERT_EQ(symlink("dotfiles/fresh.ini", dir.File("fresh link").c_str()), 0);
  ASSERT_TRUE(WriteProfile(dir.File("fresh link").c_str()));
  EXPECT_EQ(dir.Read("dotfiles/fresh.ini"), "lT0." + Record(3, std::string("new\0", 4)));
}

// A name that leads to a file that is neither a profile nor empty (a link
// to a copy of /etc/passwd, say) is never written over: the write is
// refused, with a message, and the file keeps its bytes.
TEST_F(ProfileTest, OnlyAProfileOrAnEmptyFileIsWrittenOver) {
  struct Case {
    const char* name;
    std::string bytes;
    bool link, written;
  };
  const Case cases[] = {
      {"a link to another file", "root:x:0:0:root:/root:/bin/bash\n", true, false},
      {"another file itself", "\\documentclass{article}\n", false, false},
      {"a link to an empty file", "", true, true},
      {"a link to a profile", "lT0.", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the link of the round before, not its target. Left in place, it would make symlink
    // fail because the name exists, and a plain write of pw.ini would go through it into "target".
    std::remove(path().c_str());
    dir.Write("target", c.bytes);
    if (c.link)
      ASSERT_EQ(symlink("target", path().c_str()), 0);
    else
      dir.Write("pw.ini", c.bytes);
    std::string file = c.link ? "target" : "pw.ini";
    UiScreen ui;
    VarSetString(kVarCurrentSlot, "new");
    std::vector<std::string> shown;
    AnswerBox(ui, shown);
    EXPECT_EQ(WriteProfile(path().c_str()), c.written);
    if (c.written) {
      EXPECT_EQ(dir.Read(file).rfind("lT0.", 0), 0u);
      EXPECT_NE(dir.Read(file).find(Record(3, std::string("new\0", 4))), std::string::npos);
      continue;
    }
    EXPECT_EQ(dir.Read(file), c.bytes);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("is not a Penwright profile"), std::string::npos) << shown[0];
  }
}

uint16_t wrapColumn, currentSlot, bufferFlags;
int loads, saves;

TEST_F(ProfileTest, LoadAndSaveExchangeTheLinkedWorkingVariables) {
  ASSERT_TRUE(SetProfilePath(path().c_str()));
  ProfileLinkWord(kVarWrapColumn, &wrapColumn);
  ProfileLinkWord(kVarCurrentSlot, &currentSlot);
  ProfileLinkWord(kVarBufferFlags, &bufferFlags);
  EXPECT_FALSE(ProfileLinkWord(kVarSlotPath, &wrapColumn)) << "only the designed working variables";
  loads = saves = 0;
  ProfileSetHooks([] { ++loads; }, [] { ++saves; });

  // A temporary file named in the store is deleted when a profile is loaded.
  SetTempDirectory(dir.path().c_str());
  dir.Write("pw0428a0.tmp", "image");
  VarSetString(kVarSlotVirtualFile, dir.File("pw0428a0.tmp").c_str());
  dir.Write("pw.ini", "lT0." + Record(1, Bytes({72, 0})) + Record(2, Bytes({8, 0})) +
                          Record(4, Bytes({0x01, 0x12, 0, 0})));
  // The file has no record 3. Starting from 9 shows that the load sets a linked variable even when
  // its slot is empty, instead of leaving it alone.
  currentSlot = 9;
  ASSERT_TRUE(LoadProfile(false));
  EXPECT_NE(access(dir.File("pw0428a0.tmp").c_str(), F_OK), 0);
  EXPECT_EQ(wrapColumn, 72);
  EXPECT_EQ(currentSlot, 0) << "an empty slot gives its first-start value";
  // The slot holds four bytes, 01 12 00 00, low byte first; the low half goes into the 16-bit
  // variable.
  EXPECT_EQ(bufferFlags, 0x1201u);
  EXPECT_EQ(loads, 1);

  wrapColumn = 60;
  currentSlot = 3;
  bufferFlags = 0x0210;
  ASSERT_TRUE(SaveProfile());
  EXPECT_EQ(saves, 1);
  // Record 3 is new because currentSlot is linked, and slot 4 is written at its full four bytes,
  // so 0x0210 becomes 10 02 00 00. No record holds the temporary file's name: it has left the
  // store by the time of the save.
  EXPECT_EQ(dir.Read("pw.ini"), "lT0." + Record(1, Bytes({60, 0})) + Record(2, Bytes({8, 0})) +
                                    Record(3, Bytes({3, 0})) + Record(4, Bytes({0x10, 0x02, 0, 0})))
      << "the unlinked tab width keeps its value";
}

TEST_F(ProfileTest, AnEmptyProfileGivesTheFirstStartSettings) {
  ASSERT_TRUE(SetProfilePath(path().c_str()));
  uint16_t wrap = 99, tab = 99, flags = 0xFFFF;
  ProfileLinkWord(kVarWrapColumn, &wrap);
  ProfileLinkWord(kVarTabStops, &tab);
  ProfileLinkWord(kVarBufferFlags, &flags);
  dir.Write("pw.ini", "lT0.");
  ASSERT_TRUE(LoadProfile(false));
  EXPECT_EQ(wrap, 0) << "word wrap off";
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(flags, BUF_AUTO_INDENT | BUF_EXPAND_TABS | BUF_TRACK_FILES | BUF_TRACK_LINES)
      << "no backups, blanks kept as typed";
  // What the user chose is kept, a tab width of 0 too.
  dir.Write("pw.ini", "lT0." + Record(2, Bytes({0, 0})) + Record(4, Bytes({0x08, 0x02, 0, 0})));
  // A record that is present replaces the default whole: 0x0208 gives just two flags, and the zero
  // in record 2 is not taken for an empty slot.
  ASSERT_TRUE(LoadProfile(false));
  EXPECT_EQ(tab, 0);
  EXPECT_EQ(flags, BUF_AUTO_INDENT | BUF_BACKUP);
}

TEST_F(ProfileTest, LoadingEntersTheInitialDirectoryWhenAsked) {
  ASSERT_TRUE(SetProfilePath(path().c_str()));
  std::string target = dir.File("start");
  mkdir(target.c_str(), 0700);
  dir.Write("pw.ini", "lT0." + Record(0, target + '\0'));
  char before[4096];
  ASSERT_TRUE(getcwd(before, sizeof before));
  ASSERT_TRUE(LoadProfile(false));
  char now[4096];
  EXPECT_STREQ(getcwd(now, sizeof now), before);
  ASSERT_TRUE(LoadProfile(true));
  EXPECT_EQ(std::string(getcwd(now, sizeof now)), target);
  // The working directory belongs to the whole process, so it is put back before the temporary
  // directory goes away.
  ASSERT_EQ(chdir(before), 0);

  testing::internal::CaptureStdout();
  dir.Write("pw.ini", "lT0");
  EXPECT_FALSE(LoadProfile(true));
  testing::internal::GetCapturedStdout();
}

TEST_F(ProfileTest, TheEnvironmentCopyHoldsOnlyTheRegisteredVariables) {
  setenv("PW_TEST_SET", "max_print_line=1000", 1);
  unsetenv("PW_TEST_UNSET");
  ASSERT_TRUE(SetProfilePath(path().c_str()));
  ASSERT_TRUE(SaveProfile());
  EXPECT_EQ(Slot(201), "<empty>") << "nothing registered, nothing stored";

  ProfileRegisterEnvironmentName("PW_TEST_SET");
  ProfileRegisterEnvironmentName("PW_TEST_UNSET");
  ProfileRegisterEnvironmentName("PW_TEST_SET");
  ASSERT_TRUE(SaveProfile());
  // Each entry is NAME=value with its zero, and one more zero ends the list: 12 + 19 + 1 + 1 = 33
  // bytes. The unset name is left out, and the one registered twice appears once.
  EXPECT_EQ(Slot(201), std::string("PW_TEST_SET=max_print_line=1000\0\0", 33));
  EXPECT_EQ(Slot(1), "<empty>") << "unlinked working variables are not invented";
  unsetenv("PW_TEST_SET");
}

}  // namespace
