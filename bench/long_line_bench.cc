// Typing in the middle of a line of 1 MB against typing in a line of 60
// characters, with the source colours on and off: time and heap bytes per
// key, through the editor's whole key path (see long_line.md).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_buffer.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/editor_options.h"
#include "editor/goto_position.h"
#include "editor/source_view.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

std::atomic<uint64_t> allocated{0};

constexpr int kKeys = 200;
constexpr int kRounds = 5;

// Prose with commands, math and braces, as a paragraph kept on one line.
std::string Paragraph(size_t length) {
  const std::string words =
      "The bound $f(x_{1}) \\le [a, b]$ holds for \\emph{every} graph whose degree is "
      "at most $k$, as \\cite{knuth} shows in \\ref{s10}. ";
  std::string text;
  while (text.size() < length) text += words;
  text.resize(length);
  return text;
}

void Fill(const std::string& line) {
  const std::string around = "A line of text before and after the long one.";
  FillBuffer(41, [&](uint32_t i) { return i == 20 ? line : around; });
}

double Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct Measure {
  double microseconds;  // per key, best round
  double bytes;         // heap bytes allocated per key, that round
};

// Types kKeys characters at column of line 20 of a fresh copy of line,
// the screen drawn after every key.
Measure Typing(const std::string& line, uint32_t column) {
  Measure best{1e30, 0};
  for (int round = 0; round < kRounds; ++round) {
    Fill(line);
    GotoPosition(static_cast<int>(column) - 40, 0, static_cast<int>(column), 20);
    LoadCurrentLine();
    RedrawAll = RedrawMarks = 1;
    UpdateScreen();
    while (!(EditorOptions() & OPT_PLAIN_SOURCE) && !PrepareSourceRows(View.topLine, View.textRows)) {
      SourceColourWhenIdle();
    }
    uint64_t before = allocated.load();
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kKeys; ++k) {
      ConsoleEvent event{};
      event.key = BiosKeyForChar(static_cast<uint8_t>("ab$\\{ }x"[k % 8]));
      EditorEvent(&event);
    }
    double us = Microseconds(std::chrono::steady_clock::now() - start) / kKeys;
    if (us < best.microseconds) {
      best = {us, static_cast<double>(allocated.load() - before) / kKeys};
    }
  }
  return best;
}

void Row(const char* what, size_t length) {
  std::string line = Paragraph(length);
  SetBufferName("long.tex");
  uint32_t middle = static_cast<uint32_t>(length / 2);
  SetEditorOptions(OPT_PLAIN_SOURCE);
  Measure off = Typing(line, middle);
  SetEditorOptions(0);
  ForgetSourceStates();
  Measure on = Typing(line, middle);
  std::printf("%-22s colours off %8.2f us/key %10.0f B/key   on %8.2f us/key %10.0f B/key\n",
              what, off.microseconds, off.bytes, on.microseconds, on.bytes);
}

}  // namespace

void* operator new(size_t n) {
  allocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main() {
  MemoryConsole console;
  console.OnExhausted([] { return false; });
  if (!ArenaReserve() || !ToolkitInit(0) || !ScreenOpen(3)) return 1;
  PaletteDefault();
  View.textRows = 23;
  DisplayEnable = 1;
  Row("a line of 60 characters", 60);
  Row("a line of 1 MB", 1 << 20);
  ArenaRelease();
  return 0;
}
