/*
 * Converts names between UTF-8 bytes and code page 437, one character at a time. The way to the
 * screen loses whatever becomes '?', so a caller that needs the exact name must keep the original
 * bytes.
 */
#include "filereq/name_text.h"

#include <cstdint>

#include "storage/encoding.h"

std::string NameToScreen(const std::string& name) {
  std::string shown;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  size_t size = name.size();
  for (size_t i = 0; i < size;) {
    uint8_t out;
    int used = DecodeCp437Char(bytes + i, size - i, &out);
    if (used <= 0) {
      shown += '?';
      // A failed decode moves on by one byte, so the loop also ends on malformed input.
      ++i;
      continue;
    }
    shown += out < 0x20 || out == 0x7F ? '?' : static_cast<char>(out);
    i += static_cast<size_t>(used);
  }
  return shown;
}

std::string ScreenToName(const std::string& text) {
  std::string name;
  for (unsigned char c : text) {
    uint8_t out[3];
    int count = EncodeCp437Char(c, out);
    name.append(reinterpret_cast<const char*>(out), static_cast<size_t>(count));
  }
  return name;
}
