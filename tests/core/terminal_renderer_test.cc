#include "core/console/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;

struct Frame {
  std::vector<ScreenCell> cells = std::vector<ScreenCell>(kScreenColumns * kRows, 0x0720);
  TerminalScreen screen;
  TerminalCursor cursor;

  Frame() {
    screen.rows = kRows;
    cursor.visible = false;
  }
  void Put(int x, int y, ScreenCell cell) { cells[static_cast<size_t>(y * kScreenColumns + x)] = cell; }
  std::string Render() {
    std::string out;
    RenderFrame(screen, cells.data(), kRows, cursor, out);
    return out;
  }
};

// A frame whose first full paint has been sent already.
Frame Painted() {
  Frame f;
  f.Render();
  return f;
}

TEST(TerminalRenderer, FirstFrameClearsAndDrawsEveryCellButNothingBeyond80Columns) {
  Frame f;
  f.screen.columns = 132;
  std::fill(f.cells.begin(), f.cells.end(), 0x0741);
  std::string out = f.Render();
  EXPECT_EQ(out.rfind("\x1B[0m\x1B[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), 'A'), kScreenColumns * kRows);
  // Twenty-five rows of 80 cells: one jump to the start of each row.
  EXPECT_NE(out.find("\x1B[25H"), std::string::npos);
  EXPECT_EQ(out.find("\x1B[1;81H"), std::string::npos);
}

TEST(TerminalRenderer, RowsTheTerminalNoLongerHasAreNotDrawn) {
  Frame f;
  f.screen.rows = 10;
  std::fill(f.cells.begin(), f.cells.end(), 0x0741);
  std::string out = f.Render();
  EXPECT_EQ(std::count(out.begin(), out.end(), 'A'), kScreenColumns * 10);
}

TEST(TerminalRenderer, AnUnchangedScreenSendsNothing) {
  Frame f = Painted();
  EXPECT_EQ(f.Render(), "");
  f.cursor = {5, 6, true, false};
  EXPECT_NE(f.Render(), "");
  EXPECT_EQ(f.Render(), "");
}

TEST(TerminalRenderer, OneChangedCellIsOneMoveAndOneGlyph) {
  Frame f = Painted();
  f.Put(5, 3, 0x0741);
  EXPECT_EQ(f.Render(), "\x1B[4;6HA");
  // The cursor now stands after it: the next cell needs no move at all.
  f.Put(6, 3, 0x0742);
  EXPECT_EQ(f.Render(), "B");
}

TEST(TerminalRenderer, ColoursAreExplicitWithPcOrderMappedToAnsi) {
  struct Case {
    ScreenCell cell;
    const char* expected;
  };
  const Case cases[] = {
      {0x1E41, "\x1B[4;6H\x1B[93;44mA"},   // yellow on blue
      {0x4F41, "\x1B[4;6H\x1B[97;41mA"},   // bright white on red
      {0x3441, "\x1B[4;6H\x1B[31;46mA"},   // red on cyan
      {0x6141, "\x1B[4;6H\x1B[34;43mA"},   // blue on brown
      {0x9F41, "\x1B[4;6H\x1B[97;104mA"},  // bright background, never blink
      {0xC041, "\x1B[4;6H\x1B[30;101mA"},
      {0x0141, "\x1B[4;6H\x1B[34mA"},      // only the foreground changes
      {0x7741, "\x1B[4;6H\x1B[47mA"},      // only the background changes
  };
  for (const Case& c : cases) {
    Frame f = Painted();
    f.Put(5, 3, c.cell);
    EXPECT_EQ(f.Render(), c.expected) << std::hex << c.cell;
  }
  EXPECT_EQ(ColourChange(-1, 0x07), "\x1B[37;40m");
  EXPECT_EQ(ColourChange(0x07, 0x07), "");
}

TEST(TerminalRenderer, GlyphsAreUtf8AndNoControlByteIsEverSent) {
  Frame f = Painted();
  f.Put(0, 0, 0x0710);  // right triangle
  f.Put(1, 0, 0x0700);  // shows as a blank
  f.Put(2, 0, 0x077F);  // house
  f.Put(3, 0, 0x07B1);  // medium shade
  f.Put(4, 0, 0x071B);  // the glyph of Esc: an arrow, not an escape
  f.Put(5, 0, 0x0707);  // bullet, not a bell
  EXPECT_EQ(f.Render(), "\x1B[H\xE2\x96\xBA \xE2\x8C\x82\xE2\x96\x92\xE2\x86\x90\xE2\x80\xA2");
  Frame all;
  for (int i = 0; i < 256; ++i) all.Put(i % kScreenColumns, i / kScreenColumns, static_cast<ScreenCell>(0x0700 | i));
  std::string out = all.Render();
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    ASSERT_TRUE(c >= 0x20 ? c != 0x7F : c == 0x1B) << "byte " << static_cast<int>(c) << " at " << i;
  }
}

TEST(TerminalRenderer, CursorMovesTakeTheShortestForm) {
  EXPECT_EQ(CursorMove(-1, -1, 0, 0), "\x1B[H");
  EXPECT_EQ(CursorMove(-1, -1, 0, 9), "\x1B[10H");
  EXPECT_EQ(CursorMove(-1, -1, 7, 9), "\x1B[10;8H");
  EXPECT_EQ(CursorMove(10, 2, 11, 2), "\x1B[C");
  EXPECT_EQ(CursorMove(10, 2, 40, 2), "\x1B[41G");  // as short as "ESC[30C"
  EXPECT_EQ(CursorMove(10, 2, 14, 2), "\x1B[4C");
  EXPECT_EQ(CursorMove(40, 2, 0, 2), "\x1B[G");
  EXPECT_EQ(CursorMove(70, 3, 2, 3), "\x1B[3G");
  EXPECT_EQ(CursorMove(5, 5, 5, 6), "\x1B[B");
  EXPECT_EQ(CursorMove(5, 5, 5, 2), "\x1B[3A");
  EXPECT_EQ(CursorMove(5, 5, 0, 9), "\x1B[10H");
  EXPECT_EQ(CursorMove(5, 5, 5, 5), "");
}

TEST(TerminalRenderer, ShortGapsAreResentInsteadOfJumpedOver) {
  Frame f = Painted();
  f.Put(10, 2, 0x0758);
  f.Put(12, 2, 0x0759);
  f.Put(40, 2, 0x075A);
  EXPECT_EQ(f.Render(), "\x1B[3;11HX Y\x1B[41GZ");
  // A gap in other colours cannot be resent in the current ones.
  Frame g = Painted();
  g.Put(11, 2, 0x1F20);
  g.Render();
  g.Put(10, 2, 0x0758);
  g.Put(12, 2, 0x0759);
  EXPECT_EQ(g.Render(), "\x1B[2D\x1B[37;40mX\x1B[CY");
}

TEST(TerminalRenderer, CursorPositionShapeAndVisibility) {
  Frame f = Painted();
  f.cursor = {3, 4, true, false};
  EXPECT_EQ(f.Render(), "\x1B[5;4H\x1B[3 q\x1B[?25h");
  f.cursor.block = true;
  EXPECT_EQ(f.Render(), "\x1B[1 q");
  f.Put(3, 4, 0x0741);  // drawing moves the terminal's cursor; it comes back
  EXPECT_EQ(f.Render(), "A\x1B[D");
  f.cursor.visible = false;
  EXPECT_EQ(f.Render(), "\x1B[?25l");
  f.cursor.column = 50;  // a hidden cursor is not moved
  EXPECT_EQ(f.Render(), "");
}

TEST(TerminalRenderer, InvalidateRepaintsEverything) {
  Frame f = Painted();
  f.screen.Invalidate();
  std::string out = f.Render();
  EXPECT_EQ(out.rfind("\x1B[0m\x1B[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), kScreenColumns * kRows);
}

}  // namespace
