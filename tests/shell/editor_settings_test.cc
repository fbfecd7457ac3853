// The editor settings dialog, the information boxes and the helpers they
// share, driven through the memory console.
#include "shell/editor_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/editor_options.h"
#include "editor/file_slots.h"
#include "editor/view_state.h"
#include "shell/info_boxes.h"
#include "shell/periodic_save.h"
#include "storage/buffer.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The centred 52 x 23 window on 80 x 25.
constexpr int kX = 14, kY = 1;

// The dialogs here run to their end inside one call, so each test queues its whole script in the
// memory console first and then opens the dialog. Results are read from the variable store,
// BufferFlags and View afterwards; what is on screen has to be caught by a Then callback placed
// between two keys.
class EditorSettingsTest : public EditorFixture {
 protected:
  // The dialog with these keys; the screen is read once it waits for the
  // last one.
  int Settings(const std::vector<KeyCode>& keys) {
    // The callback goes into the script ahead of the last key, so it sees the effect of all the
    // earlier ones. For {Alt+P, '5', Return} the screen is read with the 5 in its field; for
    // {Return} alone it is the dialog as it opened.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i + 1 == keys.size()) console.Then([this] { shown = Screen(); });
      console.Key(keys[i]);
    }
    return EditorSettingsDialog();
  }
  // Joins hot keys and typed text into one script: Typed({alt}, "5", {KEY_RETURN}) gives three
  // keys. An empty before or after list lets a test chain several fields together.
  std::vector<KeyCode> Typed(std::initializer_list<KeyCode> before, const char* text,
                             std::initializer_list<KeyCode> after) {
    std::vector<KeyCode> keys(before);
    // The cast keeps characters above 127 from turning negative where char is signed.
    for (const char* p = text; *p; ++p) keys.push_back(BiosKeyForChar(static_cast<uint8_t>(*p)));
    keys.insert(keys.end(), after);
    return keys;
  }
  bool ScreenShows(const std::string& text) const {
    return Screen().find(text) != std::string::npos;
  }
  std::string shown;
};

TEST_F(EditorSettingsTest, PeriodicBackupIsShownInMinutesAndStoredInTicks) {
  const KeyCode alt = BiosAltKey('p');
  // Five minutes.
  Settings(Typed({alt}, "5", {KEY_RETURN}));
  // A minute counts as 1092 ticks, so 5 minutes are 5 * 1092 = 5460.
  EXPECT_EQ(VarGetLong(kVarPeriodicSave), 5460u);
  // Zero empties the slot: periodic saving stops.
  Settings(Typed({alt}, "0", {KEY_RETURN}));
  EXPECT_EQ(VarLength(kVarPeriodicSave), 0u);
  // 1000 ticks are less than a minute: shown as 0, and confirming stops it.
  VarSetLong(kVarPeriodicSave, 1000);
  // Nothing is typed, so what gets stored is the dialog's own reading of the slot. The conversion
  // truncates: 1000 / 1092 gives 0, where rounding to the nearest minute would have shown 1.
  Settings({KEY_RETURN});
  EXPECT_NE(shown.find("Periodic Backup:0"), std::string::npos) << shown;
  EXPECT_EQ(VarLength(kVarPeriodicSave), 0u);
}

