/*
 * Checks message boxes through what they draw, what they answer and what they leave behind. The
 * box functions block until answered, so each test queues its keys and Then callbacks first and
 * compares screen, settings and help context afterwards. CheckBox recomputes the expected layout
 * from a BoxCase while the box is up. Other tests make the next heap allocation fail, close the
 * screen or remove the console, and expect an answer without any key being read or, where the box
 * can do without the heap, a box that still works.
 */
#include "ui/msgbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/heap.h"
#include "help/context.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "tests/support/ui_screen.h"
#include "ui/out_of_core.h"
#include "ui/palette.h"

namespace {

// x counts from the left edge of the box, frame included; width includes the button's own frame.
struct ButtonAt {
  int x, width;
  const char* shown;  // the label as it appears
  int hot;            // offset of the hot letter in shown, -1: none
};

struct BoxCase {
  const char* name;
  uint16_t style;
  int topic;
  const char* title;
  const char* text;
  int width, height;
  std::vector<ButtonAt> buttons;
};

// Checks a box of the given size, centred on an 80 x 25 screen.
void CheckBox(const UiScreen& ui, const BoxCase& c) {
  // Both divisions round down, so an odd spare column or row goes to the right or the bottom: a
  // box 31 wide and 9 high starts at (24, 8).
  int px = (80 - c.width) / 2, py = (25 - c.height) / 2;
  EXPECT_EQ(ui.Char(px, py), 0xDA);
  EXPECT_EQ(ui.Char(px + c.width - 1, py + c.height - 1), 0xD9);
  EXPECT_EQ(ui.Attribute(px + 1, py + 1), UiScreen::Attr(Palette::ErrorWindow));
  EXPECT_EQ(ui.Attribute(px + c.width, py + 1), UiScreen::Attr(Palette::Shadow));
  // The title, centred on the top row.
  int titleLength = static_cast<int>(std::string(c.title).size());
  EXPECT_EQ(ui.Text(py, px + (c.width - titleLength) / 2, titleLength), c.title);
  // Each line centred from row 2, empty lines included.
  std::string text = c.text;
  int row = 0;
  for (size_t start = 0;; ++row) {
    size_t end = text.find('\n', start);
    // On the last line end is npos and is passed on as the length, which takes the rest. Two line
    // breaks in a row give length 0, hence an empty line.
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    // The frame columns are not part of the row read. For "Out of memory" in a width of 18 the pad
    // is (18 - 13 - 2) / 2 = 1, and the remaining two blanks go to the right.
    int pad = (c.width - static_cast<int>(line.size()) - 2) / 2;
    std::string expected = std::string(pad, ' ') + line;
    expected += std::string(c.width - 2 - expected.size(), ' ');
    EXPECT_EQ(ui.Text(py + 2 + row, px + 1, c.width - 2), expected) << "line " << row;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The break above skips the increment, so row is still the index of the last line, and this is
  // the blank row between text and buttons.
  EXPECT_EQ(ui.Text(py + 3 + row, px + 1, c.width - 2), std::string(c.width - 2, ' '));
  // The buttons take three rows just above the bottom frame. With one line of text that is py + 4
  // to py + 6 in a box 8 high.
  int by = py + c.height - 4;
  for (size_t i = 0; i < c.buttons.size(); ++i) {
    const ButtonAt& b = c.buttons[i];
    SCOPED_TRACE(b.shown);
    // The first button is the default and has the focus: a double frame.
    EXPECT_EQ(ui.Char(px + b.x, by), i == 0 ? 0xC9 : 0xDA);
    EXPECT_EQ(ui.Char(px + b.x + b.width - 1, by + 2), i == 0 ? 0xBC : 0xD9);
    EXPECT_EQ(ui.Attribute(px + b.x, by), UiScreen::Attr(Palette::ErrorGadget));
    int n = static_cast<int>(std::string(b.shown).size());
    EXPECT_EQ(ui.Text(by + 1, px + b.x + 2, n), b.shown);
    for (int k = 0; k < n; ++k) {
      int element = k == b.hot ? Palette::ErrorGadgetHot : Palette::ErrorGadget;
      EXPECT_EQ(ui.Attribute(px + b.x + 2 + k, by + 1), UiScreen::Attr(element)) << k;
    }
  }
}

TEST(MessageBox, GeometryButtonsAndTheSpreadOfSpareColumns) {
  // Cases with topic 0 have no Help button. In the three-button case the buttons take 7 + 6 + 10 =
  // 23 of the 32 columns inside the frame; the 9 left over are split 5 and 4, which puts the
  // buttons at 1, 13 and 23.
  const BoxCase cases[] = {
      {"ErrorBox Out of memory",
       MSG_OK | MSG_BEEP,
       HELP_PUTLINE,
       "Error",
       "Out of memory",
       18,
       8,
       {{1, 6, "OK", -1}, {9, 8, "Help", 0}}},
      {"Yes/No warning",
       MSG_YES | MSG_NO,
       HELP_MODIFIED,
       "Warning",
       "Buffer has been modified!\nDo you really want to exit?",
       31,
       9,
       {{1, 7, "Yes", -1}, {14, 6, "No", 0}, {22, 8, "Help", 0}}},
      {"Retry and Cancel",
       MSG_RETRY | MSG_CANCEL,
       0,
       "DOS Error",
       "Drive Not Ready",
       22,
       8,
       {{1, 9, "Retry", -1}, {11, 10, "Cancel ", -1}}},
      {"an empty line takes a row",
       MSG_OK,
       0,
       "Message",
       "First line\n\nThird line",
       14,
       10,
       {{1, 6, "OK", -1}}},
      {"the title is wider than the text",
       MSG_OK,
       0,
       "A title wider than the text",
       "Short",
       31,
       8,
       {{1, 6, "OK", -1}}},
      {"three buttons share the spare columns, leftmost gap first",
       MSG_YES | MSG_NO | MSG_CANCEL,
       0,
       "Question",
       "Thirty characters of question.",
       34,
       8,
       {{1, 7, "Yes", -1}, {13, 6, "No", 0}, {23, 10, "Cancel ", -1}}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiScreen ui;
    // A distinct background is needed for the snapshots: on a blank screen a box that failed to
    // restore a cell could go unnoticed.
    ui.FillPattern();
    std::vector<ScreenCell> before = ui.Snapshot();
    ui.console.Then([&] { CheckBox(ui, c); }).Key(KEY_ESC);
    // Esc answers MSG_CANCEL even for boxes without a Cancel button. The text goes through "%s"
    // because the parameter is a format.
    EXPECT_EQ(MessageBoxF(c.style, c.topic, c.title, "%s", c.text), MSG_CANCEL);
    EXPECT_EQ(ui.Snapshot(), before);
  }
}

TEST(ErrorBox, BeepsOnceAndAnswersOkToEnterAndCancelToEsc) {
  UiScreen ui;
  Toolkit.beepFrequency = 780;
  Toolkit.beepDuration = 1;
  // Copied after the beep values are set, so that the comparison below covers just what the box
  // itself changes, such as the window colour.
  ToolkitSettings before = Toolkit;
  PushHelpContext(HELP_SETTINGS);
  ui.console.Then([&] {
    EXPECT_EQ(CurrentHelpContext(), HELP_PUTLINE);
    EXPECT_EQ(Toolkit.windowColour, Palette::ErrorWindow);
  });
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(ErrorBox(HELP_PUTLINE, "Out of %s", "memory"), MSG_OK);
  EXPECT_EQ(ui.console.bells, 1);
  EXPECT_EQ(CurrentHelpContext(), HELP_SETTINGS);
  EXPECT_EQ(std::memcmp(&Toolkit, &before, sizeof before), 0) << "the settings block is back";
  ui.console.Key(KEY_ESC);
  EXPECT_EQ(ErrorBox(HELP_PUTLINE, "Out of memory"), MSG_CANCEL);
  EXPECT_EQ(ui.console.bells, 2);
}

// Counts the help shown through the seam.
std::vector<int> helpShown;
void RecordHelp(int topic) {
  helpShown.push_back(topic);
}

TEST(MessageBox, NoIsReachedByItsLetterAndHelpKeepsTheBoxOpen) {
  struct Case {
    std::vector<KeyCode> keys;
    uint16_t result;
    int helps;
  };
  const Case cases[] = {
      {{BiosAltKey('n')}, MSG_NO, 0},
      {{BiosKeyForChar('n')}, MSG_NO, 0},
      {{KEY_TAB, KEY_RETURN}, MSG_NO, 0},
      {{KEY_RETURN}, MSG_YES, 0},
      {{BiosKeyForChar('y'), KEY_RETURN}, MSG_YES, 0},  // the default button has no hot letter
      {{BiosAltKey('h'), BiosAltKey('h'), KEY_RETURN}, MSG_YES, 2},
  };
  for (const Case& c : cases) {
    UiScreen ui;
    helpShown.clear();
    ShowHelpInstall(RecordHelp);
    // Queues all keys but the last, so that the callback runs while the box must still be open.
    // The final key is then the one that closes it.
    for (size_t i = 0; i + 1 < c.keys.size(); ++i) ui.console.Key(c.keys[i]);
    // The box is 31 by 9 and starts at (24, 8). Its button label row is 8 + 9 - 4 + 1 = 14, and
    // the Yes label begins at 24 + 1 + 2 = 27.
    ui.console.Then([&] { EXPECT_EQ(ui.Text(14, 27, 3), "Yes") << "the box is still there"; });
    ui.console.Key(c.keys.back());
    uint16_t result = MessageBoxF(MSG_YES | MSG_NO, HELP_MODIFIED, "Warning",
                                  "Buffer has been modified!\nDo you really want to exit?");
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(static_cast<int>(helpShown.size()), c.helps);
    for (int topic : helpShown) EXPECT_EQ(topic, HELP_MODIFIED);
  }
}

TEST(MessageBox, WithoutHeapOnlyTheStackSavedBoxAppears) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  // Makes the next allocation fail. No key is queued, so the box has to give up by itself instead
  // of waiting.
  MemInjectFailure(0);
  EXPECT_EQ(MessageBoxF(MSG_OK, 0, "Error", "No room"), MSG_CANCEL);
  EXPECT_EQ(ui.Snapshot(), before) << "nothing drawn";

  MemInjectFailure(0);  // the help context cannot be pushed either
  // The text is 7 long and the box 11 wide, so it starts at (34, 8); the line is two rows down and
  // two columns in, at (36, 10).
  ui.console.Then([&] { EXPECT_EQ(ui.Text(10, 36, 7), "No room"); }).Key(KEY_RETURN);
  EXPECT_EQ(MessageBoxF(MSG_OK | MSG_STACKSAVE, 0, "Error", "No room"), MSG_OK);
  EXPECT_EQ(ui.Snapshot(), before);
  EXPECT_EQ(CurrentHelpContext(), -1);
}

TEST(MessageBox, WithNoScreenOrNoConsoleItAnswersCancelAtOnce) {
  {
    // The inner scope ends the UiScreen before the console is removed below, so the two conditions
    // are tested apart.
    UiScreen ui;
    ScreenClose();
    EXPECT_EQ(ErrorBox(HELP_PUTLINE, "Out of memory"), MSG_CANCEL);
    EXPECT_EQ(DosErrorBox(5, "/etc/pw.ini"), MSG_CANCEL);
  }
  ConsoleInstall(nullptr);
  EXPECT_EQ(MessageBoxF(MSG_YES | MSG_NO, 0, "Warning", "Really?"), MSG_CANCEL);
}

TEST(DosErrorBox, ShowsTheTableTextTheCutNameAndTheTablesButtons) {
  std::string longName = "/home/user/" + std::string(80, 'd') + "/paper.tex";
  // The name keeps its first three characters and its last 67, with three dots between: 73, or 75
  // with the quotes. Adding 4 gives a box 79 wide, which still fits 80 columns.
  std::string shown = "'/ho..." + longName.substr(longName.size() - 67) + "'";
  ASSERT_EQ(shown.size(), 75u);
  struct Case {
    int code;
    const char* name;
    std::string line1, line2;
    KeyCode key;
    uint16_t result;
  };
  // Code 2 without a name gives one line, and so does code 0, where the name is part of the text.
  // Code 200 falls back to a general text with the name below it.
  const Case cases[] = {
      {21, longName.c_str(), "Drive Not Ready", shown, KEY_RETURN, MSG_RETRY},
      {21, longName.c_str(), "Drive Not Ready", shown, KEY_ESC, MSG_CANCEL},
      {2, nullptr, "File Not Found", "", KEY_RETURN, MSG_OK},
      {0, "x.tex", "File 'x.tex'", "", KEY_RETURN, MSG_OK},
      {200, "a", "Internal Error", "'a'", KEY_RETURN, MSG_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    UiScreen ui;
    ui.console.Then([&] {
      int lines = c.line2.empty() ? 1 : 2;
      int width = static_cast<int>(std::max(c.line1.size(), c.line2.size())) + 4;
      // The Retry and Cancel buttons need 22 columns whatever the text. In this table a result
      // other than MSG_OK marks the cases that have them.
      if (width < 22 && c.result != MSG_OK) width = 22;
      if (width < 16) width = 16;  // "System Error" + 4
      int px = (80 - width) / 2, py = (25 - lines - 7) / 2;
      EXPECT_EQ(ui.Text(py, px + (width - 12) / 2, 12), "System Error");
      std::string row1 = ui.Text(py + 2, px + 1, width - 2);
      EXPECT_NE(row1.find(c.line1), std::string::npos) << row1;
      if (lines == 2) {
        EXPECT_NE(ui.Text(py + 3, px + 1, width - 2).find(c.line2), std::string::npos);
      }
    });
    ui.console.Key(c.key);
    MemInjectFailure(0);  // the box takes nothing from the heap for its screen area
    EXPECT_EQ(DosErrorBox(c.code, c.name), c.result);
  }
}

TEST(OutOfCore, TheHeapsFailureShowsNotEnoughCoreOnceAndReturnsNull) {
  UiScreen ui;
  ToolkitInit(0);
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(10, 32, 15), "Not enough core");
    EXPECT_EQ(CurrentHelpContext(), HELP_DEFAULT);
    // Another failure while the box is up does not raise a second box (it
    // would wait for a key of its own and stall the script).
    MemInjectFailure(0);
    EXPECT_EQ(MemStrDup("x"), nullptr);
  });
  ui.console.Key(KEY_RETURN);
  MemInjectFailure(0);
  // The failing allocation itself raises the box and returns null after the key has closed it, so
  // the caller sees an ordinary failure.
  EXPECT_EQ(MemAlloc(16), nullptr);
  EXPECT_EQ(ui.console.bells, 1);
  EXPECT_TRUE(ui.console.ScriptEmpty());

  // Before the screen is taken there is nothing to show it on.
  ScreenClose();
  MemInjectFailure(0);
  EXPECT_EQ(MemAlloc(16), nullptr);
}

}  // namespace
