// Dispatch: menu commands through their hot keys and the open menus, the
// Exit question, Save & Exit, Goto Line, the menu hook's work and the
// periodic save.
#include "shell/dispatch.h"
#include "editor/current_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "help/context.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/help_viewer.h"
#include "shell/menu_bar_draw.h"
#include "shell/menu_tree.h"
#include "shell/periodic_save.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"
#include "ui/palette.h"

namespace {


// Each test queues keys and checks on the scripted console, then calls DispatchNext, which plays
// them. A check queued with Then runs when the keys before it are used up, so it sees the screen
// while a menu or dialog is still open.
class DispatchTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Temporary files go to this test's own folder.
    SetTempDirectory(dir.path().c_str());
  }

  // The buffer shows a file of the temporary folder in slot 0.
  void OpenFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    // The file gets the lines with CR LF and the buffer gets them without line ends, so both agree
    // though nothing is loaded. After a change, the file's bytes tell whether a save took place.
    dir.Write(name, text);
    SetLines(lines);
    BufferFormat = 0;
    ASSERT_TRUE(SetBufferName(dir.File(name).c_str()));
    VarSetString(kVarSlotPath, dir.File(name).c_str());
  }

  // Changes line 0 as one command would.
  void ChangeLine(const char* text) {
    // The begin and end calls make the change one undo step, which the undo and redo test takes
    // back with a single key.
    UndoBeginCommand(View.cursorColumn);
    ASSERT_TRUE(PutLine(TextOf(text).c_str(), 0, 250));
    UndoEndCommand();
    // PutLine changes the stored line; loading it again brings LineBuffer, the copy being edited,
    // in step with it.
    LoadCurrentLine();
  }

  // The bottom row comes with its trailing blanks, so callers compare a prefix, search in it or
  // add the padding themselves.
  std::string MessageLine() const { return console.Text(console.Rows() - 1); }

  TempDir dir;
};

TEST_F(DispatchTest, ExitAsksOnlyWhenTheBufferHasChanges) {
  // The last key of an asking case is the answer; the keys before it give the command. A result of
  // 0 leaves the program, 1 keeps it running.
  struct Case {
    const char* name;
    uint16_t flags;
    std::vector<KeyCode> keys;  // the command, then the answer
    int result;
    bool asks;
  };
  const KeyCode no = BiosKeyForChar('n');
  const Case cases[] = {
      {"unchanged: Alt+F4 leaves at once", 0, {KEY_ALT_F4}, 0, false},
      {"modified: Yes leaves", BUF_MODIFIED, {KEY_ALT_F4, BiosKeyForChar('y')}, 0, true},
      {"modified: No keeps the editor", BUF_MODIFIED, {KEY_ALT_F4, no}, 1, true},
      {"modified: Return is No", BUF_MODIFIED, {KEY_ALT_F4, KEY_RETURN}, 1, true},
      {"modified: Esc keeps it too", BUF_MODIFIED, {KEY_ALT_F4, KEY_ESC}, 1, true},
      {"a dirty line counts as a change", BUF_LINE_DIRTY, {KEY_ALT_F4, no}, 1, true},
      {"E&xit from the open menu",
       BUF_MODIFIED,
       {BiosAltKey('f'), BiosKeyForChar('x'), no},
       1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned rather than added, so that no flag of the case before stays set.
    BufferFlags = c.flags;
    bool asked = false;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      // The check is queued just before the answer, when the question is on the screen. For Alt+F,
      // x, n it stands between x and n.
      if (i + 1 == c.keys.size() && c.asks) {
        console.Then([&] {
          asked = ScreenShows("Discard the changes to") && ScreenShows("Warning");
          EXPECT_EQ(CurrentHelpContext(), HELP_MODIFIED);
          EXPECT_TRUE(ui.RowHas(Palette::MenuDisable, 0, 0, 63)) << "the bar is inactive";
        });
      }
      console.Key(c.keys[i]);
    }
    EXPECT_EQ(DispatchNext(), c.result);
    EXPECT_EQ(asked, c.asks);
    // An empty script shows that the answer was used and that the command did not return before
    // reading it.
    EXPECT_TRUE(console.ScriptEmpty());
    if (c.result) {
      EXPECT_TRUE(ui.RowHas(Palette::Menu, 3, 0, 3)) << "the bar is active again";
    }
  }
}

