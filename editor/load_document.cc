#include "editor/load_document.h"

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/shorten_path.h"
#include "editor/clear_buffer.h"
#include "editor/current_line.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "ui/ask_create.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"

namespace {

// Names in the loading message and the questions: 3 + "..." + 55.
constexpr size_t kShownNameMax = 61;

}  // namespace

bool LoadDocument(const char* path) {
  char shown[kShownNameMax + 1];
  ShortenName(shown, path, kShownNameMax);

  DosHandle file(DosOpen(path, DOS_READ));
  bool created = false;
  if (!file.valid()) {
    uint16_t code = LastDosError;
    // A file that exists but cannot be opened is not offered for creation:
    // creating it would empty it.
    if (DosPlaceUnreachable(code) || DosGetAttributes(path) >= 0) {
      DosErrorBox(code, path);
      return false;
    }
    if (AskCreate(shown) != ASK_YES) return false;
    file = DosHandle(DosCreate(path, 0));
    if (!file.valid()) {
      ErrorBox(HELP_NOCREAT, "'%s':Could not create file.", shown);
      return false;
    }
    created = true;
  }

  // A device or a pipe never ends: only regular files are documents.
  DosFileStatus status;
  if (!DosStatHandle(file.get(), &status) || !status.regular) {
    DosErrorBox(LastDosError ? LastDosError : uint16_t{DOS_ERR_ACCESS_DENIED}, path);
    return false;
  }

  if (!created && DisplayEnable > 0) {
    ShowMessage(MSG_KIND_INFO, "Loading %s...", shown);
    RedrawStatus = 1;
    StatusEnable = 1;
  }
  uint8_t loaded = LoadFile(file.get());
  if (loaded == LOAD_ERROR) ErrorBox(HELP_DEFAULT, "Error reading file.");
  file.Close();
  if (loaded != LOAD_DONE) {
    ClearBuffer();
    return false;
  }

  BufferFlags &= ~(BUF_MODIFIED | BUF_LINE_DIRTY | BUF_PSEUDO_FILE | BUF_MARK_ACTIVE);
  int attributes = DosGetAttributes(path);
  // Part of a file may be read, never written back over the whole.
  if ((attributes >= 0 && (attributes & DOS_ATTR_READONLY)) || (BufferFormat & FORMAT_PARTIAL))
    BufferFlags |= BUF_READ_ONLY;
  else
    BufferFlags &= ~BUF_READ_ONLY;
  ShowBufferFlags();
  SetBufferName(path);
  LoadCurrentLine();
  RedrawAll = 1;
  RedrawMarks = 1;
  RemoveStaleSaveFile(path);
  return true;
}
