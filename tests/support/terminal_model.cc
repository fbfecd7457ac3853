/*
 * Replays terminal output into a grid of cells and compares that grid with the editor's own. Feed
 * cuts the bytes into characters and escape sequences, keeping an unfinished tail for the next
 * call; Print writes glyphs, while Csi and the two-byte escapes move the cursor, erase, scroll or
 * change colours. They all share the cursor, the pen colours and the scroll region, so the order
 * of the bytes matters. The first refusal is remembered while parsing goes on, and ModelShows
 * checks for it before it looks at a single cell.
 */
#include "tests/support/terminal_model.h"

#include <utf8proc.h>

#include <algorithm>

#include "core/console/cell_text.h"
#include "core/console/cp437.h"
#include "core/console/terminal_cell.h"
#include "core/console/text_characters.h"

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) as
// ANSI colour numbers.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3 picks the bright range, the low three bits the colour: attribute 0x1E has foreground 14,
// which gives 90 + kAnsiOfPc[6] = 93.
int ForegroundOf(int attribute) {
  int pc = attribute & 0x0F;
  return (pc & 8 ? 90 : 30) + kAnsiOfPc[pc & 7];
}

// The high nibble is a full 16-colour background, with no blink bit: 0x1E gives 40 + 4 = 44, and
// 0x9E gives 100 + 4 = 104.
int BackgroundOf(int attribute) {
  int pc = attribute >> 4 & 0x0F;
  return (pc & 8 ? 100 : 40) + kAnsiOfPc[pc & 7];
}

// Cells a printed character takes, as the terminal's wcwidth says.
int PrintWidth(char32_t c) {
  // Characters below U+0300, where the combining marks begin, count as one cell without asking the
  // library.
  return c < 0x300 ? 1 : utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  auto left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t c;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
    // Zero or a negative length means nothing could be decoded; stopping here keeps the loop
    // finite and returns the characters read so far.
    if (n <= 0) break;
    out.push_back(static_cast<char32_t>(c));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace

// The scroll region is held as inclusive, zero-based rows and starts as the whole screen: 0 to 24
// for 25 rows.
TerminalModel::TerminalModel(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<size_t>(columns * rows)),
      bottom_(rows - 1) {}

void TerminalModel::Fail(const std::string& what) {
  // Later errors are often consequences of the first, so only the first is kept.
  if (error_.empty()) error_ = what;
}

std::string TerminalModel::Dump() const {
  std::string out;
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < columns_; ++x) {
      const ModelCell& cell = Cell(x, y);
      // The wide glyph to the left already fills this column in the output.
      if (cell.continuation) continue;
      AppendCharacterUtf8(out, cell.glyph);
      for (char32_t mark : cell.marks) AppendCharacterUtf8(out, mark);
    }
    out += '\n';
  }
  return out;
}

