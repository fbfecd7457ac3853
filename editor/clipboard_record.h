// One record of the clipboard: a kind byte, the length (one byte, or with
// CLIP_WIDE in the kind four bytes little-endian), then the characters.
// Clipboards written before lines could be longer than 249 characters hold
// one-byte lengths only, and a long line as pieces of kind
// CLIP_RECORD_JOINED.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Record kinds: every record is kind 2 but the last of a multi-line one;
// a record whose line goes on in the next one without a line end (a piece
// of a long line, in clipboards of earlier builds) is kind 3.
enum : uint8_t {
  CLIP_RECORD_LAST = 0,
  CLIP_RECORD = 2,
  CLIP_RECORD_JOINED = 3,
  CLIP_WIDE = 0x20,  // the length takes four bytes
};
constexpr size_t kClipRecordHeaderMax = 5;

// Appends the record of kind for n characters of text to out.
void AppendClipRecord(uint8_t kind, const char* text, size_t n, std::string* out);

// A record's header as it was read.
struct ClipRecordHead {
  uint8_t kind = CLIP_RECORD;  // without CLIP_WIDE
  uint32_t length = 0;
  uint32_t header = 0;  // its bytes
};
// The header at p (avail bytes there); false when they do not hold one, or
// it is longer than a line may be.
bool ParseClipRecord(const uint8_t* p, size_t avail, ClipRecordHead* head);
// The bytes of the header that follow its first two (kind, first length
// byte): 3 for a wide one.
inline uint32_t ClipHeaderRest(uint8_t kind) {
  return (kind & CLIP_WIDE) ? 3u : 0u;
}
