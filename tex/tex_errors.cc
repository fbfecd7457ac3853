#include "tex/tex_errors.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/flag_indicators.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tex/line_shifts.h"
#include "tex/log_reader.h"
#include "tex/master_document.h"
#include "tex/problem_message.h"
#include "tex/source_position.h"
#include "tex/tool_logs.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"

namespace {

// The log's name in the box.
constexpr size_t kBoxNameMax = 60;

TexLog texLog;
// The source file of the last problem, read for its line lengths.
SourceLines sourceLines;

// One problem to show, from the log or from a BibTeX or MakeIndex
// transcript.
struct Problem {
  std::string file;  // "" when unknown
  bool hasLine = false;
  uint32_t line = 0;  // in file, from 1
  bool hasColumn = false;
  uint32_t column = 0;  // bytes from the line's start
  TexLogEntry entry;    // a log problem: for its context
  bool fromLog = false;
  std::string text;
  std::string transcript;  // the file View Error Log opens
  uint32_t transcriptLine = 0;
  int64_t since = 0;  // the transcript's time: edits after it move the problem
};

// The viewer's state between two View Errors.
struct Viewer {
  bool loaded = false;
  bool logLoaded = false;
  std::string logName;
  std::vector<ToolProblem> tools;            // of main.blg, then main.ilg
  std::vector<std::string> toolTranscripts;  // for each of tools
  std::vector<int64_t> toolTimes;            // the transcript's time, for each
  size_t nextTool = 0;
  std::vector<std::string> databases;
  Problem current;
  bool hasCurrent = false;
  int64_t logTime = 0;  // the log's modification time
  // The file whose log is read, fixed when it is read: the files the
  // viewer opens (pseudo files, without a master of their own) leave it.
  std::string texFile;
};
Viewer viewer;

// The directory names in the log are relative to: that of the TeX run,
// else the log's own (TeX ran beside its log).
std::string runDirectory;

TexLogOptions CurrentOptions() {
  TexLogOptions options;
  options.trackLines = BufferFlags & BUF_TRACK_LINES;
  options.trackFiles = BufferFlags & BUF_TRACK_FILES;
  options.errorLevel = VarGetWord(kVarErrorLevel);
  options.runDirectory = runDirectory.c_str();
  return options;
}

// The log read last, for the buffer's log when the buffer has none of its
// own (the viewer's pseudo files, the log itself).
std::string lastLogName;

// The file whose log is read: the last one run through TeX; before any run
// from the editor, the master document of the buffer's file (TeX may have
// run outside).
std::string TexFile() {
  const char* file = VarGetString(kVarLastTexFile);
  if (file[0]) return file;
  // A file the viewer opened has the log the viewer read last.
  if (BufferFlags & BUF_PSEUDO_FILE) return std::string();
  return CurrentMasterDocument().path;
}

void Free() {
  texLog.Free();
  sourceLines.Forget();
  viewer = Viewer{};
}

// Step 4 of View Errors: the file the problem lies in becomes the buffer.
// A refused save keeps the buffer as it is.
void SwitchToFile(const char* file) {
  const char* current = BufferFullName();
  if (current && std::strcmp(current, file) == 0) return;
  if (!SaveFile(SAVE_IF_MODIFIED)) return;
  SaveViewState();
  int slot = FindSlot(file);
  if (slot >= 0) {
    OpenSlotOrAny(slot);
    return;
  }
  if (LoadDocument(file)) {
    GotoPosition(0, 0, 0, 0);
    RedrawAll = 1;
    BufferFlags |= BUF_PSEUDO_FILE;
    ShowFlags();
  }
}

std::string WithoutExtension(const std::string& name) {
  size_t slash = name.rfind('/');
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int64_t ModifiedTime(const std::string& path) {
  DosFileStatus status;
  return DosStatPath(path.c_str(), &status) ? status.modified : 0;
}

// The transcripts of BibTeX and MakeIndex beside the log.
void LoadToolProblems(const std::string& logName) {
  std::string base = WithoutExtension(logName);
  std::string folder = FolderOf(logName);
  std::string text;
  if (ReadToolLog(base + ".blg", &text)) {
    for (ToolProblem& p : ReadBibtexLog(text, folder)) {
      viewer.tools.push_back(p);
      viewer.toolTranscripts.push_back(base + ".blg");
      viewer.toolTimes.push_back(ModifiedTime(base + ".blg"));
    }
    viewer.databases = BibtexDatabases(text, folder);
  }
  if (ReadToolLog(base + ".ilg", &text)) {
    for (ToolProblem& p : ReadMakeindexLog(text, folder)) {
      viewer.tools.push_back(p);
      viewer.toolTranscripts.push_back(base + ".ilg");
      viewer.toolTimes.push_back(ModifiedTime(base + ".ilg"));
    }
  }
}

bool Load() {
  sourceLines.Forget();
  viewer = Viewer{};
  viewer.texFile = TexFile();
  char name[kDosPathMax];
  if (!LogName(name, sizeof name)) name[0] = '\0';
  viewer.logLoaded = texLog.Load(name);
  if (!viewer.logLoaded && LastDosError == DOS_ERR_NO_MEMORY)
    return false;  // no memory: reported by the heap
  LoadToolProblems(name);
  if (!viewer.logLoaded && viewer.tools.empty()) {
    char shown[kBoxNameMax + 1];
    ShortenName(shown, name, kBoxNameMax);
    ErrorBox(HELP_VIEWERR, "Could not open log file\n'%s'", shown);
    return false;
  }
  viewer.logName = name;
  viewer.logTime = ModifiedTime(name);
  lastLogName = name;
  runDirectory = VarGetString(kVarTexDirectory);
  if (runDirectory.empty()) {
    runDirectory = name;
    size_t slash = runDirectory.rfind('/');
    runDirectory.erase(slash == std::string::npos ? 0 : slash + (slash == 0));
  }
  viewer.loaded = true;
  return true;
}

// The files a missing citation may stand in: the master's tree and the
// open files.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files = DocumentFiles(viewer.texFile);
  for (int s = 0; s < kFileSlots; ++s) {
    if (!SlotInUse(s)) continue;
    std::string path = SlotPath(s);
    bool known = false;
    for (const std::string& f : files) known = known || f == path;
    if (!known) files.push_back(path);
  }
  return files;
}

// The next problem whose weight exceeds the error level; false at the end.
bool NextProblem(Problem* out) {
  TexLogOptions options = CurrentOptions();
  TexLogEntry entry;
  if (viewer.logLoaded && texLog.Next(options, &entry)) {
    out->fromLog = true;
    out->entry = entry;
    out->text = EntryText(entry);
    out->transcript = viewer.logName;
    out->transcriptLine = entry.logLine;
    out->since = viewer.logTime;
    if (entry.file) out->file = entry.file;
    out->hasLine = entry.hasLine;
    out->line = entry.texLine;
    // A warning without a line concerns the document as a whole.
    if (entry.weight == TEX_WEIGHT_WARNING && !entry.hasLine && options.trackFiles) {
      out->file = viewer.texFile;
    }
    return true;
  }
  while (viewer.nextTool < viewer.tools.size()) {
    size_t i = viewer.nextTool++;
    const ToolProblem& tool = viewer.tools[i];
    if (tool.weight <= options.errorLevel) continue;
    out->text = tool.text;
    out->transcript = viewer.toolTranscripts[i];
    out->transcriptLine = tool.logLine;
    out->since = viewer.toolTimes[i];
    out->file = tool.file;
    out->hasLine = tool.line > 0;
    out->line = tool.line;
    uint32_t line = 0, column = 0;
    std::string file;
    if (!tool.citeKey.empty() && FindCitation(tool.citeKey, SourceFiles(), &file, &line, &column)) {
      out->file = file;
      out->hasLine = true;
      out->line = line;
      out->hasColumn = true;
      out->column = column;
    } else if (!tool.entryKey.empty() &&
               FindDatabaseEntry(tool.entryKey, viewer.databases, &file, &line)) {
      out->file = file;
      out->hasLine = true;
      out->line = line;
    }
    if (out->file.empty()) out->file = viewer.texFile;
    if (!options.trackLines) out->hasLine = false;
    if (!options.trackFiles) out->file.clear();
    return true;
  }
  return false;
}

void NextError() {
  if (!viewer.loaded && !Load()) return;
  Problem problem;
  if (!NextProblem(&problem)) {
    ShowMessage(MSG_KIND_TEX, "<no more errors>");
    RedrawStatus = 0;
    Free();
    return;
  }
  if (!problem.file.empty()) SwitchToFile(problem.file.c_str());

  // The source the line numbers count in: the file TeX was reading, or
  // without the file stack the buffer's own file.
  const char* source = !problem.file.empty() ? problem.file.c_str() : BufferFullName();
  SourcePosition at;
  if (problem.hasLine) {
    if (source) sourceLines.Use(source);
    // Lines inserted or removed above it since the run move it along.
    TexLogEntry place = problem.entry;
    uint32_t shifted = ShiftedLine(source, problem.line - 1, problem.since) + 1;
    if (!problem.fromLog) place = TexLogEntry{};
    place.texLine = shifted;
    if (shifted != problem.line && source && ModifiedTime(source) <= problem.since) {
      // The file is still the one TeX read: the column is found in the line
      // TeX named and goes along with it.
      place.texLine = problem.line;
      SourcePosition read = sourceLines.Locate(place);
      place.hasContext = false;
      place.texLine = shifted;
      at = sourceLines.Locate(place);
      at.column = read.column;
    } else {
      at = sourceLines.Locate(place);
    }
    if (problem.hasColumn && problem.column <= kMaxLineLength) {
      at.column = static_cast<uint32_t>(problem.column);
    }
    if (at.line <= Arena.lastLine) {
      GotoPosition(View.leftColumn, View.topLine, at.column, static_cast<int>(at.line));
    }
  }
  UpdateScreen();
  uint32_t shownLine = at.line + 1;
  std::string message =
      ProblemMessage(problem.file, problem.hasLine ? &shownLine : nullptr, problem.text);
  ShowMessage(MSG_KIND_TEX, "%s", message.c_str());
  RedrawStatus = 0;
  PlaceCursor();
  viewer.current = problem;
  viewer.hasCurrent = true;
}

// The log (or transcript) of the current problem, at its line; the log
// from its start when there is none.
void ViewLog() {
  std::string name;
  uint32_t logLine = 0;
  if (viewer.hasCurrent) {
    name = viewer.current.transcript;
    logLine = viewer.current.transcriptLine;
  } else {
    char log[kDosPathMax];
    if (!LogName(log, sizeof log)) log[0] = '\0';
    name = log;
  }
  int attributes = DosGetAttributes(name.c_str());
  if (attributes < 0 || !(attributes & DOS_ATTR_ARCHIVE)) {
    char shown[kBoxNameMax + 1];
    ShortenName(shown, name.c_str(), kBoxNameMax);
    ErrorBox(HELP_VIEWERR, "Could not open log file\n'%s'", shown);
    return;
  }
  SaveViewState();
  if (!SaveFile(SAVE_IF_MODIFIED)) return;
  SaveViewState();
  if (!LoadDocument(name.c_str())) return;
  // The log's long lines are several buffer lines.
  SourceLines logLines;
  logLines.Use(name.c_str());
  TexLogEntry place;
  place.texLine = logLine + 1;
  SourcePosition at = logLines.Locate(place);
  GotoPosition(0, 0, 0, static_cast<int>(at.line));
  BufferFlags |= BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK;
  ShowFlags();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
}

}  // namespace