// The two values lie just outside 0 to 1440 or below zero. A refusal opens a message box on top of
// the dialog and leaves the slot as it was, with the dialog still waiting.
TEST_F(EditorSettingsTest, APeriodicBackupOutOfRangeIsRefused) {
  const KeyCode alt = BiosAltKey('p');
  for (const char* typed : {"-5", "1441"}) {
    SCOPED_TRACE(typed);
    VarSetLong(kVarPeriodicSave, 5460);
    std::string box;
    // Settings() would read the screen before Return, too early for this test: the message box
    // appears as the answer to that key. The keys are therefore queued by hand, with the callback
    // after Return.
    for (KeyCode key : Typed({alt}, typed, {KEY_RETURN})) console.Key(key);
    console.Then([&] { box = Screen(); }).Key(KEY_RETURN);
    // The Return before this closes the message box. The settings dialog is still open below it
    // and needs its own Esc to end the call.
    console.Key(KEY_ESC);
    EditorSettingsDialog();
    EXPECT_NE(box.find("give 0 to 1440 minutes"), std::string::npos) << box;
    EXPECT_EQ(VarGetLong(kVarPeriodicSave), 5460u) << "the interval is kept";
  }
  Settings(Typed({alt}, "1440", {KEY_RETURN}));
  // 1440 * 1092 is 1572480, more than 16 bits hold, which is why the interval is read as a long.
  EXPECT_EQ(VarGetLong(kVarPeriodicSave), 1440u * 1092u) << "a day is the longest";
}

TEST_F(EditorSettingsTest, InsertModeIsOverwriteInverted) {
  // The flag and the box have opposite senses. Overwrite set means the box opens unticked; Alt+M
  // ticks it and confirming clears the flag. The second run starts from that result and toggles it
  // back.
  BufferFlags |= BUF_OVERWRITE;
  Settings({BiosAltKey('m'), KEY_RETURN});
  EXPECT_FALSE(BufferFlags & BUF_OVERWRITE) << "ticked: insert mode";
  Settings({BiosAltKey('m'), KEY_RETURN});
  EXPECT_TRUE(BufferFlags & BUF_OVERWRITE);
  // The other boxes set their bits; bits without a box stay.
  BufferFlags = BUF_OVERWRITE | BUF_PSEUDO_FILE;
  // Alt+M is not pressed here, so BUF_OVERWRITE has to survive being turned into a box and back.
  // BUF_PSEUDO_FILE has no box at all and survives if the dialog changes just the bits it shows.
  Settings({BiosAltKey('i'), BiosAltKey('o'), BiosAltKey('l'), KEY_RETURN});
  EXPECT_EQ(BufferFlags, BUF_OVERWRITE | BUF_PSEUDO_FILE | BUF_AUTO_INDENT | BUF_DISPLAY_MEMORY |
                             BUF_TRACK_LINES);
}

// Edits stay inside the dialog until it is confirmed. Both ways out are tried after the same
// edits, and since neither may store anything, the second turn starts from the same values as the
// first.
TEST_F(EditorSettingsTest, CancelAndEscChangeNothing) {
  View.tabWidth = 2;
  View.wrapColumn = 0;
  BufferFlags = BUF_AUTO_INDENT;
  VarSetString(kVarTempTexFiles, "*.aux");
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how ? "Cancel" : "Esc");
    // The script touches each kind of setting: a number kept in View, two flag boxes and the
    // interval, which would be stored as 5460 if confirmed.
    auto keys = Typed({BiosAltKey('t')}, "8", {BiosAltKey('i'), BiosAltKey('m'), BiosAltKey('p')});
    for (KeyCode k : Typed({}, "5", {})) keys.push_back(k);
    for (size_t i = 0; i < keys.size(); ++i) console.Key(keys[i]);
    // Cancel is clicked at a cell counted from the window's corner, column 46 and row 21 of the
    // screen. Moving the button or the window means changing these offsets.
    if (how)
      console.Click(kX + 30 + 2, kY + 19 + 1);
    else
      console.Key(KEY_ESC);
    EXPECT_EQ(EditorSettingsDialog(), 0);
    EXPECT_EQ(View.tabWidth, 2);
    EXPECT_EQ(BufferFlags, BUF_AUTO_INDENT);
    EXPECT_EQ(VarLength(kVarPeriodicSave), 0u);
    EXPECT_STREQ(VarGetString(kVarTempTexFiles), "*.aux");
  }
}

