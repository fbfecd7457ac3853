/*
 * Counts words, headings, figures and formulas for the buffer and for its project and shows both
 * in one table. WordCountCommand counts the buffer's lines, takes the project's files from the
 * writing index and adds up their counts. It then formats the results as lines of text, which
 * ShowTable links into a chain of static items and draws in a window that stays until the dialog
 * ends.
 */
#include "shell/word_count_box.h"

#include <cstdio>
#include <string>
#include <vector>

#include "help/show_help.h"
#include "help/topics.h"
#include "shell/writing_source.h"
#include "ui/dialog.h"
#include "ui/items.h"
#include "ui/window.h"
#include "writing/project_index.h"
#include "writing/word_count.h"

namespace {

constexpr int kRows = 10;

TextItem texts[kRows];
Gadget helpButton{nullptr, nullptr, 33, kRows + 2, 0, 0, G_HELP, 0, nullptr, 0};
Gadget okButton{&helpButton, nullptr, 2, kRows + 2, 0, 0, G_OK, GA_FOCUS, nullptr, 0};

// Fills 40 columns: the name is padded to 20, and each number stands right-aligned in 9 after a
// space, so the numbers end in columns 30 and 40.
std::string Row(const char* name, int file, int project) {
  char row[64];
  std::snprintf(row, sizeof row, "%-20s %9d %9d", name, file, project);
  return row;
}

// The items only point at the strings in rows, so the caller must keep rows unchanged until this
// returns. Rows beyond kRows are not shown, and missing ones are drawn empty.
void ShowTable(const std::vector<std::string>& rows) {
  for (int i = 0; i < kRows; ++i) {
    texts[i] = TextItem{i + 1 < kRows ? &texts[i + 1] : nullptr,
                        nullptr,
                        i < static_cast<int>(rows.size()) ? rows[i].c_str() : "",
                        2,
                        static_cast<int16_t>(i + 1),
                        0,
                        0};
  }
  WindowRecord window{-1, -1, 46, kRows + 6, 0, 0, "Word Count", 0, 0, nullptr};
  if (!WindowOpen(&window, HELP_WORDCOUNT)) return;
  DrawTexts(&texts[0], window.placedX, window.placedY);
  // Help shows its page and then runs the dialog again; any other result closes the window.
  while (DialogRun(&okButton, window.placedX, window.placedY, nullptr) == &helpButton)
    ShowHelp(HELP_WORDCOUNT);
  WindowClose(&window);
}

}  // namespace

int WordCountCommand(int) {
  std::vector<std::string> lines = BufferLinesUtf8();
  WordCounts file = CountWords(lines);
  WordCounts project;
  std::string root = ProjectRoot();
  int files = 0;
  if (root.empty()) {
    project = file;
    files = 1;
  } else {
    std::string current = NormalPath(root);
    for (const std::string& path : WritingIndex().Files(root)) {
      std::vector<std::string> text;
      if (path == current) {
        project += file;
      } else if (ReadTextLines(path, &text)) {
        project += CountWords(text);
      } else {
        // A file that cannot be read is left out of the sums and of the number of files in the
        // footer.
        continue;
      }
      ++files;
    }
  }
  std::vector<std::string> rows = {"                      This file   Project"};
  rows.push_back(Row("Words", file.Words(), project.Words()));
  rows.push_back(Row("  in the text", file.text, project.text));
  rows.push_back(Row("  in headings", file.headings, project.headings));
  rows.push_back(Row("  in captions", file.captions, project.captions));
  rows.push_back(Row("Headings", file.headingCount, project.headingCount));
  rows.push_back(Row("Figures and tables", file.floatCount, project.floatCount));
  rows.push_back(Row("Inline formulas", file.inlineMath, project.inlineMath));
  rows.push_back(Row("Displayed formulas", file.displayMath, project.displayMath));
  char footer[48];
  std::snprintf(footer, sizeof footer, "(the project has %d file%s)", files, files == 1 ? "" : "s");
  rows.push_back(footer);
  ShowTable(rows);
  return 1;
}
