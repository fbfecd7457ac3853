#include "tex/tex_errors.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/flag_indicators.h"
#include "editor/load_document.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/memory/arena.h"
#include "storage/save_file.h"
#include "tex/log_reader.h"
#include "tex/master_document.h"
#include "tex/source_position.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"
#include "ui/shorten_path.h"

namespace {

// The file name in a message, and the whole message.
constexpr size_t kMessageFileMax = 20;
constexpr size_t kMessageMax = 79;
// The log's name in the box.
constexpr size_t kBoxNameMax = 60;

TexLog texLog;
// The source file of the last problem, read for its line lengths.
SourceLines sourceLines;
// The log line of the current problem, where View Error Log opens the log.
uint32_t currentLogLine = 0;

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
  return CurrentMasterDocument().path;
}

// Log text in the code page the screen shows, where it converts.
void AppendShown(std::string& out, const char* text, size_t length, size_t max) {
  for (size_t i = 0; i < length && out.size() < max;) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    int k = 1;
    if (c >= 0x80) {
      k = DecodeCp437Char(reinterpret_cast<const uint8_t*>(text) + i, length - i, &c);
      if (k <= 0) k = 1, c = static_cast<uint8_t>(text[i]);
    }
    out += c < 0x20 ? ' ' : static_cast<char>(c);
    i += static_cast<size_t>(k);
  }
}

std::string EntryMessage(const TexLogEntry& entry, const char* file, const SourcePosition* at) {
  std::string message;
  if (file) {
    char shown[kMessageFileMax + 1];
    ShortenName(shown, file, kMessageFileMax);
    AppendShown(message, shown, std::strlen(shown), kMessageMax);
  }
  if (at) {
    char number[16];
    std::snprintf(number, sizeof number, "(%u)", at->line);
    message += number;
  }
  if (!message.empty()) message += ':';
  AppendShown(message, entry.text, entry.textLength, kMessageMax);
  if (message.size() > kMessageMax) message.resize(kMessageMax);
  return message;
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

void NextError() {
  if (!texLog.Loaded()) {
    currentLogLine = 0;
    sourceLines.Forget();
    char name[kDosPathMax];
    if (!LogName(name, sizeof name)) name[0] = '\0';
    if (!texLog.Load(name)) {
      if (LastDosError == DOS_ERR_NO_MEMORY) return;  // no memory: reported by the heap
      char shown[kBoxNameMax + 1];
      ShortenName(shown, name, kBoxNameMax);
      ErrorBox(HELP_VIEWERR, "Could not open log file\n'%s'", shown);
      return;
    }
    lastLogName = name;
    runDirectory = VarGetString(kVarTexDirectory);
    if (runDirectory.empty()) {
      runDirectory = name;
      size_t slash = runDirectory.rfind('/');
      runDirectory.erase(slash == std::string::npos ? 0 : slash + (slash == 0));
    }
  }

  TexLogOptions options = CurrentOptions();
  TexLogEntry entry;
  if (!texLog.Next(options, &entry)) {
    ShowMessage(MSG_KIND_TEX, "<no more errors>");
    RedrawStatus = 0;
    texLog.Free();
    sourceLines.Forget();
    return;
  }
  currentLogLine = entry.logLine;
  if (entry.file) SwitchToFile(entry.file);

  // The source the line numbers count in: the file TeX was reading, or
  // without the file stack the buffer's own file.
  const char* source = entry.file ? entry.file : BufferFullName();
  SourcePosition at;
  if (entry.hasLine) {
    if (source) sourceLines.Use(source);
    at = sourceLines.Locate(entry);
    if (at.line <= Arena.lastLine) {
      GotoPosition(View.leftColumn, View.topLine, at.column, static_cast<int>(at.line));
    }
  }
  UpdateScreen();
  std::string message = EntryMessage(entry, entry.file, entry.hasLine ? &at : nullptr);
  ShowMessage(MSG_KIND_TEX, "%s", message.c_str());
  RedrawStatus = 0;
  PlaceCursor();
}

void ViewLog() {
  uint32_t logLine = texLog.Loaded() ? currentLogLine : 0;
  char name[kDosPathMax];
  if (!LogName(name, sizeof name)) name[0] = '\0';
  int attributes = DosGetAttributes(name);
  if (attributes < 0 || !(attributes & DOS_ATTR_ARCHIVE)) {
    char shown[kBoxNameMax + 1];
    ShortenName(shown, name, kBoxNameMax);
    ErrorBox(HELP_VIEWERR, "Could not open log file\n'%s'", shown);
    return;
  }
  SaveViewState();
  if (!SaveFile(SAVE_IF_MODIFIED)) return;
  SaveViewState();
  if (!LoadDocument(name)) return;
  // The log's long lines are several buffer lines.
  SourceLines logLines;
  logLines.Use(name);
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
      texLog.Free();
      sourceLines.Forget();
      currentLogLine = 0;
      break;
    default:
      break;
  }
}
