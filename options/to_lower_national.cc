#include "options/to_lower_national.h"

#include <cstdint>

namespace {

struct Pair {
  uint8_t upper, lower;
};
// Ä ä, Ö ö, Ü ü, Ç ç, Æ æ, Ñ ñ in code page 437.
constexpr Pair kNational[] = {{0x8E, 0x84}, {0x99, 0x94}, {0x9A, 0x81},
                              {0x80, 0x87}, {0x92, 0x91}, {0xA5, 0xA4}};

}  // namespace

size_t ToLowerNational(char* text) {
  size_t n = 0;
  for (; text[n]; ++n) {
    auto c = static_cast<uint8_t>(text[n]);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<uint8_t>(c + ('a' - 'A'));
    } else {
      for (const Pair& p : kNational) {
        if (c == p.upper) c = p.lower;
      }
    }
    text[n] = static_cast<char>(c);
  }
  return n;
}
