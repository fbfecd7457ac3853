/*
 * Turns cursor moves and colour changes into escape sequences. The forms of a move are weighed by
 * computed length before a byte is appended, so the length functions and the append functions must
 * agree byte for byte. For colours, both attributes become parameters for the colour mode the
 * terminal output has now, and just the parameters that differ are sent. Nothing is remembered
 * between calls: the caller passes in where the cursor stands and which attribute is in force, and
 * has to keep both up to date.
 */
#include "core/console/terminal_sequences.h"

#include <cstdint>
#include <string_view>

#include "core/console/terminal_output.h"

namespace {

// PC colour order (blue 1, red 4) to ANSI order (red 1, blue 4).
int AnsiColour(int pc) {
  // Swaps bits 0 and 2 and keeps bit 1: 6 (binary 110) becomes 3 (011). Bit 3, the brightness, is
  // dropped, so callers add it themselves.
  return (pc & 1) << 2 | (pc & 2) | (pc & 4) >> 2;
}

int Digits(int n) {
  return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5;
}

// n must not be negative. The digits come out lowest first and are appended in reverse; the do
// loop runs once even for 0, which gives "0".
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (length > 0) out += digits[--length];
}

// The ways of moving, cheapest chosen by length.
enum class Vertical { NONE, INDEX, REVERSE_INDEX, DOWN, UP };
enum class Horizontal { NONE, ABSOLUTE, FORWARD, BACKWARD };

// A tie goes to ABSOLUTE. From column 9 to 11, forward by 2 takes 4 bytes against 5 for column 12,
// so FORWARD wins; from 1 to 0 both take 3.
Horizontal HorizontalWay(int from, int to) {
  if (from < 0) return Horizontal::ABSOLUTE;
  if (from == to) return Horizontal::NONE;
  int absolute = CsiLength(to + 1);
  if (to > from)
    return CsiLength(to - from) < absolute ? Horizontal::FORWARD : Horizontal::ABSOLUTE;
  return CsiLength(from - to) < absolute ? Horizontal::BACKWARD : Horizontal::ABSOLUTE;
}

int HorizontalLength(Horizontal way, int from, int to) {
  switch (way) {
    case Horizontal::NONE:
      return 0;
    case Horizontal::ABSOLUTE:
      return CsiLength(to + 1);
    case Horizontal::FORWARD:
      return CsiLength(to - from);
    case Horizontal::BACKWARD:
      return CsiLength(from - to);
  }
  return 0;
}

void AppendHorizontal(std::string& out, Horizontal way, int from, int to) {
  switch (way) {
    case Horizontal::NONE:
      break;
    case Horizontal::ABSOLUTE:
      AppendCsi(out, to + 1, 'G');
      break;
    case Horizontal::FORWARD:
      AppendCsi(out, to - from, 'C');
      break;
    case Horizontal::BACKWARD:
      AppendCsi(out, from - to, 'D');
      break;
  }
}

struct Move {
  enum Kind {
    ABSOLUTE,
    RELATIVE,
    LINE
  } kind = ABSOLUTE;  // LINE: to column 0 of the row, then along
  // Counted from the old column for RELATIVE and from column 0 for LINE; unused for ABSOLUTE.
  Horizontal horizontal = Horizontal::NONE;
  int length = 0;
};

// Columns and rows count from 1 in the sequence. Row 4, column 9 is ESC [ 5 ; 1 0 H, 7 bytes; the
// top left corner needs no numbers, 3 bytes.
int AbsoluteLength(int column, int row) {
  int length = 3;
  if (row != 0 || column != 0) length += Digits(row + 1);
  if (column != 0) length += 1 + Digits(column + 1);
  return length;
}

// With the row unknown, only the absolute form can work. Otherwise a later form must be strictly
// shorter to win. From column 10, row 5 to column 0, row 6: absolute takes 4 bytes, relative 2 +
// 3, and next line just 2.
Move BestMove(int fromColumn, int fromRow, int column, int row) {
  Move best;
  best.length = AbsoluteLength(column, row);
  if (fromRow < 0) return best;
  int dy = row - fromRow;
  int vertical = dy == 0 ? 0 : dy == 1 || dy == -1 ? 2 : CsiLength(dy > 0 ? dy : -dy);
  Horizontal across = HorizontalWay(fromColumn, column);
  int relative = vertical + HorizontalLength(across, fromColumn, column);
  if (relative < best.length) best = {Move::RELATIVE, across, relative};
  if (dy != 0) {
    Horizontal along = HorizontalWay(0, column);
    // Only one row down has a two-byte form here; one row up to column 0 takes a CSI of 3 bytes.
    int line = (dy == 1 ? 2 : CsiLength(dy > 0 ? dy : -dy)) + HorizontalLength(along, 0, column);
    if (line < best.length) best = {Move::LINE, along, line};
  }
  return best;
}

}  // namespace

int CsiLength(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}

void AppendCsi(std::string& out, int n, char final) {
  out += "\x1B[";
  if (n != 1) AppendNumber(out, n);
  out += final;
}

int CursorMoveLength(int fromColumn, int fromRow, int column, int row) {
  return BestMove(fromColumn, fromRow, column, row).length;
}