TEST_F(DispatchTest, SaveAndExitSavesAndLeaves) {
  OpenFile("a.tex", {"one", "two"});
  ChangeLine("ONE");
  // No answer is queued: a named file that can be written is saved without a question.
  console.Key(KEY_SHIFT_F4);
  EXPECT_EQ(DispatchNext(), 0);
  EXPECT_EQ(dir.Read("a.tex"), "ONE\r\ntwo\r\n");
  EXPECT_FALSE(BufferFlags & BUF_MODIFIED);
}

// Root may write any file, so the save runs in a child that gives up root.
TEST_F(DispatchTest, SaveAndExitOnAReadOnlyFileAsksAndReturnKeepsTheEdits) {
  OpenFile("locked.tex", {"one", "two"});
  ChangeLine("ONE");
  ASSERT_EQ(chmod(dir.File("locked.tex").c_str(), 0444), 0);
  // The child no longer owns the folder once it has given up root, so others need permission to
  // enter it. The mode goes back to 0700 after the run.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  int failed = RunUnprivileged([&] {
    bool refused = false, asked = false;
    // The first Return closes the read-only message, the second answers the exit question that
    // follows it.
    console.Key(KEY_SHIFT_F4).Then([&] { refused = ScreenShows("is read-only."); }).Key(KEY_RETURN);
    console.Then([&] { asked = ScreenShows("Do you really want to exit?"); });
    // Return takes No, the default: the edits stay.
    console.Key(KEY_RETURN);
    // A failed expectation recorded in the child would not reach the parent's test result, so the
    // exit code carries the number of the first check that failed, and 0 means that all held.
    if (DispatchNext() != 1) _exit(1);
    if (!refused) _exit(2);
    if (!asked) _exit(3);
    if (!(BufferFlags & BUF_MODIFIED)) _exit(4);
    return 0;
  });
  chmod(dir.path().c_str(), 0700);
  // Tested before the expectation, so that a system where root cannot be given up skips the test
  // instead of failing it.
  if (failed == kCannotDropRoot) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(failed, 0) << "check number " << failed << " failed";
  EXPECT_EQ(dir.Read("locked.tex"), "one\r\ntwo\r\n") << "the file is untouched";
}

