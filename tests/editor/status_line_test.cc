/*
 * Tests the bottom line of the screen, what it shows and what clicks on it do, and the flag
 * letters in the top row. The fixture gives the buffer known positions and replaces the hooks for
 * changing files, saving the view state and asking for a name with ones that only log into calls.
 * A test draws the line with ShowStatus and compares the row cell for cell, or clicks a column and
 * looks at calls, the view or the message. As the fields move with the width of their numbers, the
 * click columns are worked out from the text drawn before.
 */
#include "editor/status_line.h"
#include "editor/status_line_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/flag_indicators.h"
#include "editor/outside_commands.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "help/context.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/ui_screen.h"
#include "ui/message_line.h"
#include "ui/palette.h"

namespace {

// Calls of the hooks the status line reaches, in order.
std::vector<std::string> calls;

// The hooks are globals, so TearDown has to set them back to null, or later tests would go on
// logging here. The requester hands back an empty name.
class StatusLineTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    calls.clear();
    NextFileHook = [] {
      calls.push_back("next");
      return true;
    };
    PreviousFileHook = [] {
      calls.push_back("previous");
      return true;
    };
    SaveViewStateHook = [] {
      calls.push_back("view");
      return true;
    };
    SaveFileRequester = [](char* name, size_t, const char*) {
      calls.push_back("requester");
      name[0] = '\0';
    };
    std::vector<std::string> lines(40, "text");
    SetLines(lines);
    View.cursorColumn = 3;
    View.cursorLine = 12;
    View.markColumn = 0;
    View.markLine = 5;
    LoadCurrentLine();
    BufferFlags |= BUF_MODIFIED;
  }
  void TearDown() override {
    NextFileHook = nullptr;
    PreviousFileHook = nullptr;
    SaveViewStateHook = nullptr;
    SaveFileRequester = nullptr;
    EditorFixture::TearDown();
  }
  int Bottom() const { return console.Rows() - 1; }
  void ClickBottom(int x, uint16_t button = BUTTON_LEFT) { Click(x, Bottom(), button); }
};

TEST_F(StatusLineTest, ShowsNameCursorLengthAndMarkCellForCell) {
  ShowStatus(false);
  std::string expected = "*a.tex cursor=(004,00013) length=00040   mark=(001,00006)";
  expected.resize(80, ' ');
  EXPECT_EQ(Row(Bottom()), expected);
  for (int x = 0; x < 80; ++x) {
    ASSERT_EQ(console.Attribute(x, Bottom()), UiScreen::Attr(Palette::Status)) << x;
  }
  EXPECT_EQ(MessageKind, MSG_KIND_STATUS);
  BufferFlags &= ~BUF_MODIFIED;
  BufferFlags |= BUF_LINE_DIRTY;  // an edited cursor line counts as a change too
  ShowStatus(false);
  EXPECT_EQ(Row(Bottom())[0], '*');
  BufferFlags &= ~BUF_LINE_DIRTY;
  ShowStatus(false);
  EXPECT_EQ(Row(Bottom())[0], ' ');
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  EXPECT_EQ(cursor[2], 3);
  EXPECT_EQ(cursor[3], 13);
}

TEST_F(StatusLineTest, TheLineFieldsKeepFiveDigitsUntilANumberNeedsMore) {
  ASSERT_EQ(ArenaInit(), kArenaSize);
  // 100,001 empty lines: the table alone, 400 KB.
  Arena.lastLine = 100000;
  // The table is filled directly; a line with NO_RECORD is empty and needs no text storage.
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) Arena.Table().Set(line, NO_RECORD);
  struct Case {
    uint32_t cursor, mark;
    const char* shown;
  } cases[] = {
      {99999, 12, "*a.tex cursor=(004,100000) length=100001   mark=(001,00013)"},
      {100000, 99999, "*a.tex cursor=(004,100001) length=100001   mark=(001,100000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    View.cursorLine = c.cursor;
    View.topLine = c.cursor;
    View.markLine = c.mark;
    ShowStatus(false);
    std::string expected = c.shown;
    expected.resize(80, ' ');
    EXPECT_EQ(Row(Bottom()), expected);
  }
  // The zones follow the wider fields: the six-digit cursor field's last
  // cell exchanges cursor and mark; then the blank after the six-digit
  // length packs.
  ClickBottom(5 + 20);
  EXPECT_EQ(View.cursorLine, 99999u);
  EXPECT_EQ(View.markLine, 100000u);
  ShowStatus(false);
  ClickBottom(5 + 34);
  EXPECT_EQ(Row(Bottom()).substr(0, 10), "pack done.");
}