bool LogName(char* buffer, size_t size) {
  std::string name;
  std::string texFile = TexFile();
  const char* file = texFile.c_str();
  if (!file[0] && !lastLogName.empty()) {
    name = lastLogName;
  } else if (file[0]) {
    const char* slash = std::strrchr(file, '/');
    const char* base = slash ? slash + 1 : file;
    const char* dot = std::strrchr(base, '.');
    size_t baseLength = dot && dot != base ? static_cast<size_t>(dot - base) : std::strlen(base);
    // TeX writes its log into the directory it ran in, which is the file's
    // own only when the project question was answered Yes.
    const char* directory = VarGetString(kVarLastTexFile)[0] ? VarGetString(kVarTexDirectory) : "";
    if (directory[0]) {
      name = directory;
      if (name.back() != '/') name += '/';
    } else {
      name.assign(file, static_cast<size_t>(base - file));
    }
    name.append(base, baseLength);
    name += ".log";
  } else {
    const char* directory = VarGetString(kVarTexDirectory);
    name = directory;
    if (!name.empty() && name.back() != '/') name += '/';
    name += "texput.log";
  }
  if (name.size() >= size) return false;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return true;
}

void TexErrors(int mode) {
  switch (mode) {
    case TEX_NEXT_ERROR:
      NextError();
      break;
    case TEX_VIEW_LOG:
      ViewLog();
      break;
    case TEX_FORGET_LOG:
      Free();
      ForgetLineShifts();
      break;
    default:
      break;
  }
}
