/*
 * Refuses an edit with an error box that names the reason; the caller must then leave the text
 * unchanged.
 */
#include "editor/edit_rules.h"

#include "editor/view_state.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/msgbox.h"

bool EditAllowed() {
  if (!(BufferFlags & (BUF_READ_ONLY | BUF_READ_ONLY_LOCK))) return true;
  // With the lock alone, a partly loaded file gets the general message below.
  if ((BufferFlags & BUF_READ_ONLY) && (BufferFormat & FORMAT_PARTIAL)) {
    ErrorBox(HELP_PARTFILE, "Only part of this file\nwas loaded: it may\nnot be edited.");
    return false;
  }
  ErrorBox(HELP_READONLY, "Read-only files may\nnot be edited.");
  return false;
}

void ReportLineTooLong(int64_t line) {
  // Counted from 1, as the status line shows lines.
  RedrawAll = 1;
  ErrorBox(HELP_LINETOOLONG, "Line %lld too long", static_cast<long long>(line + 1));
}
