#include "core/console/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/console/terminal_cell.h"
#include "core/console/terminal_output.h"
#include "tests/support/terminal_model.h"

namespace {

constexpr int kRows = 25;

struct Frame {
  std::vector<ScreenCell> cells = std::vector<ScreenCell>(kScreenColumns * kRows, PcCell(0x0720));
  TerminalScreen screen;
  TerminalCursor cursor;

  Frame() {
    screen.rows = kRows;
    cursor.visible = false;
  }
  // A cell as the PC wrote it (PcCell).
  void Put(int x, int y, uint16_t pc) { PutCell(x, y, PcCell(pc)); }
  void PutCell(int x, int y, ScreenCell cell) {
    cells[static_cast<size_t>(y * kScreenColumns + x)] = cell;
  }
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

// A terminal of its own size in front of a frame: every render is fed to it.
struct Terminal {
  TerminalModel model;
  TerminalScreen screen;
  size_t bytes = 0;  // of the last render

  Terminal(int columns = kScreenColumns, int rows = kRows) : model(columns, rows) {
    screen.columns = columns;
    screen.rows = rows;
  }
  ::testing::AssertionResult Show(const std::vector<ScreenCell>& cells,
                                  const TerminalCursor& cursor, int rows = kRows) {
    std::string out;
    RenderFrame(screen, cells.data(), rows, cursor, out);
    bytes = out.size();
    model.Feed(out);
    std::string why;
    if (!ModelShows(model, cells.data(), rows, why)) return ::testing::AssertionFailure() << why;
    if (cursor.visible != model.CursorVisible())
      return ::testing::AssertionFailure() << "cursor visibility";
    int column = std::min(cursor.column, model.Columns() - 1);
    int row = std::min(cursor.row, model.Rows() - 1);  // the edge stops it
    if (cursor.visible && (model.Column() != column || model.Row() != row)) {
      return ::testing::AssertionFailure()
             << "cursor at (" << model.Column() << "," << model.Row() << "), expected ("
             << cursor.column << "," << cursor.row << ")";
    }
    std::string again;
    RenderFrame(screen, cells.data(), rows, cursor, again);
    if (!again.empty())
      return ::testing::AssertionFailure() << "an unchanged frame sends " << again.size();
    return ::testing::AssertionSuccess();
  }
};

// A document in the editor's colours: menu bar (bright white on cyan, red
// hot letters), text rows black on grey, status line dark grey on grey.
std::vector<std::string> Document(int lines, int maxLength, unsigned seed) {
  static const char* const kWords[] = {"alpha",     "\\begin{proof}", "$x_{i}$", "module", "norm",
                                       "converges", "\\eqref{eq:12}", "the",     "of",     "field"};
  std::mt19937 random(seed);
  std::vector<std::string> doc;
  for (int i = 0; i < lines; ++i) {
    std::string line;
    if (random() % 6 != 0) {
      if (random() % 4 == 0) line = "    ";
      size_t length = 1 + random() % static_cast<unsigned>(maxLength);
      while (line.size() < length) line += std::string(kWords[random() % 10]) + " ";
      line.resize(length);
    }
    doc.push_back(line);
  }
  return doc;
}

std::vector<ScreenCell> EditorCells(const std::vector<std::string>& doc, size_t first, int column,
                                    size_t line) {
  std::vector<ScreenCell> cells(kScreenColumns * kRows);
  auto put = [&](int x, int y, char c, int attribute) {
    cells[static_cast<size_t>(y * kScreenColumns + x)] =
        PcCell(static_cast<uint16_t>(attribute << 8 | static_cast<unsigned char>(c)));
  };
  std::string menu =
      "  File  Utilities  Edit  Options  Miscellaneous  Help          |LWIOAPR|14:59.25";
  for (int x = 0; x < kScreenColumns; ++x) {
    bool hot = x > 0 && menu[static_cast<size_t>(x - 1)] == ' ' &&
               menu[static_cast<size_t>(x)] != ' ' && x < 50;
    put(x, 0, menu[static_cast<size_t>(x)], x >= 60 ? 0x38 : hot ? 0x34 : 0x3F);
  }
  for (int y = 1; y < kRows - 1; ++y) {
    size_t n = first + static_cast<size_t>(y - 1);
    const std::string text = n < doc.size() ? doc[n] : "";
    for (int x = 0; x < kScreenColumns; ++x)
      put(x, y, x < static_cast<int>(text.size()) ? text[static_cast<size_t>(x)] : ' ', 0x70);
  }
  char status[96];
  snprintf(status, sizeof status,
           " /home/user/thesis/chapter.tex cursor=(%03d,%05zu) length=%05zu   mark=(000,00000)",
           column, line, doc.size());
  std::string s = status;
  s.resize(kScreenColumns, ' ');
  for (int x = 0; x < kScreenColumns; ++x) put(x, kRows - 1, s[static_cast<size_t>(x)], 0x78);
  return cells;
}

TEST(TerminalRenderer, FirstFrameFillsTheTerminalsOwnWidthAndNothingBeyond80Columns) {
  Terminal t(132, kRows);
  std::vector<ScreenCell> cells(kScreenColumns * kRows, PcCell(0x0741));
  std::fill(cells.begin() + 5 * kScreenColumns, cells.begin() + 6 * kScreenColumns, PcCell(0x1F20));
  EXPECT_TRUE(t.Show(cells, {}));
  // Blue blanks stop at column 80 on a wider terminal: no erase to its edge.
  EXPECT_EQ(t.model.Cell(80, 5).background, -1);
  cells[5 * kScreenColumns + 3] = PcCell(0x1F41);
  EXPECT_TRUE(t.Show(cells, {}));
}

TEST(TerminalRenderer, RowsTheTerminalNoLongerHasAreNotDrawn) {
  Frame f;
  f.screen.rows = 10;
  std::fill(f.cells.begin(), f.cells.end(), PcCell(0x0741));
  std::string out = f.Render();
  EXPECT_EQ(std::count(out.begin(), out.end(), 'A'), kScreenColumns * 10);
  Terminal small(kScreenColumns, 10);
  EXPECT_TRUE(small.Show(f.cells, {}));
}

TEST(TerminalRenderer, AnUnchangedScreenSendsNothing) {
  Frame f = Painted();
  EXPECT_EQ(f.Render(), "");
  f.cursor = {5, 6, true, false};
  EXPECT_NE(f.Render(), "");
  EXPECT_EQ(f.Render(), "");
  // A blank shows only its background: another foreground changes nothing.
  f.Put(7, 7, 0x0E20);
  f.Put(8, 7, 0x0C00);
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
    uint16_t cell;
    const char* expected;
  };
  const Case cases[] = {
      {0x1E41, "\x1B[4;6H\x1B[93;44mA"},   // yellow on blue
      {0x4F41, "\x1B[4;6H\x1B[97;41mA"},   // bright white on red
      {0x3441, "\x1B[4;6H\x1B[31;46mA"},   // red on cyan
      {0x6141, "\x1B[4;6H\x1B[34;43mA"},   // blue on brown
      {0x9F41, "\x1B[4;6H\x1B[97;104mA"},  // bright background, never blink
      {0xC041, "\x1B[4;6H\x1B[30;101mA"},
      {0x0141, "\x1B[4;6H\x1B[34mA"},  // only the foreground changes
      {0x7741, "\x1B[4;6H\x1B[47mA"},  // only the background changes
      {0x4E20, "\x1B[4;6H\x1B[41m "},  // a blank: only its background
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
  for (int i = 0; i < 256; ++i)
    all.Put(i % kScreenColumns, i / kScreenColumns, static_cast<uint16_t>(0x0700 | i));
  std::string out = all.Render();
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    ASSERT_TRUE(c >= 0x20 ? c != 0x7F : c == 0x1B) << "byte " << static_cast<int>(c) << " at " << i;
  }
  Terminal t;
  EXPECT_TRUE(t.Show(all.cells, {}));
}

// Characters beyond code page 437 go out as UTF-8, whatever the other
// cells hold; rows of them move like any other.
TEST(TerminalRenderer, CharactersBeyondCodePage437GoOutAsUtf8) {
  Frame f = Painted();
  f.PutCell(0, 0, MakeCell(U'\u2014', 0x07));  // em dash
  f.PutCell(1, 0, MakeCell(U'\u0151', 0x07));  // o with double acute
  f.Put(2, 0, 0x0710);                          // the triangle as ever
  EXPECT_EQ(f.Render(), "\x1B[H\xE2\x80\x94\xC5\x91\xE2\x96\xBA");

  Terminal t;
  const char32_t kOthers[] = {U'\u2014', U'\u0151', U'\u20AC', U'\u0141'};
  std::vector<ScreenCell> cells(kScreenColumns * kRows, PcCell(0x0720));
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < 40; ++x) {
      cells[static_cast<size_t>(y * kScreenColumns + x)] =
          MakeCell(x % 3 ? U'a' + y % 26 : kOthers[(x + y) % 3], 0x07);
    }
  }
  EXPECT_TRUE(t.Show(cells, {}));
  for (ScreenCell& cell : cells) {
    if (CellChar(cell) == U'\u0151') cell = WithCellChar(cell, kOthers[3]);
  }
  std::rotate(cells.begin(), cells.begin() + kScreenColumns, cells.end());
  EXPECT_TRUE(t.Show(cells, {}));
  EXPECT_TRUE(t.Show(cells, {}));
  EXPECT_EQ(t.bytes, 0u) << "nothing changed since";
}

