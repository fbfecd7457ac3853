// The TeX log reader over any bytes: every entry must lie inside the log,
// the walk must end within one entry per byte, and locating an entry's
// line and column in a source file must stay inside that file. The run
// directory holds a few files, so that "(" names push and ")" pops and
// "a.tex:3: " prefixes (-file-line-error) name a file. The same bytes go
// through the BibTeX and MakeIndex readers, once as they are and once
// behind their first lines.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tex/log_reader.h"
#include "tex/source_position.h"
#include "tex/tool_logs.h"

namespace {

std::string directory;

void Write(const std::string& name, const char* text) {
  FILE* f = std::fopen((directory + "/" + name).c_str(), "wb");
  if (!f) std::abort();
  std::fputs(text, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/pwfuzz.XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) std::abort();
  directory = made;
  std::string sub = directory + "/sub";
  if (mkdir(sub.c_str(), 0700) != 0) std::abort();
  Write("a.tex", "\\documentclass{article}\n\\begin{document}\nHello \\foo world.\n");
  Write("sub/b.tex", "\tTab\there \\bar\r\n\xc3\xa9t\xc3\xa9 \\x\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TexLog log;
  if (!log.LoadBytes(reinterpret_cast<const char*>(data), size)) return 0;
  TexLogOptions options;
  options.runDirectory = directory.c_str();
  options.errorLevel = size > 0 && data[0] == 'E' ? 10000 : 0;
  SourceLines source;
  TexLogEntry entry;
  size_t entries = 0;
  while (log.Next(options, &entry)) {
    if (++entries > size + 1) std::abort();
    if (entry.textLength > size) std::abort();
    if (entry.text < log.Bytes().data() - 1 ||
        entry.text + entry.textLength > log.Bytes().data() + log.Bytes().size()) {
      std::abort();
    }
    // A warning's joined text is no longer than its lines, and a prefixed
    // error's names a file that exists.
    if (EntryText(entry).size() > entry.textLength + 2) std::abort();
    if (entry.lineErrorForm && (!entry.file || access(entry.file, R_OK) != 0)) std::abort();
    if (entry.hasLine) {
      source.Use(entry.file ? entry.file : (directory + "/a.tex").c_str());
      SourcePosition at = source.Locate(entry);
      if (at.column >= 250) std::abort();
    }
  }
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& text :
       {bytes, "This is BibTeX\n" + bytes, "This is makeindex\n" + bytes}) {
    for (const ToolProblem& p : ReadBibtexLog(text, directory + "/")) {
      if (p.text.size() > text.size() + 1) std::abort();
    }
    for (const ToolProblem& p : ReadMakeindexLog(text, directory + "/")) {
      if (p.text.size() > text.size() + 1) std::abort();
    }
  }
  return 0;
}
