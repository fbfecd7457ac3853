// Steps with View Errors through every problem of the log of a generated
// document of thousands of pages, run through the installed latex, and
// prints the time per step (see tex_errors.md).
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/load_document.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "tex/tex_errors.h"

namespace {

// One chapter: about 30 pages, four box warnings, one error and five
// warnings (three undefined references, two package warnings of two lines).
std::string Chapter() {
  static const char* const kWords[] = {"the",   "theorem", "holds",  "for",     "every",
                                       "graph", "whose",   "degree", "exceeds", "bound"};
  std::string text = "\\section{A chapter}\n";
  unsigned seed = 12345;
  for (int paragraph = 0; paragraph < 240; ++paragraph) {
    for (int line = 0; line < 6; ++line) {
      std::string row;
      while (row.size() < 70) {
        seed = seed * 1103515245 + 12345;
        row += kWords[(seed >> 16) % 10];
        row += ' ';
      }
      text += row + "\n";
    }
    if (paragraph % 60 == 10) text += "\\hbox to 40pt{an overfull box (with a parenthesis)}\n";
    if (paragraph % 60 == 40) text += "Supercalifragilisticexpialidociousandevenlongerwords.\n";
    if (paragraph == 100) text += "An \\undefinedmacro in the text.\n";
    if (paragraph % 80 == 20) text += "See \\ref{nowhere" + std::to_string(paragraph) + "}.\n";
    if (paragraph % 120 == 50) {
      text += "\\PackageWarning{bench}{A warning\\MessageBreak over two lines}\n";
    }
    text += "\n";
  }
  return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // A failing fclose counts as a failed write, because buffered bytes may reach the file only
  // then.
  return f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fclose(f) == 0;
}

double Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(argc > 1 ? argv[1] : (tmp && *tmp ? tmp : "/tmp")) + "/pw_tex_bench";
  mkdir(folder.c_str(), 0700);
  if (!WriteFile(folder + "/chapter.tex", Chapter())) return 1;
  // The virtual files of the files the viewer opens go beside the document.
  SetTempDirectory(folder.c_str());

  MemoryConsole console;
  console.OnExhausted([&console] {
    for (int y = 0; y < console.Rows(); ++y) std::fprintf(stderr, "%s\n", console.Text(y).c_str());
    return false;
  });
  if (ArenaInit() != kArenaSize) return 1;
  View.textRows = static_cast<uint8_t>(console.Rows() - 2);

  // The same document at three lengths, then with the box warnings showing
  // their whole contents (a log of megabytes).
  struct Size {
    int chapters;
    bool detailed;
  };
  for (Size size : {Size{25, false}, Size{50, false}, Size{100, false}, Size{100, true}}) {
    int chapters = size.chapters;
    std::string main = "\\documentclass{article}\n";
    if (size.detailed) main += "\\showboxbreadth=100000 \\showboxdepth=100\n";
    main += "\\begin{document}\n";
    for (int i = 0; i < chapters; ++i) main += "\\input{chapter}\n";
    main += "\\end{document}\n";
    if (!WriteFile(folder + "/main.tex", main)) return 1;
    std::string run = "cd '" + folder +
                      "' && max_print_line=32000 error_line=254 half_error_line=238 "
                      "latex -interaction=nonstopmode main.tex </dev/null >/dev/null 2>&1";
    std::system(run.c_str());
    struct stat log;
    if (stat((folder + "/main.log").c_str(), &log) != 0) {
      std::fprintf(stderr, "latex wrote no log in %s\n", folder.c_str());
      return 1;
    }

    VarSetString(kVarLastTexFile, (folder + "/main.tex").c_str());
    VarSetString(kVarTexDirectory, folder.c_str());
    BufferFlags |= BUF_TRACK_LINES | BUF_TRACK_FILES;
    // main.tex was written anew: the image of the last size goes with its
    // slot, or going back to it would ask whether to refresh.
    FreeSlot(0);
    if (!LoadDocument((folder + "/main.tex").c_str())) return 1;
    VarSetString(kVarSlotPath, (folder + "/main.tex").c_str());
    currentSlot = previousSlot = 0;
    TexErrors(TEX_FORGET_LOG);

    std::vector<double> steps;
    auto all = std::chrono::steady_clock::now();
    for (;;) {
      auto start = std::chrono::steady_clock::now();
      TexErrors(TEX_NEXT_ERROR);
      steps.push_back(Microseconds(std::chrono::steady_clock::now() - start));
      if (console.Text(console.Rows() - 1).rfind("<no more errors>", 0) == 0) break;
      if (steps.size() > 100000) return 1;
    }
    double total = Microseconds(std::chrono::steady_clock::now() - all);
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "%d chapters%s: log %.1f MB, %zu problems; all %.1f ms (%.2f ms per MB);"
        " per Alt+F9 median %.1f us, max %.1f us (the first reads the log)\n",
        chapters, size.detailed ? " (whole boxes)" : "", log.st_size / 1e6, steps.size() - 1,
        total / 1000, total / 1000 / (log.st_size / 1e6), sorted[sorted.size() / 2], sorted.back());
  }
  ArenaRelease();
  return 0;
}
