#include "storage/text_line.h"

void EncodeTextLine(const TextChar* text, size_t n, std::string* out) {
  out->append(text, n);
}

void DecodeTextLine(std::string_view bytes, TextLine* out) {
  out->append(bytes.data(), bytes.size());
}
