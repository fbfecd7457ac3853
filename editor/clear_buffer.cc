#include "editor/clear_buffer.h"

#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "storage/undo.h"

void ClearBuffer() {
  LineBuffer.clear();
  ArenaClear();
  ViewPosition& position = View;
  position = ViewPosition{};
  // The empty buffer has no file to take its form from: it is saved as a
  // new file is, in UTF-8 with LF line ends (its empty line too).
  BufferFormat = FORMAT_UTF8 | FORMAT_LF;
  BufferCodes = TextCodes{};
  BufferStamp = FileStamp{};
  PutLine("", 0, 0);
  UndoReset();  // the empty line is no change the user could undo
  BufferFlags &= ~(BUF_MODIFIED | BUF_LINE_DIRTY | BUF_MARK_ACTIVE);
  ReleaseBufferName();
  RedrawStatus = 1;
  RedrawMarks = 1;
  RedrawAll = 1;
}
