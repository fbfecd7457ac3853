#include "shell/word_count_box.h"

#include <cstdio>
#include <string>
#include <vector>

#include "help/topics.h"
#include "shell/writing_source.h"
#include "ui/msgbox.h"
#include "writing/project_index.h"
#include "writing/word_count.h"

namespace {

std::string Row(const char* name, int file, int project) {
  char row[64];
  std::snprintf(row, sizeof row, "%-20s %9d %9d\n", name, file, project);
  return row;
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
        continue;
      }
      ++files;
    }
  }
  std::string table = "                      This file   Project\n";
  table += Row("Words", file.Words(), project.Words());
  table += Row("  in the text", file.text, project.text);
  table += Row("  in headings", file.headings, project.headings);
  table += Row("  in captions", file.captions, project.captions);
  table += Row("Headings", file.headingCount, project.headingCount);
  table += Row("Figures and tables", file.floatCount, project.floatCount);
  table += Row("Inline formulas", file.inlineMath, project.inlineMath);
  table += Row("Displayed formulas", file.displayMath, project.displayMath);
  char footer[48];
  std::snprintf(footer, sizeof footer, "(the project has %d file%s)", files, files == 1 ? "" : "s");
  table += footer;
  MessageBoxF(MSG_OK, HELP_WORDCOUNT, "Word Count", "%s", table.c_str());
  return 1;
}
