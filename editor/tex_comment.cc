/*
 * Scans text once from the left and, at each % reached, counts the backslashes directly before it.
 */
#include "editor/tex_comment.h"

#include <cstddef>

const char* CommentStart(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    ptrdiff_t slashes = 0;
    while (p - slashes > text && p[-1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) return p;
  }
  return nullptr;
}