TEST_F(EditorSettingsTest, ColourAndTheKeyMapAreKeptAsEditorOptions) {
  // A first start: TeX in colour and the designed keys.
  Settings({KEY_RETURN});
  EXPECT_NE(shown.find("[X] Color Source"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[ ] Common Keys"), std::string::npos) << shown;
  // The options word records departures from the defaults, so confirming the defaults leaves the
  // slot without a value. Color Source is stored inverted: a ticked box means OPT_PLAIN_SOURCE is
  // clear.
  EXPECT_EQ(VarLength(kVarEditorOptions), 0u);
  // One key unticks the colour box and the other ticks Common Keys, so both bits are set in a
  // single confirmation.
  Settings({BiosAltKey('u'), BiosAltKey('k'), KEY_RETURN});
  EXPECT_EQ(VarGetWord(kVarEditorOptions), OPT_PLAIN_SOURCE | OPT_COMMON_KEYS);
  Settings({BiosAltKey('k'), KEY_ESC});
  EXPECT_EQ(VarGetWord(kVarEditorOptions), OPT_PLAIN_SOURCE | OPT_COMMON_KEYS) << "Esc keeps them";
  // Ticking the colour box again takes OPT_PLAIN_SOURCE out and must leave the other bit alone.
  Settings({BiosAltKey('u'), KEY_RETURN});
  EXPECT_EQ(VarGetWord(kVarEditorOptions), OPT_COMMON_KEYS);
  // A click on the box (the row below Color Source) clears it.
  console.Click(kX + 33, kY + 11);
  console.Then([] {}).Key(KEY_RETURN);
  EditorSettingsDialog();
  EXPECT_EQ(VarLength(kVarEditorOptions), 0u) << "both off: the slot is empty again";
}

TEST_F(EditorSettingsTest, TextsLoseTheirLeadingBlanksAndNumbersTheirHighBits) {
  VarSetWord(kVarErrorLevel, 40000);
  VarSetString(kVarInitialDirectory, "/old");
  std::string levelRow;
  // Queued ahead of all the keys, so the row is read with the value the dialog opened with, before
  // 70000 is typed over it.
  console.Then([&] { levelRow = Row(kY + 13); });
  auto keys = Typed({BiosAltKey('f')}, "  *.log", {BiosAltKey('d')});
  for (KeyCode k : Typed({}, "   ", {BiosAltKey('e')})) keys.push_back(k);
  for (KeyCode k : Typed({}, "70000", {KEY_RETURN})) keys.push_back(k);
  Settings(keys);
  // The level is shown as a signed 16-bit number: 40000 - 65536 is -25536. The text searched for
  // is the first five characters of that.
  EXPECT_NE(levelRow.find("Error Level:-2553"), std::string::npos) << levelRow;
  EXPECT_STREQ(VarGetString(kVarTempTexFiles), "*.log");
  // The slot held "/old" before, so an empty slot also shows that typing replaced the field's text
  // and was not added to it.
  EXPECT_EQ(VarLength(kVarInitialDirectory), 0u) << "three blanks empty the slot";
  // 70000 - 65536 leaves 4464.
  EXPECT_EQ(VarGetWord(kVarErrorLevel), 70000 & 0xFFFF);
  // Confirmed untouched, the signed form is stored back as it was.
  VarSetWord(kVarErrorLevel, 40000);
  Settings({KEY_RETURN});
  EXPECT_EQ(VarGetWord(kVarErrorLevel), 40000);
}

TEST_F(EditorSettingsTest, ColourSetupComesAfterTheSettingsAreApplied) {
  bool colours = false;
  auto keys = Typed({BiosAltKey('p')}, "3", {BiosAltKey('s')});
  for (KeyCode k : keys) console.Key(k);
  // Both conditions are tested in one callback while Color Setup is open. Checked after the call,
  // the interval would look right even if it had been stored too late. Three minutes are 3276
  // ticks.
  console.Then(
      [&] { colours = ScreenShows("Color Setup") && VarGetLong(kVarPeriodicSave) == 3 * 1092u; });
  console.Key(KEY_ESC);
  // Cancel and Esc return 0 as well, so this value does not tell whether the settings were
  // applied.
  EXPECT_EQ(EditorSettingsDialog(), 0);
  EXPECT_TRUE(colours);
  // The script holds a single Esc, meant for Color Setup.
  EXPECT_TRUE(console.ScriptEmpty()) << "the settings dialog did not come back";
}

TEST_F(EditorSettingsTest, AnEmptySlotsInfoBoxShowsWhatItCannotKnow) {
  // The box waits for a key, so the reading and the Return that closes it are queued before it is
  // opened.
  console.Then([&] { shown = Screen(); }).Key(KEY_RETURN);
  FileInfoBox(3);
  EXPECT_NE(shown.find("File/Buffer Info"), std::string::npos);
  EXPECT_NE(shown.find("???"), std::string::npos);
  EXPECT_NE(shown.find("<no virtual file>"), std::string::npos);
  EXPECT_NE(shown.find("[?] Read Only     [?] System"), std::string::npos);
  EXPECT_NE(shown.find("[?] Hidden        [?] Archive"), std::string::npos);
}

TEST_F(EditorSettingsTest, AFilesInfoBoxShowsItsMarksSizeAndDate) {
  TempDir dir;
  dir.Write("a.tex", "hello");
  // A slot's path lives at the base number plus the slot's own number, here slot 2. The file holds
  // five characters and no line end, hence "5 Bytes" below.
  VarSetString(kVarSlotPath + 2, dir.File("a.tex").c_str());
  // The name runs on over the field's rows (40 cells each, filled with
  // dots): read it back from them, wherever the temporary folder's path
  // makes it wrap.
  std::string name;
  console
      .Then([&] {
        shown = Screen();
        for (int y = 0; y < console.Rows(); ++y) {
          size_t label = console.Text(y).find("File Name:");
          if (label == std::string::npos) continue;
          // The label has 10 characters and the field begins one cell after it, hence 11. Three
          // rows of 40 cells give room for a path of 120 characters.
          for (int row = y; row < y + 3; ++row) name += console.Text(row).substr(label + 11, 40);
          break;
        }
      })
      .Key(KEY_RETURN);
  FileInfoBox(2);
  EXPECT_NE(shown.find("5 Bytes"), std::string::npos);
  // 0xFB is the mark of a ticked box, so of the four attributes a newly written file shows just
  // Archive.
  EXPECT_NE(shown.find("[ ] Hidden        [\xFB] Archive"), std::string::npos);
  EXPECT_NE(shown.find("[ ] Read Only     [ ] System"), std::string::npos);
  // 0xFA is the filling dot, and the name ends at the first one. If the path fills all three rows
  // there is no dot, find gives npos and the whole text is compared.
  EXPECT_EQ(name.substr(0, name.find('\xFA')), dir.File("a.tex"));
}

TEST_F(EditorSettingsTest, MoreTwiceComesBackToTheSameFigures) {
  std::string first, second, third;
  // Each callback stands before the key that leaves its page, so the three screens are the first
  // page, the second, and the first again.
  console.Then([&] { first = Screen(); }).Key(BiosAltKey('m'));
  console.Then([&] { second = Screen(); }).Key(BiosAltKey('m'));
  console.Then([&] { third = Screen(); }).Key(KEY_RETURN);
  MemoryBox();
  EXPECT_NE(first.find("Total free:"), std::string::npos);
  EXPECT_NE(first.find("The clipboard is empty."), std::string::npos);
  EXPECT_NE(second.find("Largest frame:"), std::string::npos);
  EXPECT_EQ(second.find("Total free:"), std::string::npos) << "the page is cleared";
  // Whole screens are compared, figures included, so turning the pages must not itself change the
  // memory being counted.
  EXPECT_EQ(first, third);
}

TEST_F(EditorSettingsTest, TheMemoryBoxCountsTheCharactersTheClipboardHolds) {
  // The signs ^ and | mark out the block and are not text: it holds "abcde", five characters,
  // without the blank and the f.
  SetState("^abcde| f", true);
  ASSERT_EQ(Copy(0, 1), 1);
  std::string shown;
  console.Then([&] { shown = Screen(); }).Key(KEY_RETURN);
  MemoryBox();
  EXPECT_NE(shown.find("5 characters in stream clipboard"), std::string::npos) << shown;
}

}  // namespace

#include "config/profile.h"
#include "editor/slot_activation.h"
#include "shell/change_profile.h"
#include "shell/state_keeper.h"
#include "storage/temp_files.h"
#include "ui/palette.h"

namespace {

// Each test starts with profile a loaded, a.tex open in slot 0 and profile b waiting on disk. The
// variable store, the profile path and the open buffer are shared global state, and a change of
// profile has to move all three together.
class ChangeProfileTest : public EditorSettingsTest {
 protected:
  void SetUp() override {
    EditorSettingsTest::SetUp();
    SetTempDirectory(dir.path().c_str());
    // Two profiles, each with its own file list.
    for (const char* name : {"a", "b"}) {
      // Without this, b would be saved with whatever a had left in the store.
      VarClear();
      PaletteDefault();
      dir.Write(std::string(name) + ".tex", std::string(name) + " text\n");
      VarSetString(kVarSlotPath, dir.File(std::string(name) + ".tex").c_str());
      currentSlot = previousSlot = 0;
      // SaveProfile takes no path and writes to the one set here, so the order matters.
      ASSERT_TRUE(SetProfilePath(dir.File(std::string(name) + ".ini").c_str()));
      ASSERT_TRUE(SaveProfile());
    }
    // The loop leaves b's variables in the store. Profile a is read back from disk before its file
    // is opened, as it would be at a start of the editor.
    ASSERT_TRUE(SetProfilePath(dir.File("a.ini").c_str()));
    PaletteDetach();
    ASSERT_TRUE(LoadProfile(false));
    PaletteDefault();
    ASSERT_TRUE(OpenSlotOrAny(0));
  }
  // The requester answered with path typed into its field.
  ChangeResult ChangeTo(const std::string& path) {
    // The path and Return are queued before ChangeProfile opens its requester, which then finds
    // its answer waiting.
    for (char c : path) console.Key(BiosKeyForChar(static_cast<uint8_t>(c)));
    console.Key(KEY_RETURN);
    return ChangeProfile();
  }
  // A std::string cannot be built from a null pointer, so a buffer without a name is given as
  // empty text.
  std::string Shown() const { return BufferFullName() ? BufferFullName() : ""; }
  TempDir dir;
};

TEST_F(ChangeProfileTest, TwoProfilesSwitchedBackAndForthKeepTheirFileLists) {
  ASSERT_EQ(Shown(), dir.File("a.tex"));
  EXPECT_EQ(ChangeTo(dir.File("b.ini")), ChangeResult::CHANGED);
  EXPECT_STREQ(ProfilePath(), dir.File("b.ini").c_str());
  EXPECT_EQ(Shown(), dir.File("b.tex"));
  EXPECT_EQ(ChangeTo(dir.File("a.ini")), ChangeResult::CHANGED);
  EXPECT_EQ(Shown(), dir.File("a.tex"));
  // Shown() asks the open buffer, this line asks the variable store. Both must be back on a's
  // file.
  EXPECT_STREQ(VarGetString(kVarSlotPath), dir.File("a.tex").c_str());
}

TEST_F(ChangeProfileTest, AProfileThatCannotBeReadLeavesTheOldOne) {
  // Three ways to fail: wrong text at the start, a file that ends too soon, and a record cut off.
  // The last contains zero bytes, so its length of 10 is given explicitly (4 + 4 + 2). Its "ab" is
  // a literal of its own because a and b are hex digits and would be read as part of the \x00
  // before them.
  dir.Write("bad.ini", "not a profile");
  dir.Write("short.ini", "lT0");
  // A record that runs past the end of the file.
  dir.Write("cut.ini", std::string("lT0.\x05\x00\x40\x00"
                                   "ab",
                                   10));
  for (const char* name : {"bad.ini", "short.ini", "cut.ini"}) {
    SCOPED_TRACE(name);
    // The files are tried one after another without a new SetUp, so each refusal must also leave
    // the editor fit for the next attempt.
    EXPECT_EQ(ChangeTo(dir.File(name)), ChangeResult::STOPPED);
    EXPECT_STREQ(ProfilePath(), dir.File("a.ini").c_str());
    EXPECT_EQ(Shown(), dir.File("a.tex"));
    EXPECT_STREQ(VarGetString(kVarSlotPath), dir.File("a.tex").c_str());
  }
}

TEST_F(ChangeProfileTest, AnotherEditorsFilesInTheNewProfileAreLeftAlone) {
  // Profile b is in use by a running editor (a child standing in for its
  // process) and names that editor's virtual file.
  pid_t other = fork();
  ASSERT_GE(other, 0);
  // The child does nothing but exist, so that its process number belongs to a live process. _exit
  // ends it without running the test program's own exit handlers.
  if (other == 0) {
    pause();
    _exit(0);
  }
  std::string image = dir.File("pw0abcde.tmp");
  dir.Write("pw0abcde.tmp", "image");
  // Profile b is loaded by hand, given the other editor's file and marker, and saved again. From
  // there on it looks like a profile in use.
  PaletteDetach();
  ASSERT_TRUE(SetProfilePath(dir.File("b.ini").c_str()));
  ASSERT_TRUE(LoadProfile(false));
  VarSetString(kVarSlotVirtualFile, image.c_str());
  // The marker holds the process number twice, low byte first. Process 0x1234 gives 34 12 00 00 34
  // 12 00 00.
  uint8_t marker[8] = {static_cast<uint8_t>(other),       static_cast<uint8_t>(other >> 8),
                       static_cast<uint8_t>(other >> 16), static_cast<uint8_t>(other >> 24),
                       static_cast<uint8_t>(other),       static_cast<uint8_t>(other >> 8),
                       static_cast<uint8_t>(other >> 16), static_cast<uint8_t>(other >> 24)};
  VarSet(kVarRunMarker, marker, sizeof marker);
  ASSERT_TRUE(SaveProfile());
  VarClear();  // the image is not this run's to delete
  ASSERT_TRUE(SetProfilePath(dir.File("a.ini").c_str()));
  ASSERT_TRUE(LoadProfile(false));
  PaletteDefault();
  ASSERT_TRUE(OpenSlotOrAny(0));

  EXPECT_EQ(ChangeTo(dir.File("b.ini")), ChangeResult::CHANGED);
  // Going back to a is the step that matters: leaving b is when its virtual file could be taken
  // for this run's own and removed.
  EXPECT_EQ(ChangeTo(dir.File("a.ini")), ChangeResult::CHANGED);
  EXPECT_EQ(::access(image.c_str(), F_OK), 0) << "the other editor's image stays";
  // The child is ended after the last check, because the marker has to name a running process
  // during both changes. waitpid then collects it, so no zombie remains.
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

TEST_F(ChangeProfileTest, AnEmptyAnswerChangesNothing) {
  console.Key(KEY_ESC);
  // Leaving the requester has a result of its own, apart from STOPPED, which stands for a profile
  // that was named but could not be read.
  EXPECT_EQ(ChangeProfile(), ChangeResult::NO_NAME);
  EXPECT_STREQ(ProfilePath(), dir.File("a.ini").c_str());
}

}  // namespace