// A wide character goes out once, for its two cells, and the cursor
// stands right after it; a character typed there needs no move.
TEST(TerminalRenderer, AWideCharacterIsSentOnceAndTheCursorLandsAfterIt) {
  Terminal t;
  std::vector<ScreenCell> cells(kScreenColumns * kRows, PcCell(0x0720));
  auto put = [&](int x, char32_t c) { cells[static_cast<size_t>(3 * kScreenColumns + x)] = MakeCell(c, 0x07); };
  put(5, U'\u4E2D');  // a CJK ideograph
  put(6, kCellContinuation);
  put(7, ScreenCluster("\xE3\x81\x8B\xE3\x82\x99"));  // ka with a combining voicing mark
  put(8, kCellContinuation);
  ASSERT_TRUE(t.Show(cells, {9, 3, true, false}));
  put(9, U'x');
  std::string out;
  RenderFrame(t.screen, cells.data(), kRows, {10, 3, true, false}, out);
  EXPECT_EQ(out, "x");
  t.model.Feed(out);
  std::string why;
  EXPECT_TRUE(ModelShows(t.model, cells.data(), kRows, why)) << why;

  Frame f = Painted();
  f.PutCell(5, 3, MakeCell(U'\u4E2D', 0x07));
  f.PutCell(6, 3, MakeCell(kCellContinuation, 0x07));
  f.PutCell(7, 3, MakeCell(U'y', 0x07));
  EXPECT_EQ(f.Render(), "\x1B[4;6H\xE4\xB8\xADy");
}

