// Loads and saves a generated LaTeX file of about 900 KB and prints the
// times (see load_save.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/save_file.h"

namespace {

constexpr int kRounds = 15;
constexpr size_t kFileBytes = 900000;

std::string Generate(bool utf8, const char* eol) {
  static const char* const kWords[] = {"the",   "theorem", "holds",  "for",     "every",
                                       "graph", "whose",   "degree", "exceeds", "bound"};
  const char* accent = utf8 ? "caf\xC3\xA9 na\xC3\xAFve " : "cafe naive ";
  std::string text = "\\documentclass{article}";
  text += eol;
  unsigned seed = 12345;
  for (int line = 0; text.size() < kFileBytes; ++line) {
    std::string row;
    if (line % 40 == 0)
      row = "\\section{Part " + std::to_string(line / 40) + "}";
    else if (line % 7 == 0)
      row = "\t\\item $x_{" + std::to_string(line) + "} \\le \\alpha$";
    else {
      while (row.size() < 65u + line % 25) {
        seed = seed * 1103515245 + 12345;
        row += kWords[(seed >> 16) % 10];
        row += ' ';
        if (seed % 11 == 0) row += accent;
      }
      row.pop_back();
    }
    text += row + eol;
  }
  return text;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-5s best %7.2f ms   median %7.2f ms\n", what, times.front(),
              times[times.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = argc > 1 ? argv[1] : (tmp && *tmp ? tmp : "/tmp");
  std::string path = folder + "/pw_bench.tex";
  MemoryConsole console;
  // A question would be a failure here: show it and stop.
  console.OnExhausted([&console] {
    for (int y = 0; y < console.Rows(); ++y) std::fprintf(stderr, "%s\n", console.Text(y).c_str());
    return false;
  });
  if (ArenaInit() != kArenaSize) return 1;
  struct Form {
    const char* name;
    bool utf8;
    const char* eol;
  } forms[] = {{"ASCII, CR LF", false, "\r\n"},
               {"ASCII, LF", false, "\n"},
               {"UTF-8, CR LF", true, "\r\n"},
               {"UTF-8, LF", true, "\n"}};
  for (const Form& form : forms) {
    std::string text = Generate(form.utf8, form.eol);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::vector<double> loads, saves;
    for (int round = 0; round < kRounds; ++round) {
      int handle = DosOpen(path.c_str(), DOS_READ);
      auto start = std::chrono::steady_clock::now();
      uint8_t result = LoadFile(handle);
      loads.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      DosClose(handle);
      if (result != LOAD_DONE) return 1;
      SetBufferName(path.c_str());
      VarSetString(5, path.c_str());
      BufferFlags |= BUF_PSEUDO_FILE;  // no virtual file: the save alone is timed
      BufferFlags |= BUF_MODIFIED;     // an unchanged buffer is not written at all
      start = std::chrono::steady_clock::now();
      bool saved = SaveFile(SAVE_ALWAYS);
      saves.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      if (!saved) return 1;
    }
    std::printf("%s: %zu bytes, %u lines\n", form.name, text.size(), Arena.lastLine + 1u);
    Report("load", loads);
    Report("save", saves);
  }
  std::remove(path.c_str());
  ArenaRelease();
  return 0;
}
