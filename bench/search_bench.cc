// Times a search for a word that only the last line of a 20,000-line
// document holds, and Replace All of a word it holds 2,000 times (see
// search.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/view.h"
#include "shell/find_text.h"
#include "shell/search.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "ui/message_line.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

constexpr int kRounds = 9;
constexpr int kLines = 20000;

// Every tenth line holds "target" once; the last line alone holds "needle".
void Fill() {
  ArenaClear();
  static const char* const kWords[] = {"the", "graph", "whose", "degree", "exceeds", "bound"};
  // The same seed on each call makes the text identical in every round. The unsigned product
  // wraps, and words are picked from bit 16 up because the low bits of such a generator repeat
  // quickly.
  unsigned seed = 12345;
  for (int line = 0; line < kLines; ++line) {
    std::string row;
    while (row.size() < 30) {
      seed = seed * 1103515245 + 12345;
      row += kWords[(seed >> 16) % 6];
      row += ' ';
    }
    if (line % 10 == 5) row += "target ";
    if (line == kLines - 1) row += "needle";
    if (line > 0) InsertLine(static_cast<uint16_t>(line));
    PutLine(row.c_str(), static_cast<uint16_t>(line), row.size());
  }
  BufferFlags = 0;
  UndoReset();
  // The cursor is at the top before the line is loaded, so a downward search has to pass 19,999
  // lines without the needle.
  View.cursorColumn = View.cursorLine = View.leftColumn = View.topLine = 0;
  LoadCurrentLine();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts its own copy; with nine rounds the median is times[4]. The list must not be empty, as
// front() needs an element.
void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-12s best %7.2f ms   median %7.2f ms\n", what, times.front(),
              times[times.size() / 2]);
}

}  // namespace

int main() {
  MemoryConsole console;
  console.OnExhausted([] { return false; });
  if (ArenaInit() != kArenaSize || !ToolkitInit(0) || !ScreenOpen(3)) return 1;
  PaletteDefault();
  View.textRows = 23;
  std::vector<double> searches, replaces;
  for (int round = 0; round < kRounds; ++round) {
    Fill();
    SearchRange range;
    SetWholeBufferRange(range);
    auto start = std::chrono::steady_clock::now();
    bool found = FindText("needle", SEARCH_DOWN, range);
    searches.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    if (!found || View.cursorLine != kLines - 1) return 1;

    // The search left the cursor on the last line, and the replacing below changes the text, so
    // each measurement starts from a new fill.
    Fill();
    VarSetString(kVarSearchString, "target");
    // Six letters like the word it replaces, so the lines keep their length.
    VarSetString(kVarReplacement, "vertex");
    SearchOptions = SEARCH_DOWN;
    // The dialog's Return, then Replace All at the first match.
    console.Key(KEY_RETURN).Then([] {}).Key(BiosKeyForChar('a'));
    start = std::chrono::steady_clock::now();
    UndoBeginCommand(View.cursorColumn);
    SearchCommand(SEARCH_MODE_QUERY);
    UndoEndCommand();
    replaces.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    if (console.Text(24).find("2000 occurrences replaced") == std::string::npos) {
      std::fprintf(stderr, "Replace All said: %s\n", console.Text(24).c_str());
      return 1;
    }
  }
  std::printf("search and replace in %d lines:\n", kLines);
  Report("search", searches);
  Report("replace all", replaces);
  ArenaRelease();
  return 0;
}
