// Times the writing aids on a generated project of 200 included files and
// a 50 MB bibliography: completion of citation keys and labels and the
// outline (the first time, which builds the index, and again), and spell
// checking an 800 KB file with the installed hunspell (see
// writing_aids.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "writing/completion.h"
#include "writing/outline.h"
#include "writing/project_index.h"
#include "writing/spell_checker.h"
#include "writing/spell_text.h"

namespace {

// Each file has one chapter label, ten section labels and ten figure labels, so the project holds
// 4,200 labels.
constexpr int kFiles = 200;

const char* const kWords[] = {"the",   "theorem", "holds",    "for",   "every", "graph",
                              "whose", "degree",  "exceeds",  "bound", "lemma", "proof",
                              "space", "compact", "operator", "ring"};

// One sequence runs through the chapters, the bibliography and the spelling text, so an added or
// removed call changes all the text generated after it.
unsigned seed = 12345;
const char* Word() {
  seed = seed * 1103515245 + 12345;
  // The 16 must match the number of entries in kWords.
  return kWords[(seed >> 16) % 16];
}

std::string Paragraph(int lines) {
  std::string text;
  for (int l = 0; l < lines; ++l) {
    std::string row;
    while (row.size() < 60) row += std::string(Word()) + ' ';
    text += row + "\n";
  }
  return text;
}

// True only if opening, writing and closing all succeed. The close counts too, because buffered
// bytes may reach the disk only then and fail there.
bool WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  return f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fclose(f) == 0;
}

// Runs f once and gives the elapsed milliseconds. Results leave f through its captures, which also
// lets one timing sit inside another, as in the spell check.
template <typename F>
double Time(F f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// About 80,000 entries of ten lines each.
std::string Bibliography() {
  const char* const surnames[] = {"abel",    "banach", "cantor",  "euler",   "galois",
                                  "hilbert", "klein",  "noether", "riemann", "weyl"};
  std::string bib;
  for (int n = 0; bib.size() < 50u * 1000 * 1000; ++n) {
    seed = seed * 1103515245 + 12345;
    // The remainder is 0 to 136, so the years run from 1890 to 2026.
    int year = 1890 + static_cast<int>((seed >> 16) % 137);
    // The running number keeps keys distinct when surname and year repeat. For n = 123 the key
    // starts with "euler" (index 3) and ends in ":123", and the authors are cantor (index 2) and
    // banach (index 1).
    bib += "@article{" + std::string(surnames[n % 10]) + std::to_string(year) + ":" +
           std::to_string(n) + ",\n  author = {" + surnames[(n / 10) % 10] + ", Anna and " +
           surnames[(n / 100) % 10] + ", Boris},\n  title = {On " + Word() + " " + Word() + " of " +
           Word() + " spaces},\n  journal = {Annals of Mathematics},\n  year = {" +
           std::to_string(year) + "},\n  volume = {12},\n  pages = {1--42},\n" + "  abstract = {" +
           Paragraph(6) + "}\n}\n\n";
  }
  return bib;
}

void Report(const char* what, std::vector<double> times, size_t count) {
  std::sort(times.begin(), times.end());
  std::printf("%-16s again: best %6.2f ms, median %6.2f ms, %zu found\n", what, times[0],
              times[times.size() / 2], count);
}

}  // namespace

