#include "storage/text_line.h"

#include <type_traits>

#include "core/text/clusters.h"
#include "core/text/unicode.h"

namespace {

// One byte a character: the bytes are the characters. Characters wider
// than a byte are the elements of core/text/clusters.h, stored as UTF-8.
template <typename C>
void Encode(const C* text, size_t n, std::string* out) {
  if constexpr (sizeof(C) == 1)
    out->append(text, n);
  else
    EncodeElements(std::basic_string_view<C>(text, n), *out);
}

template <typename C>
void Decode(std::string_view bytes, std::basic_string<C>* out) {
  if constexpr (sizeof(C) == 1)
    out->append(bytes.data(), bytes.size());
  else
    DecodeElements(bytes, *out);
}

template <typename C>
size_t FirstCharacterBytes(std::string_view bytes) {
  if constexpr (sizeof(C) == 1)
    return bytes.empty() ? 0 : 1;
  else
    return NextGraphemeBreak(bytes, 0);
}

constexpr bool kByteCharacters = sizeof(TextChar) == 1;

}  // namespace

void EncodeTextLine(const TextChar* text, size_t n, std::string* out) { Encode(text, n, out); }

void DecodeTextLine(std::string_view bytes, TextLine* out) { Decode(bytes, out); }

std::string TextBytes(const TextChar* text, size_t n) {
  std::string bytes;
  EncodeTextLine(text, n, &bytes);
  return bytes;
}

TextLine TextOf(std::string_view bytes) {
  TextLine text;
  DecodeTextLine(bytes, &text);
  return text;
}

size_t CharacterBytes(std::string_view bytes) { return FirstCharacterBytes<TextChar>(bytes); }

std::string NarrowText(const TextChar* text, size_t n) {
  std::string narrow(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<TextChar>>(text[i]));
    narrow[i] = kByteCharacters || c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  return narrow;
}