void AppendCursorMove(std::string& out, int fromColumn, int fromRow, int column, int row) {
  if (fromRow == row && fromColumn == column && fromRow >= 0 && fromColumn >= 0) return;
  Move move = BestMove(fromColumn, fromRow, column, row);
  // Means nothing when fromRow is unknown, but BestMove then returns ABSOLUTE, which does not use
  // it.
  int dy = row - fromRow;
  switch (move.kind) {
    case Move::ABSOLUTE:
      out += "\x1B[";
      if (row != 0 || column != 0) AppendNumber(out, row + 1);
      if (column != 0) {
        out += ';';
        AppendNumber(out, column + 1);
      }
      out += 'H';
      break;
    case Move::RELATIVE:
      if (dy == 1)
        out += "\033D";
      else if (dy == -1)
        out += "\x1BM";
      else if (dy != 0)
        AppendCsi(out, dy > 0 ? dy : -dy, dy > 0 ? 'B' : 'A');
      // The vertical step keeps the column, so the way along still starts at fromColumn.
      AppendHorizontal(out, move.horizontal, fromColumn, column);
      break;
    case Move::LINE:
      if (dy == 1)
        out += "\033E";
      else
        AppendCsi(out, dy > 0 ? dy : -dy, dy > 0 ? 'E' : 'F');
      AppendHorizontal(out, move.horizontal, 0, column);
      break;
  }
}

std::string CursorMove(int fromColumn, int fromRow, int column, int row) {
  std::string out;
  AppendCursorMove(out, fromColumn, fromRow, column, row);
  return out;
}

namespace {

// The PC's own colours (VGA), in PC order.
constexpr uint32_t kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// What an attribute sets, in the terminal's colours: the foreground and
// background parameters, and bold and reverse where colours are few.
struct Sgr {
  // Bare parameters, without CSI or the final m; both stay empty when the terminal has no colours.
  std::string foreground, background;
  bool bold = false, reverse = false;
};

// Brightness as the eye sees it, of a PC colour (0-255 scale times 100).
int Luminance(int colour) {
  uint32_t rgb = kPcRgb[colour & 0x0F];
  return static_cast<int>(30 * (rgb >> 16) + 59 * (rgb >> 8 & 0xFF) + 11 * (rgb & 0xFF));
}

void AppendRgb(std::string& out, int base, int colour) {
  uint32_t rgb = kPcRgb[colour & 0x0F];
  AppendNumber(out, base);
  out += ";2;";
  AppendNumber(out, static_cast<int>(rgb >> 16));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb >> 8 & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb & 0xFF));
}

// Takes a known attribute only; -1 would pass for bright white on bright white. For 0x1E, sixteen
// colours give 93 and 44, eight give 33 and 44 with bold.
Sgr SgrOf(int attribute) {
  Sgr sgr;
  int fg = attribute & 0x0F, bg = attribute >> 4 & 0x0F;
  switch (CurrentTerminalOutput().colours) {
    case TerminalColours::SIXTEEN:
      AppendNumber(sgr.foreground, (fg & 8 ? 90 : 30) + AnsiColour(fg));
      AppendNumber(sgr.background, (bg & 8 ? 100 : 40) + AnsiColour(bg));
      break;
    case TerminalColours::EIGHT:
      // Bright foregrounds are bold, as the Linux console shows them;
      // bright backgrounds lose their brightness.
      AppendNumber(sgr.foreground, 30 + AnsiColour(fg & 7));
      AppendNumber(sgr.background, 40 + AnsiColour(bg & 7));
      sgr.bold = (fg & 8) != 0;
      break;
    case TerminalColours::DIRECT:
      AppendRgb(sgr.foreground, 38, fg);
      AppendRgb(sgr.background, 48, bg);
      break;
    case TerminalColours::NONE:
      // Dark on light is reverse video; a bright foreground is bold.
      sgr.reverse = Luminance(bg) > Luminance(fg);
      sgr.bold = (fg & 8) != 0;
      break;
  }
  return sgr;
}

void AppendParameter(std::string& out, bool& first, std::string_view parameter) {
  if (!first) out += ';';
  out += parameter;
  first = false;
}

}  // namespace

void AppendColourChange(std::string& out, int from, int to) {
  if (from == to) return;
  Sgr want = SgrOf(to);
  TerminalColours colours = CurrentTerminalOutput().colours;
  bool flags = colours == TerminalColours::EIGHT || colours == TerminalColours::NONE;
  if (from < 0 && flags) {  // bold and reverse are not known either
    out += ColourReset(to);
    return;
  }
  // For an unknown attribute the empty strings differ from any colour wanted, so both colours are
  // sent.
  Sgr have = from < 0 ? Sgr{} : SgrOf(from);
  std::string params;
  bool first = true;
  // 22 and 27 switch off bold or reverse alone, so the colours in force survive and need no
  // resending.
  if (have.bold != want.bold) AppendParameter(params, first, want.bold ? "1" : "22");
  if (have.reverse != want.reverse) AppendParameter(params, first, want.reverse ? "7" : "27");
  if (have.foreground != want.foreground) AppendParameter(params, first, want.foreground);
  if (have.background != want.background) AppendParameter(params, first, want.background);
  // Different attributes can look the same: with eight colours 0x17 and 0x97 give equal
  // parameters. Going on would send ESC [ m, which resets everything.
  if (first) return;
  out += "\x1B[";
  out += params;
  out += 'm';
}

std::string ColourChange(int from, int to) {
  std::string out;
  AppendColourChange(out, from, to);
  return out;
}

std::string ColourReset(int to) {
  Sgr want = SgrOf(to);
  // The 0 has to come first, since parameters take effect in order and it would wipe out those
  // before it.
  std::string out = "\x1B[0";
  if (want.bold) out += ";1";
  if (want.reverse) out += ";7";
  if (!want.foreground.empty()) out += ";" + want.foreground;
  if (!want.background.empty()) out += ";" + want.background;
  out += 'm';
  return out;
}
