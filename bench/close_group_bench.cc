// ctrl+x (Close group) at the end of a LaTeX document whose only open
// group is \begin{document} on line 3: the scan walks the whole text. Prints
// the times for 5,000, 10,000 and 20,000 lines (see close_group.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/group_commands.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "ui/palette.h"

namespace {

constexpr int kRounds = 25;

// Lines of about 40 characters: prose, commands with arguments, items,
// inline and display math and comments; every group closed on its line.
std::string Row(uint32_t line) {
  switch ((line + 8) % 10) {
    case 0:
      return "\\section{Part " + std::to_string(line / 10) + "} \\label{s" + std::to_string(line) +
             "}";
    case 1:
      return "The bound $f(x_{" + std::to_string(line) + "}) \\le [a, b]$ holds.";
    case 2:
      return "\\begin{itemize} % a list (of three";
    case 3:
      return "  \\item every graph \\{ whose \\} degree";
    case 4:
      return "\\end{itemize}";
    case 5:
      return "\\[ \\sum_{i=1}^{n} (a_i + b_i) \\]";
    case 6:
      return "see \\cite[p.~4]{knuth} and \\ref{s10} here";
    case 7:
      return "plain words of a long enough line of text";
    case 8:
      return "a line break \\\\[2pt] and \\( x^2 \\) too";
    default:
      return "\\emph{emphasis} and \\textbf{bold} text";
  }
}

void MakeDocument(uint32_t lines) {
  const char* head[] = {"\\documentclass{article}", "\\usepackage{amsmath}", "",
                        "\\begin{document}"};
  ArenaClear();
  for (uint32_t i = 0; i < lines; ++i) {
    std::string text = i < 4 ? head[i] : Row(i);
    if (i > 0) InsertLine(i);
    PutLine(text.c_str(), i, text.size());
  }
  InsertLine(lines);
  UndoReset();
  View.cursorLine = lines;
  View.cursorColumn = 0;
  // Puts the cursor line on the bottom text row. With 23 text rows and 5,000 lines the window
  // starts at 4978 and ends at 5000.
  View.topLine = lines - View.textRows + 1;
  View.leftColumn = 0;
  // Must follow the cursor's placing, since it fetches the line the cursor is on.
  LoadCurrentLine();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  MemoryConsole console;
  // Should the command wait for input, the screen goes to stderr to show what it was asking.
  console.OnExhausted([&console] {
    for (int y = 0; y < console.Rows(); ++y) std::fprintf(stderr, "%s\n", console.Text(y).c_str());
    return false;
  });
  PaletteDefault();
  ScreenOpen(kVideoModeText);
  View.textRows = static_cast<uint8_t>(console.Rows() - 2);
  DisplayEnable = 1;
  if (ArenaInit() != kArenaSize) return 1;
  for (uint32_t lines : {5000u, 10000u, 20000u}) {
    MakeDocument(lines);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      RunEditorCommand(CloseGroup, 0, 1);
      times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      // Checked after the clock has stopped. A scan that ends early or finds another group would
      // give a meaningless time, so the bench fails instead.
      if (LineBuffer != "\\end{document}") {
        std::fprintf(stderr, "ctrl+x inserted '%s': %s\n", LineBuffer.c_str(),
                     console.Text(console.Rows() - 1).c_str());
        return 1;
      }
      // Takes the inserted \end{document} back; otherwise the next round would find the group
      // already closed. The line is then loaded again so that LineBuffer matches the text.
      Undo();
      LoadCurrentLine();
    }
    std::sort(times.begin(), times.end());
    // The times are sorted, so the first is the best and index 12 of the 25 is the median.
    std::printf("%6u lines: best %6.2f ms   median %6.2f ms   %s\n", lines, times.front(),
                times[times.size() / 2], console.Text(console.Rows() - 1).substr(0, 24).c_str());
  }
  ArenaRelease();
  return 0;
}
