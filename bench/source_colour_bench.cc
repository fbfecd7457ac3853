// Typing in a large TeX file and a large bibliography with the source
// colours on and off, side by side, and the work of colouring a first
// screen far down the file (see source_colour.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_buffer.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/editor_options.h"
#include "editor/source_view.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

constexpr int kKeys = 2000;
constexpr int kRounds = 5;

// About 40 characters a line: prose, commands, math, environments and
// comments, with an unclosed $ now and then that a blank line ends.
std::string TexRow(uint32_t line) {
  switch (line % 12) {
    case 0:
      return "\\section{Part " + std::to_string(line) + "} \\label{s" + std::to_string(line) + "}";
    case 1:
      return "The bound $f(x_{" + std::to_string(line) + "}) \\le [a, b]$ holds.";
    case 2:
      return "\\begin{itemize} % a list of three";
    case 3:
      return "  \\item every graph \\{ whose \\} degree";
    case 4:
      return "\\end{itemize}";
    case 5:
      return "\\[ \\sum_{i=1}^{n} (a_i + b_i) \\]";
    case 6:
      return "\\begin{equation} e = mc^2 \\end{equation}";
    case 7:
      return "an open dollar $ that runs on";
    case 8:
      return "";
    case 9:
      return "\\begin{verbatim} $x$ \\end{verbatim}";
    case 10:
      return "plain words of a long enough line of text";
    default:
      return "\\emph{emphasis} and \\textbf{bold} text";
  }
}

std::string BibRow(uint32_t line) {
  switch (line % 6) {
    case 0:
      return "@article{key" + std::to_string(line) + ",";
    case 1:
      return "  author = {A. Author and B. {van} Writer},";
    case 2:
      return "  title = \"On the {TeX} of " + std::to_string(line) + "\",";
    case 3:
      return "  journal = {Journal of Things},";
    case 4:
      return "  year = 1999";
    default:
      return "}";
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Goes to line, draws the screen, then types kKeys characters there
// (Return after every 30): the time per key in microseconds, best round.
// The typed text stays; each round types into what the last one left.
double Typing(uint32_t line) {
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    GotoPosition(0, line, 0, line);
    LoadCurrentLine();
    RedrawAll = RedrawMarks = 1;
    UpdateScreen();
    while (SourceColourWhenIdle() == false && !(EditorOptions() & OPT_PLAIN_SOURCE)) {
      RedrawMarks = 1;
      UpdateScreen();
      if (PrepareSourceRows(View.topLine, View.textRows)) break;
    }
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kKeys; ++k) {
      ConsoleEvent event{};
      event.key = k % 31 == 30 ? KeyCode{KEY_RETURN}
                               : BiosKeyForChar(static_cast<uint8_t>("ab$\\{ }%"[k % 8]));
      EditorEvent(&event);
    }
    rounds.push_back(Milliseconds(std::chrono::steady_clock::now() - start) * 1000.0 / kKeys);
  }
  return *std::min_element(rounds.begin(), rounds.end());
}

void Side(const char* what, const char* name, std::string (*row)(uint32_t), uint32_t lines) {
  FillBuffer(lines, row);
  SetBufferName(name);
  uint32_t middle = lines / 2;
  SetEditorOptions(OPT_PLAIN_SOURCE);
  double off = Typing(middle);
  SetEditorOptions(0);
  ForgetSourceStates();
  double on = Typing(middle);
  std::printf("%-14s %8u lines  typing: off %6.2f us/key  on %6.2f us/key  (%+.1f %%)\n", what,
              lines, off, on, (on - off) * 100.0 / off);
}

// The start state of the last screen, worked out from nothing.
void FirstScreen(const char* name, std::string (*row)(uint32_t), uint32_t lines) {
  FillBuffer(lines, row);
  SetBufferName(name);
  SetEditorOptions(0);
  ForgetSourceStates();
  uint32_t top = lines - View.textRows;
  GotoPosition(0, top, 0, lines - 1);
  LoadCurrentLine();
  auto start = std::chrono::steady_clock::now();
  int steps = 1;
  bool done = PrepareSourceRows(top, View.textRows);
  auto first = std::chrono::steady_clock::now();
  while (!done) {
    done = SourceColourWhenIdle();
    ++steps;
  }
  double all = Milliseconds(std::chrono::steady_clock::now() - start);
  std::printf(
      "%-14s first screen at the end: first step %6.2f ms, %d steps, %7.1f ms in all "
      "(%.0f lines/ms)\n",
      name, Milliseconds(first - start), steps, all, lines / all);
}

}  // namespace

int main() {
  MemoryConsole console;
  console.OnExhausted([] { return false; });
  if (!ArenaReserve() || !ToolkitInit(0) || !ScreenOpen(3)) return 1;
  PaletteDefault();
  View.textRows = 23;
  DisplayEnable = 1;
  // About 800 KB of LaTeX and 50 MB of bibliography.
  Side("LaTeX", "big.tex", TexRow, 20000);
  Side("bibliography", "big.bib", BibRow, 1500000);
  FirstScreen("big.tex", TexRow, 1000000);
  FirstScreen("big.bib", BibRow, 1500000);
  ArenaRelease();
  return 0;
}