// Each break below leaves i at the start of an incomplete sequence, so the bytes from there on
// wait in pending_. "ESC [ 1" followed in the next call by "2 H" is thus read as one move to row
// 12, wherever the stream was cut.
void TerminalModel::Feed(std::string_view bytes) {
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  size_t i = 0;
  while (i < data.size()) {
    unsigned char b = static_cast<unsigned char>(data[i]);
    if (b == 0x1B) {
      if (i + 1 >= data.size()) break;
      char kind = data[i + 1];
      if (kind != '[') {
        // Any escape ends the run of printing, so a combining mark after it has no glyph to join.
        printedAt_ = -1;
        i += 2;
        switch (kind) {
          case '7':
            saved_ = true;
            savedPen_ = {column_, row_, foreground_, background_};
            break;
          case '8':
            // The saved pen is not used up by a restore: one ESC 7 serves any number of ESC 8.
            if (!saved_) Fail("ESC 8 without ESC 7");
            column_ = savedPen_.column;
            row_ = savedPen_.row;
            foreground_ = savedPen_.foreground;
            background_ = savedPen_.background;
            break;
          case 'D':
            Index();
            break;
          case 'M':
            ReverseIndex();
            break;
          case 'E':
            column_ = 0;
            Index();
            break;
          default:
            Fail(std::string("ESC ") + kind);
        }
        continue;
      }
      // A sequence is parameter bytes (0x30-0x3F), then intermediates (0x20-0x2F), then one final
      // byte. In "ESC [ 2 space q" the parameters are "2", the intermediate is the space and the
      // final is 'q'.
      size_t j = i + 2;
      while (j < data.size() && data[j] >= 0x30 && data[j] <= 0x3F) ++j;
      size_t parametersEnd = j;
      while (j < data.size() && data[j] >= 0x20 && data[j] <= 0x2F) ++j;
      if (j >= data.size()) break;
      char final = data[j];
      // At most one intermediate is accepted. A refused sequence is skipped up to and including
      // the byte at j, and parsing resumes after it.
      if (final < 0x40 || final > 0x7E || j - parametersEnd > 1) {
        Fail("malformed CSI");
        i = j + 1;
        continue;
      }
      char intermediate = j > parametersEnd ? data[parametersEnd] : 0;
      printedAt_ = -1;
      Csi(std::string_view(data).substr(i + 2, parametersEnd - i - 2), intermediate, final);
      i = j + 1;
    } else if (b < 0x20 || b == 0x7F) {
      Fail("raw control byte " + std::to_string(b));
      ++i;
    } else if (b < 0x80) {
      Print(b);
      ++i;
    } else {
      // The lead byte tells the length; 0x80 to 0xBF cannot start a character and gives 0.
      size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
      if (length == 0) {
        Fail("stray UTF-8 continuation byte");
        ++i;
        continue;
      }
      if (i + length > data.size()) break;
      // The shift leaves just the lead byte's payload bits: 0x0F for three bytes. E2 94 80 starts
      // as 2, becomes 0x94 with the second byte and 0x2500 with the third.
      char32_t c = b & (0x7F >> length);
      for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(data[i + k]);
        if ((next & 0xC0) != 0x80) Fail("bad UTF-8");
        c = c << 6 | (next & 0x3F);
      }
      Print(c);
      i += length;
    }
  }
  pending_ = data.substr(i);
}

// Puts a glyph at the cursor in the pen's colours and advances by its width. A zero-width mark is
// added to the previous glyph's cell instead and moves nothing.
void TerminalModel::Print(char32_t glyph) {
  int width = PrintWidth(glyph);
  if (width == 0) {
    // A combining mark joins the glyph printed just before it.
    if (printedAt_ < 0) {
      Fail("a zero-width character after no glyph");
      return;
    }
    // printedAt_ is needed because column_ cannot tell where that glyph is: it is normally past
    // the glyph, but on the last column it stays on it.
    cells_[static_cast<size_t>(row_ * columns_ + printedAt_)].marks.push_back(glyph);
    return;
  }
  if (width == 2 && column_ + 1 >= columns_) {
    Fail("a wide character at the last column");
    return;
  }
  // Must run before the cells are overwritten, while their continuation flags still show which
  // neighbours were halves of an old wide glyph.
  for (int k = 0; k < width; ++k) Break(column_ + k, row_);
  cells_[static_cast<size_t>(row_ * columns_ + column_)] = {glyph, foreground_, background_, {}, false};
  if (width == 2)
    cells_[static_cast<size_t>(row_ * columns_ + column_ + 1)] = {U' ', foreground_, background_, {}, true};
  printedAt_ = column_;
  // Autowrap is off: the last column is overwritten again and again.
  column_ = std::min(column_ + width, columns_ - 1);
}

// With a wide glyph in columns 10 and 11, breaking 11 blanks the lead in 10, and breaking 10 turns
// 11 into an ordinary blank. The neighbour keeps its colours. The cell at x keeps its own glyph,
// which the caller then replaces.
void TerminalModel::Break(int x, int y) {
  ModelCell& cell = cells_[static_cast<size_t>(y * columns_ + x)];
  if (cell.continuation && x > 0) {
    ModelCell& lead = cells_[static_cast<size_t>(y * columns_ + x - 1)];
    lead.glyph = U' ';
    lead.marks.clear();
  } else if (x + 1 < columns_ && cells_[static_cast<size_t>(y * columns_ + x + 1)].continuation) {
    cells_[static_cast<size_t>(y * columns_ + x + 1)].continuation = false;
  }
  cell.continuation = false;
}

