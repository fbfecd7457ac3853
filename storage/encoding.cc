#include "storage/encoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/console/cp437.h"
#include "core/text/cp1252.h"
#include "core/text/utf8.h"
#include "storage/buffer.h"

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080u;

uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The code page 437 byte of a character of the upper half, else 0: a table
// of the Basic Multilingual Plane, made from the upper half's glyphs.
uint8_t UpperHalfByte(uint32_t codePoint) {
  static const auto table = [] {
    auto bytes = std::make_unique<std::array<uint8_t, 0x10000>>();
    bytes->fill(0);
    for (int b = 0x80; b < 0x100; ++b) {
      char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
      if (Cp437FromUnicode(c, Cp437Use::TEXT) == b) (*bytes)[c] = static_cast<uint8_t>(b);
    }
    return bytes;
  }();
  return codePoint < table->size() ? (*table)[codePoint] : 0;
}

// The bytes of a UTF-8 sequence that begins with lead; 0 when lead begins
// none.
uint8_t SequenceLength(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether b may come next in a sequence that began with lead and has
// begun bytes: no overlong form, no surrogate, nothing past U+10FFFF.
bool MayFollow(uint8_t lead, uint8_t begun, uint8_t b) {
  if (begun == 1) {
    switch (lead) {
      case 0xE0:
        return b >= 0xA0 && b <= 0xBF;
      case 0xED:
        return b >= 0x80 && b <= 0x9F;
      case 0xF0:
        return b >= 0x90 && b <= 0xBF;
      case 0xF4:
        return b >= 0x80 && b <= 0x8F;
    }
  }
  return (b & 0xC0) == 0x80;
}

}  // namespace

size_t AsciiPrefix(const uint8_t* data, size_t size) {
  size_t i = 0;
  while (i + 32 <= size && !((LoadWord(data + i) | LoadWord(data + i + 8) |
                              LoadWord(data + i + 16) | LoadWord(data + i + 24)) &
                             kHighBits)) {
    i += 32;
  }
  while (i + 8 <= size && !(LoadWord(data + i) & kHighBits)) i += 8;
  while (i < size && data[i] < 0x80) ++i;
  return i;
}

size_t PlainPrefix(const uint8_t* data, size_t size, const TextCodes& codes) {
  constexpr uint64_t kSpaces = 0x2020202020202020u;
  size_t i = 0;
  for (;;) {
    // No byte below 0x20 nor above 0x7F: eight at a time.
    while (i + 8 <= size && !(((LoadWord(data + i) - kSpaces) | LoadWord(data + i)) & kHighBits)) {
      i += 8;
    }
    size_t end = std::min(size, i + 8);
    for (; i < end; ++i) {
      uint8_t b = data[i];
      if (b >= 0x80 || (b < kTextCodeBytes && codes.character[b])) return i;
    }
    if (i >= size) return size;
  }
}

void TextClassifier::Feed(const uint8_t* data, size_t size) {
  if (size == 0) return;
  if (!bareLineFeeds_) LookForBareLineFeeds(data, size);
  LookForControls(data, size);
  if (!valid_) {
    CountSequences(data, size);
    return;
  }
  for (size_t i = 0; i < size && valid_; ++i) {
    // Plain ASCII, the bulk of most files, eight bytes at a time.
    if (pending_ == 0) {
      i += AsciiPrefix(data + i, size - i);
      if (i == size) break;
    }
    uint8_t b = data[i];
    if (b >= 0x80) ascii_ = false;
    if (pending_ > 0) {
      if ((b & 0xC0) != 0x80) {
        // The bytes begun stand alone; this one is looked at afresh.
        valid_ = convertible_ = false;
        invalidBytes_ += BegunBytes();
        pending_ = 0;
        CountSequences(data + i, size - i);
        break;
      }
      codePoint_ = codePoint_ << 6 | (b & 0x3F);
      if (--pending_ == 0) {
        if (codePoint_ < minimum_ || codePoint_ > 0x10FFFF ||
            (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF)) {
          valid_ = convertible_ = false;
          invalidBytes_ += BegunBytes();
          CountSequences(data + i + 1, size - i - 1);
          break;
        }
        ++multiByte_;
        if (!UpperHalfByte(codePoint_)) Beyond(codePoint_);
      }
    } else if (b >= 0xC2 && b <= 0xDF) {
      pending_ = 1, codePoint_ = b & 0x1F, minimum_ = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      pending_ = 2, codePoint_ = b & 0x0F, minimum_ = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      pending_ = 3, codePoint_ = b & 0x07, minimum_ = 0x10000;
    } else {
      valid_ = convertible_ = false;
      ++invalidBytes_;
      CountSequences(data + i + 1, size - i - 1);
      break;
    }
  }
}

uint64_t TextClassifier::BegunBytes() const {
  uint64_t length = minimum_ == 0x80 ? 2 : minimum_ == 0x800 ? 3 : 4;
  return length - pending_;
}

bool TextClassifier::EightBit() const {
  if (Valid()) return false;
  uint64_t cut = valid_ ? BegunBytes() : begun_;  // a sequence the end cuts off
  return multiByte_ < invalidBytes_ + cut;
}

