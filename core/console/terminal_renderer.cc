#include "core/console/terminal_renderer.h"

#include "core/console/cp437.h"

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

std::string Csi(int n, char final) {
  std::string s = "\x1B[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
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

void TerminalScreen::Invalidate() {
  cells.clear();
  penColumn = penRow = -1;
  attribute = -1;
  cursorVisible = cursorBlock = -1;
}

std::string CursorMove(int fromColumn, int fromRow, int column, int row) {
  std::string best = "\x1B[";
  if (row != 0 || column != 0) best += std::to_string(row + 1);
  if (column != 0) best += ";" + std::to_string(column + 1);
  best += 'H';
  if (fromRow < 0) return best;
  std::string relative;
  if (row != fromRow) relative = row > fromRow ? Csi(row - fromRow, 'B') : Csi(fromRow - row, 'A');
  relative += HorizontalMove(fromColumn, column);
  return relative.size() < best.size() ? relative : best;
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

void RenderFrame(TerminalScreen& screen, const ScreenCell* cells, int rows,
                 const TerminalCursor& cursor, std::string& out) {
  const int width = kScreenColumns;
  if (screen.cells.size() != static_cast<size_t>(width * rows)) {
    // Unknown contents: clear in the terminal's own colours, so that columns
    // beyond 80 and rows beyond ours are blank, then draw every cell.
    out += "\x1B[0m\x1B[2J";
    screen.cells.assign(static_cast<size_t>(width * rows), 0);
    screen.attribute = -1;
    screen.penColumn = screen.penRow = -1;
    for (int i = 0; i < width * rows; ++i) screen.cells[static_cast<size_t>(i)] = static_cast<ScreenCell>(~cells[i]);
  }
  const int drawColumns = screen.columns < width ? screen.columns : width;
  const int drawRows = screen.rows > 0 && screen.rows < rows ? screen.rows : rows;
  for (int y = 0; y < drawRows; ++y) {
    for (int x = 0; x < drawColumns; ++x) {
      size_t at = static_cast<size_t>(y * width + x);
      ScreenCell cell = cells[at];
      if (screen.cells[at] == cell) continue;
      int attribute = cell >> 8;
      if (screen.penRow != y || screen.penColumn != x) {
        std::string move = CursorMove(screen.penColumn, screen.penRow, x, y);
        // A short run of unchanged cells in the current colours is cheaper to
        // send again than to jump over.
        if (screen.penRow == y && screen.penColumn >= 0 && screen.penColumn < x) {
          std::string again;
          bool usable = true;
          for (int gx = screen.penColumn; gx < x && usable; ++gx) {
            ScreenCell known = screen.cells[static_cast<size_t>(y * width + gx)];
            usable = (known >> 8) == screen.attribute;
            again += Cp437ToUtf8(static_cast<uint8_t>(known & 0xFF));
          }
          if (usable && again.size() <= move.size()) move = again;
        }
        out += move;
      }
      out += ColourChange(screen.attribute, attribute);
      screen.attribute = attribute;
      out += Cp437ToUtf8(static_cast<uint8_t>(cell & 0xFF));
      screen.cells[at] = cell;
      screen.penRow = y;
      // Autowrap is off: at the terminal's last column the cursor stays put.
      screen.penColumn = x + 1 < screen.columns ? x + 1 : -1;
      if (screen.penColumn < 0) screen.penRow = -1;
    }
  }
  if (cursor.visible) {
    if (screen.penColumn != cursor.column || screen.penRow != cursor.row) {
      out += CursorMove(screen.penColumn, screen.penRow, cursor.column, cursor.row);
      screen.penColumn = cursor.column;
      screen.penRow = cursor.row;
    }
    if (screen.cursorBlock != static_cast<int>(cursor.block)) {
      out += cursor.block ? "\x1B[1 q" : "\x1B[3 q";  // DECSCUSR blinking block / underline
      screen.cursorBlock = cursor.block;
    }
  }
  if (screen.cursorVisible != static_cast<int>(cursor.visible)) {
    out += cursor.visible ? "\x1B[?25h" : "\x1B[?25l";
    screen.cursorVisible = cursor.visible;
  }
}