TEST_F(DispatchTest, GotoLineMovesTheCursorToTheLineTyped) {
  struct Case {
    const char* name;
    std::vector<KeyCode> open;  // how the dialog is reached
    std::string typed;
    KeyCode end;
    int line;
  };
  // Down from Search passes Query, Continue, Cut and Copy; Paste is
  // disabled while the clipboard is empty.
  std::vector<KeyCode> menu = {BiosAltKey('e')};
  // The first four Downs reach Query, Continue, Cut and Copy. The fifth skips the disabled Paste
  // and lands on Goto Line, so the count depends on the order of the menu and on the empty
  // clipboard.
  for (int i = 0; i < 5; ++i) menu.push_back(KEY_DOWN);
  menu.push_back(KEY_RETURN);
  const KeyCode ctrlG = BiosCtrlLetter('g');
  // Lines are typed counted from 1, as the status line and TeX count them:
  // TeX's l.42 is the buffer's line 41.
  const Case cases[] = {
      {"through the Edit menu", menu, "42", KEY_RETURN, 41},
      {"through Ctrl+G", {ctrlG}, "42", KEY_RETURN, 41},
      {"line 1", {ctrlG}, "1", KEY_RETURN, 0},
      {"line 0 is the first line", {ctrlG}, "0", KEY_RETURN, 0},
      {"past the end: the last line", {ctrlG}, "500", KEY_RETURN, 99},
      {"a negative line changes nothing", {ctrlG}, "-5", KEY_RETURN, 7},
      {"Esc changes nothing", {ctrlG}, "42", KEY_ESC, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNumberedLines(100);
    ASSERT_TRUE(GotoPosition(0, 0, 3, 7));
    for (KeyCode k : c.open) console.Key(k);
    console.Then([&] {
      EXPECT_TRUE(ScreenShows("Goto Line"));
      EXPECT_TRUE(ScreenShows("Goto line:"));
      // The window is centred: the field's cells start at (26, 11).
      EXPECT_EQ(ui.Text(11, 26, 12), "8" + std::string(11, ' ')) << "preset with the cursor's line";
      EXPECT_EQ(CurrentHelpContext(), HELP_GOTO);
      EXPECT_TRUE(ui.RowHas(Palette::MenuDisable, 0, 0, 63));
    });
    console.Keys(c.typed).Key(c.end);
    EXPECT_EQ(DispatchNext(), 1);
    EXPECT_EQ(View.cursorLine, c.line);
    EXPECT_EQ(View.cursorColumn, 3) << "the column is kept";
    char shown[32];
    std::snprintf(shown, sizeof shown, "cursor=(004,%05d)", c.line + 1);
    EXPECT_NE(MessageLine().find(shown), std::string::npos) << MessageLine();
    EXPECT_FALSE(ScreenShows("Goto Line"));
    EXPECT_TRUE(ui.RowHas(Palette::Menu, 3, 0, 3));
  }
}

TEST_F(DispatchTest, GotoLineReachesLine250000) {
  // Checked first, so that a reserve of 16 MiB or less is reported here and not as a failure while
  // the 300000 lines are made.
  ASSERT_GT(ArenaReserve(), 16u << 20);
  SetNumberedLines(300000);
  ASSERT_TRUE(GotoPosition(0, 0, 3, 7));
  console.Key(BiosCtrlLetter('g')).Keys("250001").Key(KEY_RETURN);
  EXPECT_EQ(DispatchNext(), 1);
  // The line is beyond 16 bits: a number cut to 16 bits would give 250000 - 3 * 65536 = 53392. The
  // text of the line is compared too, since the cursor alone would not show that the right line
  // was loaded.
  EXPECT_EQ(View.cursorLine, 250000u);
  EXPECT_EQ(TextBytes(LineBuffer), "line 250000");
  // Together the two checks put the cursor's line inside the window: topLine <= 250000 < topLine +
  // textRows.
  EXPECT_LE(View.topLine, 250000u);
  EXPECT_GT(View.topLine + View.textRows, 250000u);
  EXPECT_NE(MessageLine().find("cursor=(004,250001) length=300000"), std::string::npos)
      << MessageLine();
  // The dialog offers the cursor's line the next time.
  console.Key(BiosCtrlLetter('g')).Then([&] { EXPECT_TRUE(ScreenShows("250001")); }).Key(KEY_ESC);
  EXPECT_EQ(DispatchNext(), 1);
}

TEST_F(DispatchTest, AHighlightedItemShowsItsStatusTextAndHelpTopic) {
  console.Key(BiosAltKey('e')).Then([&] {
    // The hint's 15 characters and 65 blanks fill all 80 columns, so nothing of the status text
    // before it may remain.
    EXPECT_EQ(MessageLine(), "Search a string" + std::string(65, ' '));
    EXPECT_EQ(ui.Attribute(0, console.Rows() - 1), UiScreen::Attr(Palette::Status));
    EXPECT_EQ(CurrentHelpContext(), HELP_SEARCH);
  });
  // Moving the highlight must change both the hint and the help topic while the menu stays open.
  console.Key(KEY_UP).Then([&] {
    EXPECT_EQ(MessageLine().substr(0, 21), "Complete the label, c");
    EXPECT_EQ(CurrentHelpContext(), HELP_COMPLETION);
  });
  console.Key(KEY_ESC);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(CurrentHelpContext(), -1) << "forgotten once the menus are left";
}

TEST_F(DispatchTest, LeavingTheMenusBringsTheStatusTextBack) {
  SetNumberedLines(10);
  // The status line shows this name. With the cursor at the start of ten lines, the text expected
  // after Esc is 43 characters long.
  SetBufferPseudoName("<untitled>");
  console.Key(BiosAltKey('e')).Then([&] {
    EXPECT_EQ(MessageLine().substr(0, 15), "Search a string");
  });
  console.Key(KEY_ESC);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(MessageLine().substr(0, 43), " <untitled> cursor=(001,00001) length=00010");
}

TEST_F(DispatchTest, EventsTheMenusDoNotTakeGoToTheEditor) {
  SetNumberedLines(10);
  console.Key(KEY_DOWN);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(View.cursorLine, 1);
}

TEST_F(DispatchTest, SetMarkAndGotoMarkThroughTheirHotKeys) {
  SetNumberedLines(50);
  ASSERT_TRUE(GotoPosition(0, 0, 4, 30));
  console.Key(BiosAltKey('a'));
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(View.markLine, 30);
  EXPECT_EQ(View.markColumn, 4);
  EXPECT_TRUE(BufferFlags & BUF_MARK_ACTIVE);
  // The cursor leaves the mark in both line and column, so that Ctrl+R has to restore both.
  ASSERT_TRUE(GotoPosition(0, 0, 0, 2));
  console.Key(BiosCtrlLetter('r'));
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(View.cursorLine, 30);
  EXPECT_EQ(View.cursorColumn, 4);
}

TEST_F(DispatchTest, ItemsAreDisabledAsTheirMenuOpens) {
  struct Case {
    const char* name;
    // A plain function pointer: the setups capture nothing and work on the editor's global state.
    void (*setup)();
    KeyCode title;
    std::vector<std::pair<int, bool>> rows;  // row, disabled
  };
  const Case cases[] = {
      {"nothing to undo or redo, an empty clipboard",
       [] {},
       BiosAltKey('e'),
       {{EDIT_UNDO, true}, {EDIT_REDO, true}, {EDIT_PASTE, true}, {EDIT_CUT, false}}},
      {"a character in the clipboard",
       [] {
         // With the mark at column 0 and the cursor at column 1, the region copied is the single
         // character a. The case that needs an empty clipboard comes before this one.
         BufferFlags |= BUF_MARK_ACTIVE;
         View.cursorColumn = 1;
         Copy(0, 1);
       },
       BiosAltKey('e'),
       {{EDIT_PASTE, false}}},
      {"a change to undo",
       [] {
         UndoBeginCommand(View.cursorColumn);
         PutLine(TextOf("x").c_str(), 0, 1);
         UndoEndCommand();
       },
       BiosAltKey('e'),
       {{EDIT_UNDO, false}, {EDIT_REDO, true}}},
      {"one file slot",
       [] { VarSetString(kVarSlotPath, "/a.tex"); },
       BiosAltKey('f'),
       {{FILE_LAST, true}, {FILE_PREVIOUS, true}, {FILE_NEXT, true}, {FILE_SAVE, false}}},
      {"two file slots",
       [] {
         VarSetString(kVarSlotPath, "/a.tex");
         // Slot 7 leaves a gap after slot 0: the items must count the slots in use, not look only
         // at the next one.
         VarSetString(kVarSlotPath + 7, "/b.tex");
       },
       BiosAltKey('f'),
       {{FILE_LAST, false}, {FILE_PREVIOUS, false}, {FILE_NEXT, false}}},
      {"a pseudo file",
       [] { BufferFlags |= BUF_PSEUDO_FILE; },
       BiosAltKey('u'),
       {{UTIL_TEX, true},
        {UTIL_PREVIEW, true},
        {UTIL_PRINT, false},
        {UTIL_POSTSCRIPT, false},
        {UTIL_VIEW_ERRORS, true},
        {UTIL_ERROR_LOG, true}}},
      {"a file",
       [] { BufferFlags &= ~BUF_PSEUDO_FILE; },
       BiosAltKey('u'),
       {{UTIL_TEX, false}, {UTIL_VIEW_ERRORS, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLines({"a"});
    // Clears the 20 slot paths, since the file slot cases would otherwise leave theirs to the
    // cases after them.
    for (int s = 0; s < 20; ++s) VarSet(kVarSlotPath + s, nullptr, 0);
    c.setup();
    int title = c.title == BiosAltKey('e')   ? MENU_EDIT
                : c.title == BiosAltKey('f') ? MENU_FILE
                                             : MENU_UTILITIES;
    // The flags are set as the menu opens, so they are read while it is open, before Esc closes
    // it.
    console.Key(c.title).Then([&] {
      for (auto [row, disabled] : c.rows) {
        MenuItem* item = MenuItemAt(title, row);
        SCOPED_TRACE(item->text);
        EXPECT_EQ((item->flags & MI_DISABLED) != 0, disabled);
        int x = MenuTitleAt(title)->barStart + 1;
        // The flag alone does not prove what is drawn, so the colour of a cell within the item's
        // row is compared too. The bar takes screen row 0, hence 1 + row.
        bool dim = ui.Attribute(x + 2, 1 + row) == UiScreen::Attr(Palette::MenuDisable);
        EXPECT_EQ(dim, disabled) << "drawn dimmed";
      }
    });
    console.Key(KEY_ESC);
    EXPECT_EQ(DispatchNext(), 1);
  }
}

TEST_F(DispatchTest, UndoAndRedoThroughTheirHotKeys) {
  SetLines({"old"});
  ChangeLine("new");
  console.Key(KEY_CTRL_BACKSPACE);
  EXPECT_EQ(DispatchNext(), 1);
  TextLine text;
  // Reads the stored line and not LineBuffer, so the test sees what undo did to the text itself.
  GetLine(0, &text);
  EXPECT_EQ(TextBytes(text), "old");
  console.Key(BiosCtrlLetter('o'));
  EXPECT_EQ(DispatchNext(), 1);
  GetLine(0, &text);
  EXPECT_EQ(TextBytes(text), "new");
}

TEST_F(DispatchTest, InsTogglesOverwriteWhileShiftInsAndThePasteItemPaste) {
  SetLines({"abc"});
  BufferFlags |= BUF_MARK_ACTIVE;  // the mark at column 0
  // The region runs from column 0 up to, but not including, column 2, which makes it "ab".
  View.cursorColumn = 2;
  console.Key(KEY_PAD_PLUS);  // Cop&y: "ab"
  EXPECT_EQ(DispatchNext(), 1);
  ASSERT_FALSE(Clipboard.flags & CLIP_EMPTY);

  const uint8_t on = UiScreen::Attr(Palette::Flag), off = UiScreen::Attr(Palette::FlagDisable);
  console.Key(KEY_INS);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_TRUE(BufferFlags & BUF_OVERWRITE);
  EXPECT_EQ(ui.Attribute(67, 0), on) << "the O indicator";
  console.Key(KEY_INS);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_FALSE(BufferFlags & BUF_OVERWRITE);
  EXPECT_EQ(ui.Attribute(67, 0), off);
  EXPECT_EQ(TextBytes(LineBuffer), "abc") << "Ins alone pastes nothing";

  // The key code is the one that toggled overwriting above; only the Shift state makes it a paste.
  // "ab" goes in at column 2 of "abc", giving "ab" + "ab" + "c".
  console.Key(KEY_INS, SHIFT_LEFT);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(TextBytes(LineBuffer), "ababc");
  EXPECT_EQ(View.cursorColumn, 2) << "the cursor stays before the text";
  // The menu item has to paste without looking at the Shift state. The cursor is still at column
  // 2, so the second "ab" makes "abababc", and the overwrite flag must stay off.
  console.Key(BiosAltKey('e')).Keys("p");  // &Paste from the open menu, no Shift
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(TextBytes(LineBuffer), "abababc");
  EXPECT_FALSE(BufferFlags & BUF_OVERWRITE);
}

TEST_F(DispatchTest, NextPreviousAndLastSwitchFilesKeepingTheView) {
  dir.Write("a.tex", "a0\r\na1\r\na2\r\n");
  dir.Write("b.tex", "b0\r\nb1\r\n");
  VarSetString(kVarSlotPath, dir.File("a.tex").c_str());
  // Slots 1 and 2 stay empty, so Next and Previous have to pass over them.
  VarSetString(kVarSlotPath + 3, dir.File("b.tex").c_str());
  ASSERT_TRUE(ActivateSlot(0));
  ASSERT_TRUE(GotoPosition(0, 0, 1, 2));
  // Each step starts from the file the step before left shown. The two F2 steps go to b.tex and
  // back, as Last returns to the file shown before.
  const std::pair<KeyCode, const char*> steps[] = {
      {BiosFunctionKey(2, SHIFT_ALT), "b.tex"},   // &Next
      {BiosFunctionKey(2, SHIFT_CTRL), "a.tex"},  // &Previous
      {KEY_F2, "b.tex"},                          // &Last
      {KEY_F2, "a.tex"},
  };
  for (auto [key, shown] : steps) {
    SCOPED_TRACE(shown);
    console.Key(key);
    EXPECT_EQ(DispatchNext(), 1);
    EXPECT_EQ(BufferFullName(), dir.File(shown));
  }
  EXPECT_EQ(View.cursorLine, 2) << "a.tex comes back with its cursor";
  EXPECT_EQ(View.cursorColumn, 1);
}

TEST_F(DispatchTest, LastTopicOpensTheHelpViewer) {
  SetLines({"a"});
  // No database here: the viewer reports the file it could not read.
  HelpViewerInstall("/nonexistent/pw.hlp", HelpMarkHooks{nullptr, nullptr});
  console.Key(BiosAltKey('h')).Keys("l").Then([&] { EXPECT_TRUE(ScreenShows("System Error")); });
  console.Key(KEY_ESC);
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_TRUE(console.ScriptEmpty());
  // Takes the help hook out again, so that it does not stay installed for tests that run later in
  // the same process.
  ShowHelpInstall(nullptr);
}

TEST_F(DispatchTest, ViewOutputShowsPageZeroUntilTheNextEvent) {
  // Page 1 is shown first; otherwise finding page 0 in the check below would prove nothing.
  ScreenSelectPage(1);
  ScreenShowPage(1);
  DrawMenuBar(true);
  console.Key(BiosAltKey('m')).Keys("v").Then([&] { EXPECT_EQ(console.shownPage, 0); });
  console.Keys("q");
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_EQ(ScreenShownPage(), 1);
  EXPECT_TRUE(console.ScriptEmpty()) << "the key that ended it is used up";
}

class PeriodicSaveTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    // The time of the last save outlives a test, so each one starts the count afresh.
    PeriodicSaveReset();
  }
  // Dispatches a key that changes nothing at the given tick; true when the
  // file was saved then.
  bool SavedAt(uint32_t tick) {
    // The buffer is marked modified before each event, so a cleared flag afterwards means a save.
    // The caller sets BUF_AUTO_SAVE first; without it a save that is due asks a question, and no
    // answer is queued here.
    BufferFlags |= BUF_MODIFIED;
    console.SetTicks(tick);
    console.Key(KEY_RIGHT);
    EXPECT_EQ(DispatchNext(), 1);
    return !(BufferFlags & BUF_MODIFIED);
  }
};

TEST_F(PeriodicSaveTest, SavesEveryIntervalWhileTheIntervalIsSet) {
  OpenFile("a.tex", {"one"});
  BufferFlags |= BUF_AUTO_SAVE;
  EXPECT_FALSE(SavedAt(10)) << "no interval: never";
  VarSetLong(kVarPeriodicSave, 100);
  // The save at 20 makes the next one due at 20 + 100 = 120, so 119 is too early. The save at 120
  // moves it on to 220, so 200 is too early as well.
  EXPECT_TRUE(SavedAt(20)) << "the first event finds the time reached";
  EXPECT_FALSE(SavedAt(119));
  EXPECT_TRUE(SavedAt(120));
  EXPECT_FALSE(SavedAt(200));
  EXPECT_TRUE(SavedAt(220));
  // Removing the variable turns the saving off, even at tick 1000, long after 320, when the next
  // save would have been due.
  VarSet(kVarPeriodicSave, nullptr, 0);
  EXPECT_FALSE(SavedAt(1000));
}

TEST_F(PeriodicSaveTest, TheKeyTypedWhenTheQuestionComesIsNotLost) {
  OpenFile("a.tex", {"one"});
  // BUF_AUTO_SAVE is not set here, so the save that is due asks first. The x is already typed by
  // then and must still reach the text after n answers the question; n also leaves the file as it
  // was.
  BufferFlags |= BUF_MODIFIED;
  VarSetLong(kVarPeriodicSave, 100);
  console.SetTicks(20);
  bool asked = false;
  console.Keys("x").Then([&] { asked = ScreenShows("Buffer has been modified"); }).Keys("n");
  EXPECT_EQ(DispatchNext(), 1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(TextBytes(LineBuffer), "xone") << "the x went into the text";
  EXPECT_EQ(dir.Read("a.tex"), "one\r\n");
}

TEST_F(PeriodicSaveTest, AnIntervalOutOfRangeNeverAsks) {
  OpenFile("a.tex", {"one"});
  // As an unsigned 32-bit value, -5460 becomes 4294961836. Neither reading may count as an
  // interval that has run out.
  VarSetLong(kVarPeriodicSave, static_cast<uint32_t>(-5 * 1092));
  for (uint32_t tick : {20u, 30u, 40u}) {
    BufferFlags |= BUF_MODIFIED;
    console.SetTicks(tick);
    console.Key(KEY_RIGHT);
    EXPECT_EQ(DispatchNext(), 1);
    // The Right key is the whole script and no answer is queued for a question.
    EXPECT_TRUE(console.ScriptEmpty()) << "no question";
  }
}

TEST_F(PeriodicSaveTest, TheIntervalGoesOnAcrossMidnight) {
  OpenFile("a.tex", {"one"});
  BufferFlags |= BUF_AUTO_SAVE;
  VarSetLong(kVarPeriodicSave, 100);
  // The save is next due at 1572990 + 100 = 1573090, but the tick count starts again at midnight.
  // Compared with that number alone, tick 70 would look too early. Of the 60 ticks left at
  // 1573030, the wait from tick 10 to tick 70 covers all, so the save must have come by then.
  EXPECT_TRUE(SavedAt(1572990));
  EXPECT_FALSE(SavedAt(1573030)) << "60 ticks remain";
  EXPECT_FALSE(SavedAt(10)) << "the count started again";
  EXPECT_TRUE(SavedAt(70));
}

}  // namespace