// Half of a wide character written over: the other half shows as a blank,
// and so does a wide character without room at the row's end.
TEST(TerminalRenderer, AHalfOfAWideCharacterShowsAsABlank) {
  Terminal t;
  std::vector<ScreenCell> cells(kScreenColumns * kRows, PcCell(0x0720));
  auto at = [&](int x) -> ScreenCell& { return cells[static_cast<size_t>(2 * kScreenColumns + x)]; };
  for (int x : {10, 20, 30}) {
    at(x) = MakeCell(U'\u6587', 0x1F);
    at(x + 1) = MakeCell(kCellContinuation, 0x1F);
  }
  ASSERT_TRUE(t.Show(cells, {}));
  at(11) = MakeCell(U'a', 0x07);  // over the right half
  at(20) = MakeCell(U'b', 0x07);  // over the left half
  at(31) = MakeCell(U'\u4E2D', 0x07);  // a wide one over the right half
  at(32) = MakeCell(kCellContinuation, 0x07);
  at(79) = MakeCell(U'\u4E2D', 0x07);  // no room for its right half
  ASSERT_TRUE(t.Show(cells, {}));
  EXPECT_EQ(t.model.Cell(10, 2).glyph, U' ');
  EXPECT_EQ(t.model.Cell(10, 2).background, 44) << "in the background the left half had";
  EXPECT_EQ(t.model.Cell(11, 2).glyph, U'a');
  EXPECT_EQ(t.model.Cell(21, 2).glyph, U' ');
  EXPECT_FALSE(t.model.Cell(21, 2).continuation);
  EXPECT_EQ(t.model.Cell(30, 2).glyph, U' ');
  EXPECT_EQ(t.model.Cell(31, 2).glyph, U'\u4E2D');
  EXPECT_EQ(t.model.Cell(79, 2).glyph, U' ');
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
  EXPECT_EQ(CursorMove(5, 5, 5, 6),
            "\033D");                          // index: one row down
  EXPECT_EQ(CursorMove(5, 5, 5, 4), "\x1BM");  // reverse index: one row up
  EXPECT_EQ(CursorMove(5, 5, 5, 2), "\x1B[3A");
  EXPECT_EQ(CursorMove(30, 5, 0, 6),
            "\033E");  // next line
  EXPECT_EQ(CursorMove(5, 5, 0, 9), "\x1B[4E");
  EXPECT_EQ(CursorMove(5, 19, 0, 15), "\x1B[4F");
  EXPECT_EQ(CursorMove(5, 5, 12, 6), "\033D\x1B[7C");
  EXPECT_EQ(CursorMove(-1, 5, 3, 5), "\x1B[4G");  // the row is known, the column not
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
  EXPECT_EQ(g.Render(), "\x1B[2D\x1B[40mX\x1B[CY");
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

TEST(TerminalRenderer, TheCursorComesBackBySaveAndRestoreWhenThatIsShorter) {
  Frame f = Painted();
  f.cursor = {10, 12, true, false};
  f.Render();
  f.Put(10, 12, 0x0741);
  f.Put(39, 24, 0x7831);
  f.cursor.column = 11;
  // Saved where the typed character leaves it, colours included.
  EXPECT_EQ(f.Render(), "A\0337\x1B[25;40H\x1B[90;47m1\0338");
  f.Put(11, 12, 0x0742);
  f.Put(39, 24, 0x7832);
  f.cursor.column = 12;
  EXPECT_EQ(f.Render(), "B\0337\x1B[25;40H\x1B[90;47m2\0338");
  // A blank typed changes no cell there: sent again, it takes the pen to the
  // cursor all the same.
  f.Put(39, 24, 0x7833);
  f.cursor.column = 13;
  EXPECT_EQ(f.Render(), " \0337\x1B[25;40H\x1B[90;47m3\0338");
}

TEST(TerminalRenderer, HotLettersAreDrawnOverTheirRowInOneColourSwitch) {
  Frame f = Painted();
  const std::string menu = "  File  Edit  Search  Options  Help";
  for (size_t x = 0; x < menu.size(); ++x) {
    bool hot = x > 0 && menu[x - 1] == ' ' && menu[x] != ' ';
    f.Put(static_cast<int>(x), 0, static_cast<uint16_t>((hot ? 0x34 : 0x3F) << 8 | menu[x]));
  }
  std::string out = f.Render();
  size_t red = 0;
  for (size_t at = out.find("\x1B[31"); at != std::string::npos; at = out.find("\x1B[31", at + 1))
    ++red;
  EXPECT_EQ(red, 1u) << out;
  Terminal t;
  EXPECT_TRUE(t.Show(f.cells, {}));
}

TEST(TerminalRenderer, InvalidateRepaintsEverything) {
  Terminal t;
  std::vector<ScreenCell> cells = EditorCells(Document(40, 70, 1), 0, 0, 0);
  ASSERT_TRUE(t.Show(cells, {}));
  t.model.Feed("\x1B[2J");  // the terminal lost it all (another program drew there)
  t.screen.Invalidate();
  EXPECT_TRUE(t.Show(cells, {}));
}

// Frames an editor sends: the last must leave exactly its cells on the
// terminal, in fewer bytes than the cell-by-cell differ needed (its count in
// the comment).
TEST(TerminalRenderer, EditorFramesShowExactlyAndCheaply) {
  const std::vector<std::string> doc = Document(200, 75, 7);
  std::vector<std::string> inserted = doc, deleted = doc, typed = doc, typedTwice = doc;
  // A line with text in the window's middle.
  size_t mid = 45;
  while (doc[mid].size() < 30) ++mid;
  const int midRow = static_cast<int>(mid) - 40 + 1;
  std::vector<std::string> typedAtStart = doc, rubbedOut = doc;
  typedAtStart[mid] = "x" + doc[mid];
  rubbedOut[mid].erase(10, 1);
  inserted.insert(inserted.begin() + 50, "");
  deleted.erase(deleted.begin() + 50);
  typed[50] += "x";
  typedTwice[50] += "xy";
  const int end = static_cast<int>(doc[50].size());
  const std::vector<std::string> shortLines = Document(200, 12, 8);
  struct Shown {
    std::vector<ScreenCell> cells;
    TerminalCursor cursor;
  };
  struct Case {
    const char* name;
    std::vector<Shown> frames;
    size_t bound;
  };
  const Case cases[] = {
      {"first frame", {{EditorCells(doc, 40, 0, 40), {0, 1, true, false}}}, 1400},  // 2224
      {"line inserted",
       {{EditorCells(doc, 40, 0, 50), {0, 11, true, false}},
        {EditorCells(inserted, 40, 0, 51), {0, 12, true, false}}},
       60},  // 887
      {"line deleted",
       {{EditorCells(doc, 40, 0, 50), {0, 11, true, false}},
        {EditorCells(deleted, 40, 0, 50), {0, 11, true, false}}},
       120},  // 940
      {"page down: 20 rows scroll, 3 stay",
       {{EditorCells(doc, 40, 0, 40), {0, 1, true, false}},
        {EditorCells(doc, 60, 0, 60), {0, 1, true, false}}},
       800},  // 1380
      {"a key typed: its character and a status digit",
       {{EditorCells(doc, 40, end, 50), {end, 11, true, false}},
        {EditorCells(typed, 40, end + 1, 50), {end + 1, 11, true, false}},
        {EditorCells(typedTwice, 40, end + 2, 50), {end + 2, 11, true, false}}},
       20},  // 27
      {"a key typed at the start of a line: the row's cells shift right",
       {{EditorCells(doc, 40, 0, mid), {0, midRow, true, false}},
        {EditorCells(typedAtStart, 40, 1, mid), {1, midRow, true, false}}},
       24},  // 69
      {"Backspace in the middle of a line: the row's cells shift left",
       {{EditorCells(doc, 40, 11, mid), {11, midRow, true, false}},
        {EditorCells(rubbedOut, 40, 10, mid), {10, midRow, true, false}}},
       24},  // 61
      {"short lines replace long ones",
       {{EditorCells(doc, 40, 0, 0), {0, 0, false, false}},
        {EditorCells(shortLines, 40, 0, 0), {0, 0, false, false}}},
       300},  // 1084
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal t;
    for (const Shown& frame : c.frames) ASSERT_TRUE(t.Show(frame.cells, frame.cursor));
    EXPECT_LE(t.bytes, c.bound);
  }
}

// Random screens, random edits and random block moves, on terminals of the
// editor's size, wider and taller, and lower: the terminal always ends up
// showing the cells and the cursor, and a second render sends nothing.
TEST(TerminalRenderer, RandomFramesAlwaysShowExactly) {
  struct Size {
    int columns, rows, ours;
  };
  const Size sizes[] = {{80, 25, 25}, {100, 30, 25}, {80, 20, 25}, {72, 25, 25}, {80, 50, 50}};
  // With background-colour erase, and without it (GNU screen, tmux).
  for (bool erase : {true, false}) {
  SCOPED_TRACE(erase ? "bce" : "no bce");
  TerminalOutput output;
  output.backgroundErase = erase;
  SetTerminalOutput(output);
  std::mt19937 random(20261222);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int attributes[] = {0x70, 0x78, 0x3F, 0x34, 0x1F, 0x07, 0x4F, 0xF4, 0x80};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.columns * 1000 + size.rows);
    Terminal t(size.columns, size.rows);
    t.model.SetBackgroundErase(erase);
    const int rows = size.ours;
    std::vector<ScreenCell> cells(static_cast<size_t>(kScreenColumns * rows), PcCell(0x7020));
    auto row = [&](int y) { return cells.begin() + y * kScreenColumns; };
    // Now and then a character beyond code page 437: wide ones, a cluster
    // with a combining mark, a mark on its own, and continuations that
    // stand alone (the other half written over).
    const char32_t kWide[] = {U'\u4E2D', U'\u6587', U'\U0001F600', ScreenCluster("e\xCC\x81"),
                              U'\u0301', U'\u0151', kCellContinuation};
    auto randomCell = [&]() {
      if (pick(8) == 0)
        return MakeCell(kWide[pick(7)], static_cast<uint8_t>(attributes[pick(9)]));
      int glyph = pick(4) == 0 ? pick(256) : pick(3) == 0 ? ' ' : 'a' + pick(26);
      return PcCell(static_cast<uint16_t>(attributes[pick(9)] << 8 | glyph));
    };
    auto randomRow = [&](int y) {
      int length = pick(81), attribute = attributes[pick(9)];
      for (int x = 0; x < kScreenColumns; ++x) {
        row(y)[x] = x < length && pick(5) != 0 ? randomCell()
                                               : PcCell(static_cast<uint16_t>(attribute << 8 | ' '));
        // Mostly a wide character comes whole.
        if (x > 0 && IsWideCell(row(y)[x - 1]) && pick(4) != 0)
          row(y)[x] = MakeCell(kCellContinuation, CellAttr(row(y)[x - 1]));
      }
    };
    for (int y = 0; y < rows; ++y) randomRow(y);
    TerminalCursor cursor;
    for (int frame = 0; frame < 400; ++frame) {
      int edits = 1 + pick(3);
      for (int e = 0; e < edits; ++e) {
        switch (pick(7)) {
          case 0:
          case 1:
            for (int n = pick(12); n >= 0; --n)
              cells[static_cast<size_t>(pick(kScreenColumns * rows))] = randomCell();
            break;
          case 2:
          case 3: {  // rows top..bottom move by k, new rows come in
            int top = pick(rows), bottom = top + pick(rows - top);
            int k = 1 + pick(bottom - top + 1);
            std::vector<ScreenCell> block(row(top), row(bottom + 1));
            bool down = pick(2) == 0;
            for (int y = top; y <= bottom; ++y) {
              int from = down ? y - k : y + k;
              if (from >= top && from <= bottom) {
                std::copy_n(block.begin() + (from - top) * kScreenColumns, kScreenColumns, row(y));
              } else {
                randomRow(y);
              }
            }
            break;
          }
          case 4:
            randomRow(pick(rows));
            break;
          case 5: {  // a box
            int x0 = pick(kScreenColumns), y0 = pick(rows);
            int w = 1 + pick(kScreenColumns - x0), h = 1 + pick(rows - y0);
            ScreenCell fill = randomCell();
            for (int y = y0; y < y0 + h; ++y) std::fill_n(row(y) + x0, w, fill);
            break;
          }
          case 6: {  // characters typed or rubbed out in the middle of a row
            auto r = row(pick(rows));
            int x = pick(kScreenColumns), k = 1 + pick(8);
            k = std::min(k, kScreenColumns - x);
            if (pick(2) == 0) {
              std::copy_backward(r + x, r + kScreenColumns - k, r + kScreenColumns);
              for (int i = 0; i < k; ++i) r[x + i] = randomCell();
            } else {
              std::copy(r + x + k, r + kScreenColumns, r + x);
              std::fill(r + kScreenColumns - k, r + kScreenColumns, r[kScreenColumns - k - 1]);
            }
            break;
          }
        }
      }
      cursor = {pick(kScreenColumns), pick(rows), pick(4) != 0, pick(2) == 0};
      if (pick(50) == 0) t.screen.Invalidate();
      ASSERT_TRUE(t.Show(cells, cursor, rows)) << "frame " << frame;
    }
  }
  }
  SetTerminalOutput(TerminalOutput{});
}

}  // namespace