// Blanks columns from up to but not including to. Only the two end cells can share a wide glyph
// with a cell outside the range, so only they need Break; an empty range touches nothing.
void TerminalModel::EraseCells(int y, int from, int to) {
  if (from < to) {
    Break(from, y);
    Break(to - 1, y);
  }
  for (int x = from; x < to; ++x)
    cells_[static_cast<size_t>(y * columns_ + x)] = {U' ', -1, backgroundErase_ ? background_ : -1, {}, false};
}

// Moves rows top to bottom, both inclusive, up by count, one row at a time. Copying starts at the
// top so that each row is read before it is overwritten; ScrollDown starts at the bottom for the
// same reason. With top equal to bottom the row is just erased.
void TerminalModel::ScrollUp(int top, int bottom, int count) {
  for (int k = 0; k < count; ++k) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < columns_; ++x) {
        cells_[static_cast<size_t>(y * columns_ + x)] =
            cells_[static_cast<size_t>((y + 1) * columns_ + x)];
      }
    }
    EraseCells(bottom, 0, columns_);
  }
}

void TerminalModel::ScrollDown(int top, int bottom, int count) {
  for (int k = 0; k < count; ++k) {
    for (int y = bottom; y > top; --y) {
      for (int x = 0; x < columns_; ++x) {
        cells_[static_cast<size_t>(y * columns_ + x)] =
            cells_[static_cast<size_t>((y - 1) * columns_ + x)];
      }
    }
    EraseCells(top, 0, columns_);
  }
}

// Scrolls only when the cursor is exactly on the region's bottom row. Below the region it moves
// down and stops at the last row: with region 0 to 22 on 25 rows, a cursor on row 24 stays there
// and nothing scrolls.
void TerminalModel::Index() {
  if (row_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ + 1 < rows_) {
    ++row_;
  }
}

void TerminalModel::ReverseIndex() {
  if (row_ == top_) {
    ScrollDown(top_, bottom_, 1);
  } else if (row_ > 0) {
    --row_;
  }
}