TEST_F(StatusLineTest, WiderNumbersTakeTheBlanksThenPartOfTheNameAndTheTextKeeps80Columns) {
  ASSERT_GT(ArenaReserve(), 16u << 20);
  Arena.lastLine = 1234566;
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) Arena.Table().Set(line, NO_RECORD);
  ASSERT_TRUE(SetBufferName("/home/someone/papers/2026/survey/bibliography.bib"));
  ASSERT_EQ(std::string(BufferDisplayName()), "/ho...rvey/bibliography.bib");
  View.cursorColumn = 3;
  View.cursorLine = View.topLine = 1000000;
  View.markLine = 99998;  // shown from 1: 99999
  // The row is exactly full: 1 for the "*", 26 for the name, 20 for the cursor, 14 for the length,
  // 16 for the mark and three blanks make 80.
  ShowStatus(false);
  // One digit more in three fields: the blanks before the mark give two,
  // the name one.
  EXPECT_EQ(Row(Bottom()),
            "*/ho...vey/bibliography.bib cursor=(004,1000001) length=1234567 mark=(001,99999)");
  // Shown as 999999, the mark is one digit wider. With no blank left to give, the name shrinks
  // from 26 to 25 characters, next to its dots, and the file name stays whole.
  View.markLine = 999998;
  ShowStatus(false);
  EXPECT_EQ(Row(Bottom()),
            "*/ho...ey/bibliography.bib cursor=(004,1000001) length=1234567 mark=(001,999999)");
  ClickBottom(25);  // the last cell of the name: the next file
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
  ClickBottom(25 + 21);  // the cursor field's last cell: cursor and mark change places
  EXPECT_EQ(View.cursorLine, 999998u);
}

TEST_F(StatusLineTest, APromptStaysUntilTheStatusIsForced) {
  ShowMessage(MSG_KIND_INFO, "prompt");
  // With the status disabled, UpdateScreen leaves the prompt alone and keeps the redraw request
  // pending. ShowStatus(true) draws in spite of that and settles the request.
  StatusEnable = 0;
  RedrawStatus = 1;
  UpdateScreen();
  EXPECT_EQ(Row(Bottom()).substr(0, 6), "prompt");
  EXPECT_TRUE(RedrawStatus);
  ShowStatus(true);
  EXPECT_EQ(Row(Bottom()).substr(0, 7), "*a.tex ");
  EXPECT_FALSE(RedrawStatus);
}

TEST_F(StatusLineTest, ClicksOnTheFieldsRunTheirCommands) {
  ShowStatus(false);
  ClickBottom(0);  // the "*": save under a name
  EXPECT_EQ(calls, std::vector<std::string>{"requester"});
  calls.clear();
  ClickBottom(1);  // the name
  ClickBottom(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"next", "next"}));
  calls.clear();
  // The order matters: the view state is saved before the previous file is asked for.
  ClickBottom(3, BUTTON_RIGHT);
  EXPECT_EQ(calls, (std::vector<std::string>{"view", "previous"}));
  calls.clear();
  ClickBottom(40, BUTTON_RIGHT);  // the right button elsewhere does nothing
  EXPECT_TRUE(calls.empty());

  ClickBottom(5 + 19);  // the cursor field: exchange cursor and mark
  EXPECT_EQ(View.cursorLine, 5);
  EXPECT_EQ(View.cursorColumn, 0);
  EXPECT_EQ(View.markLine, 12);
  EXPECT_EQ(View.markColumn, 3);
  ShowStatus(false);
  ClickBottom(79);  // the mark field: to the mark
  EXPECT_EQ(View.cursorLine, 12);
  EXPECT_EQ(View.cursorColumn, 3);
  ShowStatus(false);
  // "length=00040" fills columns 26 to 37; column 38 is the blank after it and still belongs to
  // the field.
  ClickBottom(5 + 33);  // the length field: pack
  EXPECT_EQ(Row(Bottom()).substr(0, 10), "pack done.");
}

