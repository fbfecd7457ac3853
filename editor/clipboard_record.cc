/*
 * Builds and reads the head of a clipboard record: a kind byte, then the length in one byte or,
 * for wide records, in four.
 */
#include "editor/clipboard_record.h"

#include "storage/memory/arena.h"

void AppendClipRecord(uint8_t kind, const char* text, size_t n, std::string* out) {
  if (n < kWideRecordFrom) {
    out->push_back(static_cast<char>(kind));
    out->push_back(static_cast<char>(n));
  } else {
    out->push_back(static_cast<char>(kind | CLIP_WIDE));
    // Low byte first: a wide length of 1000 goes out as E8 03 00 00.
    for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>(n >> shift));
  }
  out->append(text, n);
}

bool ParseClipRecord(const uint8_t* p, size_t avail, ClipRecordHead* head) {
  if (avail < 2) return false;
  // The first byte tells how long the head is, so the available bytes are checked again before the
  // wide length is read.
  head->header = 2 + ClipHeaderRest(p[0]);
  if (avail < head->header) return false;
  head->kind = static_cast<uint8_t>(p[0] & ~CLIP_WIDE);
  head->length = p[1];
  if (p[0] & CLIP_WIDE) {
    head->length = p[1] | p[2] << 8 | p[3] << 16 | static_cast<uint32_t>(p[4]) << 24;
  }
  return head->length <= kMaxLineLength;
}
