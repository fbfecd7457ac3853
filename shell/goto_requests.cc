#include "shell/goto_requests.h"

#include <cstring>
#include <optional>

#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "editor/file_slots.h"
#include "editor/full_path.h"
#include "editor/goto_position.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "shell/dispatch_depth.h"
#include "shell/file_commands.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "tex/log_reader.h"
#include "tex/source_position.h"
#include "ui/message_line.h"

namespace {

int listener = -1;
std::optional<GotoRequest> waiting;
// Going to a place may ask a question (save the buffer?), whose wait
// serves requests too: they wait for this one to end.
bool going = false;

constexpr int kShownName = 40;

// Makes the file the buffer; false when it is not there afterwards.
bool Activate(const char* path) {
  const char* current = BufferFullName();
  if (current && std::strcmp(current, path) == 0 && !(BufferFlags & BUF_PSEUDO_FILE)) return true;
  int slot = FindSlot(path);
  if (slot < 0) {
    AddFile(path);
  } else if (SaveFile(SAVE_IF_MODIFIED)) {
    SaveViewState();
    OpenSlotOrAny(slot);
  }
  current = BufferFullName();
  return current && std::strcmp(current, path) == 0;
}

}  // namespace

void GotoRequestsStart() {
  if (listener >= 0) return;
  // The launcher's socket, else one of the editor's own. Programs the
  // editor runs do not see the variable.
  const char* inherited = DosGetEnv(kGotoFdVariable);
  if (inherited) {
    listener = GotoAdoptListener(inherited);
    DosSetEnv(kGotoFdVariable, nullptr);
  }
  if (listener < 0) listener = GotoListen();
  ConsoleWatchFd(listener);
}

void GotoRequestsStop() {
  ConsoleWatchFd(-1);
  GotoStopListening(listener);
  listener = -1;
}

void ServeGotoRequests() {
  GotoRequest request;
  while (GotoAccept(listener, request)) waiting = request;
  if (!waiting || DispatchRunning() || going) return;
  request = *waiting;
  waiting.reset();
  going = true;
  GoToPlace(request);
  going = false;
}

void GoToPlace(const GotoRequest& request) {
  char shown[kShownName + 1];
  ShortenPath(shown, request.file.c_str(), kShownName);
  DosFileStatus status;
  if (!DosStatPath(request.file.c_str(), &status)) {
    ShowMessage(MSG_KIND_ERROR, "Go to: '%s' does not exist", shown);
    return;
  }
  if (!status.regular) {
    ShowMessage(MSG_KIND_ERROR, "Go to: '%s' is not a file", shown);
    return;
  }
  // Named as the file list names its files.
  char path[kDosPathMax];
  if (!MakeFullPath(request.file.c_str(), path, sizeof path)) return;
  UndoBeginCommand(View.cursorColumn);
  if (Activate(path)) {
    // The line as the file counts it, in the buffer's lines (a long line
    // is several of them).
    SourceLines lines;
    lines.Use(path);
    TexLogEntry entry;
    entry.hasLine = true;
    entry.texLine = request.line;
    SourcePosition at = lines.Locate(entry);
    uint32_t line = at.line > Arena.lastLine ? Arena.lastLine : at.line;
    int column = request.column > 0 ? static_cast<int>(request.column) - 1 : 0;
    GotoPosition(View.leftColumn, View.topLine, column, static_cast<int>(line));
    RedrawAll = 1;
    RedrawStatus = 1;
  }
  UndoEndCommand();
  UpdateScreen();
  PlaceCursor();
}