TEST_F(StatusLineTest, AnUnassignedKeyIsReportedInTheErrorColourAndAClickOnItDoesNothing) {
  Press(BiosCtrlLetter('a'));
  EXPECT_EQ(Row(Bottom()).substr(0, 22), "ctrl+a is unassigned  ");
  EXPECT_EQ(console.Attribute(0, Bottom()), UiScreen::Attr(Palette::StatusError));
  EXPECT_EQ(MessageKind, MSG_KIND_ERROR);
  EXPECT_EQ(CurrentHelpContext(), HELP_UNASSIGNED);
  // A click finds the fields only while the line shows the status. With this message up, columns 0
  // and 3, otherwise the "*" and the name, call nothing.
  ClickBottom(0);
  ClickBottom(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Row(Bottom()).substr(0, 6), "ctrl+a");
  // A message is dropped while the display is off; only the kind is kept.
  DisplayEnable = 0;
  ShowMessage(MSG_KIND_INFO, "hidden");
  DisplayEnable = 1;
  EXPECT_EQ(Row(Bottom()).substr(0, 6), "ctrl+a");
  EXPECT_EQ(MessageKind, MSG_KIND_INFO);
}

TEST_F(StatusLineTest, FlagIndicatorsShowTheBufferState) {
  // Gives one sign for each of the nine cells, the two bars and the seven letters between them:
  // "+" for lit, "-" for disabled, "*" for highlighted.
  auto colours = [&] {
    std::string s;
    for (int x = kFlagColumn; x < kFlagColumn + 9; ++x) {
      uint8_t a = console.Attribute(x, 0);
      s += a == UiScreen::Attr(Palette::Flag)          ? '+'
           : a == UiScreen::Attr(Palette::FlagDisable) ? '-'
           : a == UiScreen::Attr(Palette::FlagHilite)  ? '*'
                                                       : '?';
    }
    return s;
  };
  BufferFlags = 0;
  View.wrapColumn = 0;
  ShowFlags();
  EXPECT_EQ(console.Text(0, kFlagColumn, 9), "\xB3LWIOAPR\xB3");
  EXPECT_EQ(colours(), "---------");
  // "W" follows View.wrapColumn and not a buffer flag. With "I", "P" and "R" lit by the three
  // flags the result is "--++--++-". BUF_READ_ONLY_LOCK lights "R" just as BUF_READ_ONLY does
  // below.
  BufferFlags = BUF_AUTO_INDENT | BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK;
  View.wrapColumn = 72;
  ShowFlags();
  EXPECT_EQ(colours(), "--++--++-");
  BufferFlags = BUF_OVERWRITE | BUF_AUTO_SAVE | BUF_READ_ONLY;
  View.wrapColumn = 0;
  EventReaderState().macroState = 1;  // recording
  Press(KEY_CTRL_L);                  // what the reader hands on when a recording ends
  EXPECT_EQ(colours(), "-*--++-+-");
  // "L" shows the macro state: highlighted while recording, merely lit while playing.
  EventReaderState().macroState = 3;  // playing macro 1
  ShowFlags();
  EXPECT_EQ(colours(), "-+--++-+-");
}

}  // namespace
