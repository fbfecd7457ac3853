#include "core/text/utf8.h"

#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(uint8_t b) {
  return (b & 0xC0) == 0x80;
}

// The length of the valid sequence at p (with n bytes left), or 0.
// The second byte's range excludes overlong forms (E0, F0), encoded
// surrogates (ED) and code points past U+10FFFF (F4).
size_t ValidSequenceLength(const uint8_t* p, size_t n) {
  uint8_t b0 = p[0];
  if (b0 < 0x80) return 1;
  size_t length;
  uint8_t low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (n < length || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!IsContinuation(p[i])) return 0;
  return length;
}

char32_t DecodeValid(const uint8_t* p, size_t length) {
  switch (length) {
    case 1:
      return p[0];
    case 2:
      return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    case 3:
      return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    default:
      return (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
  }
}

const uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

// Whether the eight bytes at p are all ASCII.
bool AsciiWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

// The bytes of c (past ASCII) into bytes; returns how many. A lone
// surrogate of an invalid byte is the byte; what no valid UTF-8 holds is
// U+FFFD.
size_t EncodeWide(char32_t c, char* bytes) {
  if (IsInvalidByte(c)) {
    bytes[0] = static_cast<char>(InvalidByteOf(c));
    return 1;
  }
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
  size_t length;
  if (c < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | c >> 6);
    length = 2;
  } else if (c < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | c >> 12);
    bytes[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    length = 3;
  } else {
    bytes[0] = static_cast<char>(0xF0 | c >> 18);
    bytes[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    length = 4;
  }
  bytes[length - 1] = static_cast<char>(0x80 | (c & 0x3F));
  return length;
}

size_t EncodedLength(char32_t c) {
  if (c < 0x80 || IsInvalidByte(c)) return 1;
  if (c < 0x800) return 2;
  return c < 0x10000 || c > 0x10FFFF ? 3 : 4;
}

}  // namespace

char32_t DecodeUtf8At(std::string_view text, size_t at, size_t* length) {
  const uint8_t* p = Bytes(text) + at;
  size_t valid = ValidSequenceLength(p, text.size() - at);
  if (valid == 0) {
    *length = 1;
    return kInvalidByteBase + p[0];
  }
  *length = valid;
  return DecodeValid(p, valid);
}

size_t PrevUtf8Start(std::string_view text, size_t at) {
  if (at == 0) return 0;
  const uint8_t* p = Bytes(text);
  // A valid sequence ending at at starts at the nearest byte before it that
  // is not a continuation byte; anything else was an invalid byte alone.
  for (size_t back = 1; back <= 4 && back <= at; ++back) {
    if (IsContinuation(p[at - back])) continue;
    return ValidSequenceLength(p + at - back, text.size() - (at - back)) == back ? at - back
                                                                                 : at - 1;
  }
  return at - 1;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  const uint8_t* p = Bytes(text);
  size_t n = text.size();
  size_t start = out.size();
  // Counting first costs little and keeps the memory to what the
  // characters take.
  out.resize(start + CountUtf8Characters(text));
  char32_t* dst = out.data() + start;
  size_t i = 0;
  while (i < n) {
    while (i + 8 <= n && AsciiWord(p + i)) {
      for (int k = 0; k < 8; ++k) dst[k] = p[i + k];
      dst += 8;
      i += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      *dst++ = p[i++];
      continue;
    }
    size_t valid = ValidSequenceLength(p + i, n - i);
    if (valid == 0) {
      *dst++ = kInvalidByteBase + p[i++];
    } else {
      *dst++ = DecodeValid(p + i, valid);
      i += valid;
    }
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char bytes[4];
  out.append(bytes, EncodeWide(c, bytes));
}

void EncodeUtf8(std::u32string_view text, std::string& out) {
  // The exact length first, so that the bytes go into one block.
  size_t length = 0;
  for (char32_t c : text) length += EncodedLength(c);
  size_t start = out.size();
  out.resize(start + length);
  char* dst = out.data() + start;
  for (char32_t c : text) {
    if (c < 0x80)
      *dst++ = static_cast<char>(c);
    else
      dst += EncodeWide(c, dst);
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  EncodeUtf8(text, out);
  return out;
}

size_t CountUtf8Characters(std::string_view text) {
  const uint8_t* p = Bytes(text);
  size_t n = text.size(), count = 0, i = 0;
  while (i < n) {
    while (i + 8 <= n && AsciiWord(p + i)) {
      i += 8;
      count += 8;
    }
    if (i >= n) break;
    size_t valid = p[i] < 0x80 ? 1 : ValidSequenceLength(p + i, n - i);
    i += valid == 0 ? 1 : valid;
    ++count;
  }
  return count;
}

bool IsValidUtf8(std::string_view text) {
  const uint8_t* p = Bytes(text);
  size_t n = text.size(), i = 0;
  while (i < n) {
    while (i + 8 <= n && AsciiWord(p + i)) i += 8;
    if (i >= n) break;
    size_t valid = ValidSequenceLength(p + i, n - i);
    if (valid == 0) return false;
    i += valid;
  }
  return true;
}