void TerminalModel::Csi(std::string_view parameters, char intermediate, char final) {
  bool question = !parameters.empty() && parameters[0] == '?';
  if (question) parameters.remove_prefix(1);
  // Keeping left-out values apart lets each command choose its default: "5;;7" becomes 5, -1, 7.
  std::vector<int> p;  // -1: left out
  int value = -1;
  for (char c : parameters) {
    if (c == ';') {
      p.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else {
      Fail("CSI parameter '" + std::string(1, c) + "'");
      return;
    }
  }
  // The last value has no semicolon after it. Without parameters this leaves a single -1, so a
  // bare "CSI m" still reaches Sgr as a reset.
  p.push_back(value);
  // Zero counts as left out, as positions and counts start at 1.
  auto param = [&](size_t k, int fallback) { return k < p.size() && p[k] > 0 ? p[k] : fallback; };
  std::string name = std::string(question ? "CSI ?" : "CSI ") + std::string(parameters) +
                     (intermediate ? std::string(1, intermediate) : "") + final;
  if (intermediate) {
    // The cursor's shape is the one sequence with an intermediate that is accepted; it changes
    // nothing in the model.
    if (intermediate != ' ' || final != 'q' || question) Fail(name);
    return;  // the cursor's shape
  }
  if (question) {
    if (parameters == "25" && (final == 'h' || final == 'l')) {
      cursorVisible_ = final == 'h';
    } else {
      Fail(name);
    }
    return;
  }
  int n = param(0, 1);
  auto clampColumn = [&](int x) { return x < 0 ? 0 : x >= columns_ ? columns_ - 1 : x; };
  switch (final) {
    case 'H':
      // Parameters are one-based and ignore the scroll region: "CSI 5;10H" goes to row 4, column
      // 9. Positions beyond the screen stop at its edge.
      row_ = param(0, 1) - 1;
      column_ = clampColumn(param(1, 1) - 1);
      if (row_ >= rows_) row_ = rows_ - 1;
      break;
    case 'A': {
      // A margin stops only a cursor that starts on its inner side. With region 5 to 20, moving up
      // 10 from row 7 ends at 5, but from row 3 at 0.
      int limit = row_ >= top_ ? top_ : 0;
      row_ = row_ - n < limit ? limit : row_ - n;
      break;
    }
    case 'B': {
      int limit = row_ <= bottom_ ? bottom_ : rows_ - 1;
      row_ = row_ + n > limit ? limit : row_ + n;
      break;
    }
    case 'E':
    case 'F': {
      bool down = final == 'E';
      int limit = down ? (row_ <= bottom_ ? bottom_ : rows_ - 1) : (row_ >= top_ ? top_ : 0);
      row_ = down ? (row_ + n > limit ? limit : row_ + n) : (row_ - n < limit ? limit : row_ - n);
      column_ = 0;
      break;
    }
    case 'C':
      column_ = clampColumn(column_ + n);
      break;
    case 'D':
      column_ = clampColumn(column_ - n);
      break;
    case 'G':
      column_ = clampColumn(n - 1);
      break;
    case 'd':
      row_ = n - 1 >= rows_ ? rows_ - 1 : n - 1;
      break;
    case 'J': {
      // The default 0 is refused like every mode but 2, so only clearing the whole screen passes;
      // the cursor stays where it is.
      int mode = param(0, 0);
      if (mode == 2) {
        for (int y = 0; y < rows_; ++y) EraseCells(y, 0, columns_);
      } else {
        Fail(name);
      }
      break;
    }
    case 'K': {
      int mode = param(0, 0);
      if (mode == 0)
        EraseCells(row_, column_, columns_);
      else if (mode == 1)
        EraseCells(row_, 0, column_ + 1);
      else
        EraseCells(row_, 0, columns_);
      break;
    }
    case 'X':
      EraseCells(row_, column_, column_ + n > columns_ ? columns_ : column_ + n);
      break;
    case '@':
    case 'P': {
      // Insert or delete characters: the rest of the row moves right or
      // left, blanks in the background in force come in.
      if (n > columns_ - column_) n = columns_ - column_;
      auto at = [&](int x) { return cells_.begin() + row_ * columns_ + x; };
      if (final == '@') {
        // Source and destination overlap, so the copy to the right runs backwards and the one to
        // the left forwards. On 80 columns with the cursor at 10 and n = 3, inserting moves cells
        // 10-76 to 13-79 and blanks 10-12; deleting moves 13-79 to 10-76 and blanks 77-79.
        std::copy_backward(at(column_), at(columns_ - n), at(columns_));
        EraseCells(row_, column_, column_ + n);
      } else {
        std::copy(at(column_ + n), at(columns_), at(column_));
        EraseCells(row_, columns_ - n, columns_);
      }
      // A wide glyph the move split loses both halves.
      for (int x = 0; x < columns_; ++x) {
        ModelCell& cell = *at(x);
        bool lead = !cell.continuation && PrintWidth(cell.glyph) == 2;
        if (lead && (x + 1 == columns_ || !at(x + 1)->continuation)) {
          cell.glyph = U' ';
          cell.marks.clear();
        } else if (lead) {
          // Steps over the intact right half, which the next turn would otherwise take for an
          // orphan.
          ++x;
        } else if (cell.continuation) {
          cell.continuation = false;
        }
      }
      break;
    }
    case 'L':
    case 'M':
      if (row_ < top_ || row_ > bottom_) {
        Fail(name + " outside the scroll region");
        break;
      }
      // Limits the count to the rows from the cursor to the region's bottom: on row 20 of region 0
      // to 22, inserting 5 lines inserts 3. The cursor's row then serves as the top of the scroll,
      // so rows above it stay.
      if (n > bottom_ - row_ + 1) n = bottom_ - row_ + 1;
      if (final == 'L')
        ScrollDown(row_, bottom_, n);
      else
        ScrollUp(row_, bottom_, n);
      column_ = 0;
      break;
    case 'r': {
      // Without parameters the region is the whole screen again; "2;24" gives rows 1 to 23. An
      // accepted region also sends the cursor home, so the sender has to position it afterwards.
      int top = param(0, 1) - 1, bottom = param(1, rows_) - 1;
      if (bottom >= rows_) bottom = rows_ - 1;
      if (top >= bottom) {
        Fail(name + ": a region needs two rows");
        break;
      }
      top_ = top;
      bottom_ = bottom;
      row_ = column_ = 0;
      break;
    }
    case 'm':
      Sgr(p);
      break;
    default:
      Fail(name);
  }
}

// Codes apply from left to right: "0;93;44" resets both colours, then sets bright yellow on blue.
// Anything but a reset or a colour is refused, bold (1) included, so bright colours have to come
// as 90-97 and 100-107.
void TerminalModel::Sgr(const std::vector<int>& codes) {
  for (int code : codes) {
    if (code <= 0) {
      foreground_ = background_ = -1;
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
      foreground_ = code;
    } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
      background_ = code;
    } else if (code == 39) {
      foreground_ = -1;
    } else if (code == 49) {
      background_ = -1;
    } else {
      Fail("SGR " + std::to_string(code));
    }
  }
}

