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
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"

namespace {

constexpr int kRounds = 15;
constexpr size_t kFileBytes = 900000;

// How the words are written: plain ASCII, with accents of code page 437,
// or with 5% of the words holding characters beyond it (dashes, quotes,
// the euro sign, the letters of Polish, Czech and Hungarian names).
enum class Text { ASCII, ACCENTS, BEYOND };

std::string Generate(Text kind, const char* eol) {
  static const char* const kWords[] = {"the",   "theorem", "holds",  "for",     "every",
                                       "graph", "whose",   "degree", "exceeds", "bound"};
  // The literal before the "a" is split because a hex escape takes in as many hex digits as
  // follow, and "a" is one of them.
  static const char* const kBeyond[] = {"Erd\xC5\x91s",
                                        "Dvo\xC5\x99\xC3\xA1k",
                                        "\xC5\x81ukasz",
                                        "\xE2\x80\x94",
                                        "\xE2\x80\x9Cproof\xE2\x80\x9D",
                                        "5\xE2\x82\xAC",
                                        "Pawe\xC5\x82",
                                        "\xC5\xA0imon",
                                        "\xE2\x80\x98"
                                        "a\xE2\x80\x99",
                                        "\xE2\x80\xA6"};
  const char* accent = kind == Text::ACCENTS ? "caf\xC3\xA9 na\xC3\xAFve " : "cafe naive ";
  std::string text = "\\documentclass{article}";
  text += eol;
  // A fixed seed gives the same text on each run, so that times can be compared between runs.
  unsigned seed = 12345;
  unsigned words = 0;
  // The size is tested before a row is added, so the text passes kFileBytes by less than one row
  // and its line end.
  for (int line = 0; text.size() < kFileBytes; ++line) {
    std::string row;
    if (line % 40 == 0)
      row = "\\section{Part " + std::to_string(line / 40) + "}";
    else if (line % 7 == 0)
      row = "\t\\item $x_{" + std::to_string(line) + "} \\le \\alpha$";
    else {
      while (row.size() < 65u + line % 25) {
        // Unsigned arithmetic wraps, which the generator relies on. Words are picked from the bits
        // above 16 because the lowest bit simply alternates between 0 and 1.
        seed = seed * 1103515245 + 12345;
        // Every twentieth word: 5%.
        if (kind == Text::BEYOND && ++words % 20 == 0)
          row += kBeyond[(seed >> 16) % 10];
        else
          row += kWords[(seed >> 16) % 10];
        row += ' ';
        if (seed % 11 == 0) row += accent;
      }
      // Both the words and the accent text end in a space, so exactly one is dropped here.
      row.pop_back();
    }
    text += row + eol;
  }
  return text;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Prints the best and the median time; returns the median.
double Report(const char* what, std::vector<double> times) {
  // The vector was passed by value, so sorting leaves the caller's order alone.
  std::sort(times.begin(), times.end());
  std::printf("  %-5s best %7.2f ms   median %7.2f ms\n", what, times.front(),
              times[times.size() / 2]);
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  // The folder is the first argument if given, then a TMPDIR that is set and not empty, then /tmp.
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
    Text kind;
    const char* eol;
  } forms[] = {{"ASCII, CR LF", Text::ASCII, "\r\n"},
               {"ASCII, LF", Text::ASCII, "\n"},
               {"UTF-8, CR LF", Text::ACCENTS, "\r\n"},
               {"UTF-8, LF", Text::ACCENTS, "\n"},
               {"UTF-8 beyond code page 437, LF", Text::BEYOND, "\n"}};
  // Filled by the "ASCII, LF" form and used as divisors by the last one, so that form has to stay
  // ahead of it in the list.
  double asciiLoad = 0, asciiSave = 0;
  for (const Form& form : forms) {
    std::string text = Generate(form.kind, form.eol);
    FILE* f = std::fopen(path.c_str(), "wb");
    // The close is checked too, since buffered bytes may reach the disk, and fail to, only then.
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::vector<double> loads, saves;
    for (int round = 0; round < kRounds; ++round) {
      // Opening and closing stay outside the measured time. From the second round on, the file
      // read here is the one the previous round saved.
      int handle = DosOpen(path.c_str(), DOS_READ);
      auto start = std::chrono::steady_clock::now();
      uint8_t result = LoadFile(handle);
      loads.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      DosClose(handle);
      if (result != LOAD_DONE) return 1;
      SetBufferName(path.c_str());
      VarSetString(kVarSlotPath, path.c_str());
      BufferFlags |= BUF_PSEUDO_FILE;  // no virtual file: the save alone is timed
      BufferFlags |= BUF_MODIFIED;     // an unchanged buffer is not written at all
      start = std::chrono::steady_clock::now();
      bool saved = SaveFile(SAVE_ALWAYS);
      saves.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      if (!saved) return 1;
    }
    // lastLine counts from 0, hence the added one.
    std::printf("%s: %zu bytes, %u lines\n", form.name, text.size(), Arena.lastLine + 1u);
    double load = Report("load", loads), save = Report("save", saves);
    // The first character of the line end tells the forms apart: CR LF starts with '\r', so it is
    // not taken as the baseline.
    if (form.kind == Text::ASCII && *form.eol == '\n') asciiLoad = load, asciiSave = save;
    if (form.kind == Text::BEYOND) {
      // Converted with codes, and written back byte for byte.
      if (!(BufferFormat & FORMAT_UTF8) || BufferCodes.Empty()) {
        std::fprintf(stderr, "the file was not converted\n");
        return 1;
      }
      // One byte more than the text, so that a file that has grown reads as size + 1 and fails the
      // comparison instead of matching on its beginning.
      std::string back(text.size() + 1, '\0');
      FILE* in = std::fopen(path.c_str(), "rb");
      size_t got = in ? std::fread(back.data(), 1, back.size(), in) : 0;
      if (in) std::fclose(in);
      // A file that cannot be opened counts as 0 bytes read and fails here as well. The file has
      // been through all rounds by now, so a change made by an earlier save shows too.
      if (got != text.size() || back.compare(0, got, text) != 0) {
        std::fprintf(stderr, "the save changed the file\n");
        return 1;
      }
      // Ratios of medians: a load of 6 ms against 4 ms prints 1.50x. The last figure divides the
      // sums, so the slower of the two operations weighs more.
      std::printf("  against ASCII, LF (medians): load %.2fx, save %.2fx, both %.2fx\n",
                  load / asciiLoad, save / asciiSave, (load + save) / (asciiLoad + asciiSave));
    }
  }
  std::remove(path.c_str());
  ArenaRelease();
  return 0;
}
