// Times the state written after an idle moment (the image of the modified
// buffer with its undo ring, the clipboard, the view and, when what it
// names changed, the profile) on the benchmark's large document (see
// state_write.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "config/profile.h"
#include "core/console/memory_console.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "shell/state_keeper.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"

namespace {

constexpr int kRounds = 25;

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-28s best %6.2f ms   median %6.2f ms   worst %6.2f ms\n", what, times.front(),
              times[times.size() / 2], times.back());
}

// One change on line, as typing and leaving the line store it.
bool Change(uint32_t line, int round) {
  TextLine text;
  GetLine(line, &text);
  std::string changed = text.substr(0, 200) + " " + std::to_string(round);
  return PutLine(changed.c_str(), line, changed.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: state_write_bench DOCUMENT [FOLDER]\n");
    return 2;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = argc > 2 ? argv[2] : (tmp && *tmp ? tmp : "/tmp");
  MemoryConsole console;
  console.OnExhausted([&console] {
    for (int y = 0; y < console.Rows(); ++y) std::fprintf(stderr, "%s\n", console.Text(y).c_str());
    return false;
  });
  if (ArenaInit() != kArenaSize) return 1;
  SetTempDirectory(folder.c_str());
  std::string profile = folder + "/pw_bench.ini";
  SetProfilePath(profile.c_str());

  int handle = DosOpen(argv[1], DOS_READ);
  if (handle < 0 || LoadFile(handle) != LOAD_DONE) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  DosClose(handle);
  int32_t bytes = 0;
  {
    int h = DosOpen(argv[1], DOS_READ);
    bytes = DosSeek(h, 0, DOS_SEEK_END);
    DosClose(h);
  }
  SetBufferName(argv[1]);
  VarSetString(kVarSlotPath, argv[1]);
  currentSlot = 0;
  KeepStateStart(true);

  // The first write after a change names the image: the profile follows.
  // Every later one while the user types rewrites the image in place.
  std::vector<double> typing, named;
  uint32_t lines = Arena.lastLine + 1u;
  for (int round = 0; round < kRounds; ++round) {
    if (!Change(static_cast<uint32_t>(round * 700 % lines), round)) return 1;
    auto start = std::chrono::steady_clock::now();
    WriteKeptState(false);
    (round == 0 ? named : typing).push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    if (!VarGet(kVarEditsImage, nullptr)) return 1;
    if (!Change(static_cast<uint32_t>(round * 500 % lines), round)) return 1;
    start = std::chrono::steady_clock::now();
    WriteKeptState(true);
    named.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
  }
  // What every key costs: the idle hook's look at the state while keys
  // come (the cursor line changes between two looks, so nothing is written).
  constexpr int kLooks = 20000;
  BufferFlags |= BUF_LINE_DIRTY;
  if (LineBuffer.size() < 64) LineBuffer.resize(64, ' ');
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLooks; ++i) {
    LineBuffer[i % 64] = static_cast<char>('a' + i % 26);
    KeepStateWhenIdle();
  }
  double look = Milliseconds(std::chrono::steady_clock::now() - start) * 1000.0 / kLooks;
  BufferFlags &= ~BUF_LINE_DIRTY;

  std::printf("%s: %d bytes, %u lines, records %u bytes\n", argv[1], bytes, lines, Arena.top);
  std::printf("  %-28s %6.2f us a key\n", "idle hook's look", look);
  Report("idle write while typing", typing);
  Report("idle write with the profile", named);
  DeleteTempFiles();
  std::remove(profile.c_str());
  ArenaRelease();
  return 0;
}