ScreenCell PcCell(uint16_t pc) {
  // The low byte is the character and the high byte the attribute: 0x1E41 is 'A' in attribute
  // 0x1E.
  auto byte = static_cast<uint8_t>(pc & 0xFF);
  return MakeCell(byte ? Cp437ToUnicode(byte) : 0, static_cast<uint8_t>(pc >> 8));
}

// Compares cell by cell and stops at the first difference, describing it in why together with a
// dump of the screen. why is left alone on success.
bool ModelShows(const TerminalModel& model, const ScreenCell* cells, int rows, std::string& why) {
  if (!model.Error().empty()) {
    why = "the model refused: " + model.Error();
    return false;
  }
  for (int y = 0; y < model.Rows(); ++y) {
    ScreenCell row[kScreenColumns] = {};
    if (y < rows) {
      int shown = std::min(model.Columns(), kScreenColumns);
      // Each row is normalised in two pieces cut at the model's right edge, so neither call gets
      // cells from both sides of it. At 80 columns or more the second piece is empty.
      NormalRow(cells + y * kScreenColumns, shown, row);
      NormalRow(cells + y * kScreenColumns + shown, kScreenColumns - shown, row + shown);
    }
    for (int x = 0; x < model.Columns(); ++x) {
      const ModelCell& got = model.Cell(x, y);
      // These defaults are what a cell outside the editor's 80 columns or given rows must show.
      char32_t glyph = U' ';
      std::u32string marks;
      bool continuation = false;
      int foreground = -1, background = -1;
      if (x < kScreenColumns && y < rows) {
        ScreenCell cell = row[x];
        continuation = IsContinuationCell(cell);
        // Encoding the cell and decoding it again splits it into its first character and the marks
        // that follow, the form in which the model stores them.
        std::string sent;
        AppendCellUtf8(sent, CellChar(cell));
        std::u32string shown = DecodeUtf8(sent);
        if (!continuation) {
          glyph = shown.empty() ? U'?' : shown[0];
          // A combining mark on its own goes out on a blank.
          marks = shown.size() > 1 ? shown.substr(1) : U"";
        }
        foreground = ForegroundOf(CellAttr(cell));
        background = BackgroundOf(CellAttr(cell));
      }
      // A blank shows no foreground, so it is not compared there: an erased cell has foreground -1
      // and still matches a blank in attribute 0x1F, provided its background is 44. The right half
      // of a wide glyph is treated likewise.
      bool same = got.continuation == continuation && got.glyph == glyph && got.marks == marks &&
                  got.background == background &&
                  (continuation || glyph == U' ' || got.foreground == foreground);
      if (!same) {
        why = "cell (" + std::to_string(x) + "," + std::to_string(y) + ") shows U+" +
              std::to_string(static_cast<uint32_t>(got.glyph)) +
              (got.continuation ? " (continuation)" : "") + " marks " +
              std::to_string(got.marks.size()) + " fg " +
              std::to_string(got.foreground) + " bg " + std::to_string(got.background) +
              ", expected U+" + std::to_string(static_cast<uint32_t>(glyph)) +
              (continuation ? " (continuation)" : "") + " marks " + std::to_string(marks.size()) +
              " fg " +
              std::to_string(foreground) + " bg " + std::to_string(background) + "\n" +
              model.Dump();
        return false;
      }
    }
  }
  return true;
}