int main() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/pw-writing-bench";
  // Files of an earlier run would otherwise mix with the new ones, and fopen creates no folders,
  // so chapters must exist before the loop writes into it.
  if (std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "/chapters'").c_str()) != 0)
    return 1;
  std::string root = folder + "/thesis.tex";
  std::string main = "\\documentclass{book}\n\\begin{document}\n";
  for (int f = 0; f < kFiles; ++f) {
    std::string name = "chapters/c" + std::to_string(f);
    // LaTeX's \include adds ".tex" itself, so the name goes in without it while the file is
    // written with it.
    main += "\\include{" + name + "}\n";
    std::string text =
        "\\chapter{Chapter " + std::to_string(f) + "}\\label{ch:" + std::to_string(f) + "}\n";
    for (int s = 0; s < 10; ++s) {
      std::string id = std::to_string(f) + ":" + std::to_string(s);
      text += "\\section{Section " + std::to_string(s) + "}\\label{sec:" + id + "}\n" +
              Paragraph(20) + "\\begin{figure}\\caption{A figure}\\label{fig:" + id +
              "}\\end{figure}\n";
    }
    if (!WriteFile(folder + "/" + name + ".tex", text)) return 1;
  }
  main += "\\bibliography{refs}\n\\end{document}\n";
  if (!WriteFile(root, main) || !WriteFile(folder + "/refs.bib", Bibliography())) return 1;

  // One index serves all the calls below; a new one for each would make every round pay for
  // reading the project again.
  ProjectIndex index;
  KnownNames known;
  auto complete = [&](const std::string& line) {
    // The cursor is taken to be at the end of the line, just after the typed prefix.
    CompletionContext context = FindCompletionContext(line, static_cast<int>(line.size()));
    return CompletionCandidates(context, &index, root, known).size();
  };
  size_t n = 0;
  // This has to come before any other use of the index, and it can be timed only once, so it has
  // no median.
  double first = Time([&] { n = complete("\\cite{euler19"); });
  std::printf("citation keys, first (index built): %8.1f ms, %zu found\n", first, n);
  // The prefixes go from narrow to wide. "sec:1" begins the section labels of files 1, 10 to 19
  // and 100 to 199, which is 1,110 labels, while the empty \ref prefix rules out none of the
  // 4,200.
  for (const char* line : {"\\cite{euler19", "\\cite{e", "\\ref{sec:1", "\\ref{"}) {
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) times.push_back(Time([&] { n = complete(line); }));
    Report(line, times, n);
  }
  std::vector<double> times;
  // The completions have already used the index, so these rounds count as repeats too.
  for (int round = 0; round < 9; ++round)
    times.push_back(Time([&] { n = BuildOutline(&index, root).size(); }));
  Report("outline", times, n);

  // 800 KB of text with a misspelling in every hundredth line.
  std::vector<std::string> lines;
  size_t bytes = 0;
  while (bytes < 800000) {
    std::string line;
    while (line.size() < 60) line += std::string(Word()) + ' ';
    if (lines.size() % 7 == 0) line += "$x^2$ \\ref{sec:a} \\textbf{bold}";
    if (lines.size() % 100 == 50) line += " mispeled";
    bytes += line.size() + 1;
    lines.push_back(line);
  }
  SpellChecker checker;
  // The figures for completion and outline are already printed, so a missing hunspell is reported
  // but still ends with status 0.
  if (checker.Start(DefaultDictionary("en_US"), "") != SpellStatus::OK) {
    std::printf("spell checking: hunspell could not start\n");
    return 0;
  }
  // What a run does: one pass without suggestions over everything, then
  // the lines that may hold a misspelling, with suggestions.
  size_t misses = 0, suspects = 0;
  double pass = 0;
  double spell = Time([&] {
    SpellLineState state;
    std::vector<std::string> masked;
    // The state passes from each line to the next, so the lines must be masked in document order.
    // This work counts in the total but not in pass.
    for (const std::string& line : lines) masked.push_back(SpellCheckedText(line, &state, false));
    std::set<std::string> words;
    pass = Time([&] { checker.MisspelledWords(masked, &words); });
    // Leaves only the lambda: the report below still prints, with zero lines asked again.
    if (words.empty()) return;
    std::vector<Misspelling> found;
    for (const std::string& line : masked) {
      // Asking for suggestions is kept to lines that may hold one of the words found, about one in
      // a hundred here.
      if (!MayHoldMisspelling(line, words)) continue;
      ++suspects;
      // A failed check ends the timing early, and the report then shows the counts reached so far.
      if (checker.Check(line, &found) != SpellStatus::OK) return;
      misses += found.size();
    }
  });
  std::printf(
      "spell checking %zu lines (%zu bytes): %8.1f ms, of which %.1f ms the pass "
      "without suggestions; %zu lines asked again, %zu misspellings\n",
      lines.size(), bytes, spell, pass, suspects, misses);
  return std::system(("rm -rf '" + folder + "'").c_str()) == 0 ? 0 : 1;
}
