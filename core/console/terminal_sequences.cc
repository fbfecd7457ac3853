#include "core/console/terminal_sequences.h"

namespace {

// PC colour order (blue 1, red 4) to ANSI order (red 1, blue 4).
int AnsiColour(int pc) { return (pc & 1) << 2 | (pc & 2) | (pc & 4) >> 2; }

int ForegroundCode(int attribute) {
  int fg = attribute & 0x0F;
  return (fg & 8 ? 90 : 30) + AnsiColour(fg);
}

int BackgroundCode(int attribute) {
  int bg = attribute >> 4 & 0x0F;
  return (bg & 8 ? 100 : 40) + AnsiColour(bg);
}

// Horizontal move within a row; from may be -1 (unknown column).
std::string HorizontalMove(int from, int to) {
  std::string absolute = Csi(to + 1, 'G');
  if (from < 0) return absolute;
  if (from == to) return {};
  std::string relative = to > from ? Csi(to - from, 'C') : Csi(from - to, 'D');
  return relative.size() < absolute.size() ? relative : absolute;
}

}  // namespace

std::string Csi(int n, char final) {
  std::string s = "\x1B[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string CursorMove(int fromColumn, int fromRow, int column, int row) {
  std::string best = "\x1B[";
  if (row != 0 || column != 0) best += std::to_string(row + 1);
  if (column != 0) best += ";" + std::to_string(column + 1);
  best += 'H';
  if (fromRow < 0) return best;
  auto consider = [&best](std::string move) {
    if (move.size() < best.size()) best = std::move(move);
  };
  std::string vertical;
  if (row == fromRow + 1) vertical = "\x1B" "D";
  else if (row == fromRow - 1) vertical = "\x1BM";
  else if (row != fromRow) vertical = row > fromRow ? Csi(row - fromRow, 'B') : Csi(fromRow - row, 'A');
  consider(vertical + HorizontalMove(fromColumn, column));
  if (row != fromRow) {
    // To the first column of the row, then along it.
    std::string line = row == fromRow + 1 ? "\x1B" "E" : row > fromRow ? Csi(row - fromRow, 'E') : Csi(fromRow - row, 'F');
    consider(line + HorizontalMove(0, column));
  }
  return best;
}

std::string ColourChange(int from, int to) {
  int fg = ForegroundCode(to), bg = BackgroundCode(to);
  bool fgChanged = from < 0 || ForegroundCode(from) != fg;
  bool bgChanged = from < 0 || BackgroundCode(from) != bg;
  if (!fgChanged && !bgChanged) return {};
  std::string s = "\x1B[";
  if (fgChanged) s += std::to_string(fg);
  if (fgChanged && bgChanged) s += ';';
  if (bgChanged) s += std::to_string(bg);
  s += 'm';
  return s;
}

std::string ColourReset(int to) {
  return "\x1B[0;" + std::to_string(ForegroundCode(to)) + ";" + std::to_string(BackgroundCode(to)) + "m";
}
