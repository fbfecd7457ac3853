/*
 * Fills an emptied arena from row 0 upwards, inserting a line for each row but the first, and
 * resets undo and flags after the last write.
 */
#include "bench/bench_buffer.h"

#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"

void FillBuffer(uint32_t lines, const std::function<std::string(uint32_t)>& row) {
  ArenaClear();
  for (uint32_t i = 0; i < lines; ++i) {
    std::string text = row(i);
    if (i > 0) InsertLine(i);
    PutLine(text.c_str(), i, text.size());
  }
  UndoReset();
  BufferFlags &= static_cast<uint16_t>(~(BUF_MODIFIED | BUF_LINE_DIRTY));
}
