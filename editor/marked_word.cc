/*
 * Copies the active region's text, trimmed of blanks and tabs, into the caller's buffer, and can
 * deactivate the mark afterwards; a refusal leaves the buffer untouched.
 */
#include "editor/marked_word.h"

#include <cstring>
#include <string_view>

#include "editor/region.h"
#include "editor/view.h"
#include "storage/buffer.h"

bool MarkedWord(char* out, size_t size) {
  if (!(BufferFlags & BUF_MARK_ACTIVE) || size == 0) return false;
  const RegionInfo& region = GetRegion();
  if (region.flags & REGION_LINES) return false;
  std::string_view text(region.text);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  // Longer text is cut to leave room for the terminator: size 6 turns "itemize" into "itemi".
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return true;
}

void DropMarkedWord() {
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawMarks = 1;
}