void TextClassifier::CountSequences(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    uint8_t b = data[i];
    if (begun_ == 0) {
      if (b < 0x80) {
        i += AsciiPrefix(data + i, size - i) - 1;
        continue;
      }
      length_ = SequenceLength(b);
      if (length_ == 0) {
        ++invalidBytes_;
      } else {
        lead_ = b;
        begun_ = 1;
      }
      continue;
    }
    if (!MayFollow(lead_, begun_, b)) {
      // What was begun is no character: each of its bytes stands alone,
      // and this byte is looked at afresh.
      invalidBytes_ += begun_;
      begun_ = 0;
      --i;
      continue;
    }
    if (++begun_ == length_) {
      ++multiByte_;
      begun_ = 0;
    }
  }
}

void TextClassifier::LookForBareLineFeeds(const uint8_t* data, size_t size) {
  if (data[0] == '\n' && !lastCr_) bareLineFeeds_ = true;
  // Blocks that the compiler runs many bytes a step; the first block with
  // an LF not after a CR ends the search.
  constexpr size_t kBlock = 4096;
  for (size_t i = 1; i < size && !bareLineFeeds_;) {
    size_t end = std::min(size, i + kBlock);
    uint8_t bare = 0;
    for (; i < end; ++i) bare |= (data[i] == '\n') & (data[i - 1] != '\r');
    bareLineFeeds_ = bare != 0;
  }
  lastCr_ = data[size - 1] == '\r';
}

// Code page 437 has nothing above U+FFFF, so 4-byte forms never fit; nor
// do they get codes, as no combining mark or wide form does.
void TextClassifier::Beyond(uint32_t codePoint) {
  if (!convertible_) return;
  char32_t c = codePoint;
  for (int i = 0; i < beyondCount_; ++i) {
    if (beyond_[i] == c) return;
  }
  if (!MayHaveCode(c) || beyondCount_ == kTextCodeBytes) {
    convertible_ = false;
    return;
  }
  beyond_[beyondCount_++] = c;
}

// Eight bytes a step: only a word with a byte below 0x20 (most often the
// line's end) is looked at byte by byte.
void TextClassifier::LookForControls(const uint8_t* data, size_t size) {
  constexpr uint64_t kSpaces = 0x2020202020202020u;
  uint32_t controls = 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = LoadWord(data + i);
    if (!((word - kSpaces) & ~word & kHighBits)) continue;
    for (size_t k = i; k < i + 8; ++k) {
      if (data[k] < kTextCodeBytes) controls |= 1u << data[k];
    }
  }
  for (; i < size; ++i) {
    if (data[i] < kTextCodeBytes) controls |= 1u << data[i];
  }
  controls_ |= controls;
}

TextCodes TextClassifier::Codes() const {
  TextCodes codes;
  codes.held = controls_ & ~(1u << '\t' | 1u << '\n' | 1u << '\r' | 1u);
  for (int i = 0; i < beyondCount_; ++i) codes.Assign(beyond_[i]);
  return codes;
}

uint8_t TextClassifier::Format() const {
  bool valid = valid_ && pending_ == 0;
  if (valid && convertible_ && beyondCount_ <= TextCodes{{}, controls_}.Free()) {
    return FORMAT_UTF8;
  }
  return valid ? FORMAT_UTF8_BYTES : 0;
}

void Cp1252ToUtf8(std::string_view bytes, std::string& out) {
  for (char b : bytes) {
    auto byte = static_cast<uint8_t>(b);
    if (byte < 0x80)
      out.push_back(b);
    else
      AppendUtf8(out, Cp1252ToUnicode(byte));
  }
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out, size_t* badAt) {
  for (size_t i = 0; i < utf8.size();) {
    size_t length;
    char32_t c = DecodeUtf8At(utf8, i, &length);
    int byte = IsInvalidByte(c) ? InvalidByteOf(c) : UnicodeToCp1252(c);
    if (byte < 0) {
      if (badAt) *badAt = i;
      return false;
    }
    out.push_back(static_cast<char>(byte));
    i += length;
  }
  return true;
}

int DecodeCp437Char(const uint8_t* text, size_t size, uint8_t* out, const TextCodes* codes) {
  if (size == 0) return 0;
  uint8_t b = text[0];
  if (b < 0x80) {
    *out = b;
    return 1;
  }
  int length = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : -1;
  if (length < 0) return -1;
  if (size < static_cast<size_t>(length)) return 0;
  uint32_t c = b & (length == 2 ? 0x1F : 0x0F);
  for (int i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return -1;
    c = c << 6 | (text[i] & 0x3F);
  }
  if (c < (length == 2 ? 0x80u : 0x800u) || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  uint8_t byte = UpperHalfByte(c);
  if (!byte && codes) {
    int code = codes->Find(c);
    if (code > 0) byte = static_cast<uint8_t>(code);
  }
  if (!byte) return -1;
  *out = byte;
  return length;
}

int EncodeCp437Char(uint8_t byte, uint8_t out[3], const TextCodes* codes) {
  if (codes && byte < kTextCodeBytes && codes->character[byte]) {
    return EncodeUtf8(codes->character[byte], out);
  }
  if (byte < 0x80) {
    out[0] = byte;
    return 1;
  }
  std::string_view utf8 = Cp437ToUtf8(byte);
  std::memcpy(out, utf8.data(), utf8.size());
  return static_cast<int>(utf8.size());
}
