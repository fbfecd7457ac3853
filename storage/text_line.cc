/*
 * Converts lines between record bytes and the characters the editor works on, and maps columns to
 * screen cells. The templates handle both a one-byte and a wider character type, and the functions
 * after them apply these to TextChar. While TextChar is one byte, bytes, columns and cells agree
 * one to one.
 */
#include "storage/text_line.h"

#include <type_traits>

#include "core/text/clusters.h"
#include "core/text/unicode.h"

namespace {

// One byte a character: the bytes are the characters. Characters wider
// than a byte are the elements of core/text/clusters.h, stored as UTF-8.
template <typename C>
void Encode(const C* text, size_t n, std::string* out) {
  // The branch not taken is discarded at instantiation; the plain append would not compile for a
  // wider C.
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
  // Where char is signed, a UTF-8 lead byte is negative and would pass the ASCII test below
  // without this cast.
  auto byte = [bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.empty()) return 0;
  if constexpr (sizeof(C) == 1) {
    return 1;
  } else {
    // ASCII before ASCII is a character of its own (CR LF excepted), as
    // DecodeElements takes it.
    if (byte(0) < 0x80 &&
        (bytes.size() == 1 || (byte(1) < 0x80 && !(byte(0) == '\r' && byte(1) == '\n'))))
      return 1;
    return NextGraphemeBreak(bytes, 0);
  }
}

template <typename C>
int Cells(C c) {
  if constexpr (sizeof(C) == 1)
    return 1;
  else
    return ElementWidth(c);
}

template <typename C>
size_t Width(std::basic_string_view<C> text) {
  size_t cells = text.size();
  if constexpr (sizeof(C) != 1) {
    // Below the combining marks every character takes one cell.
    for (C c : text)
      if (c >= 0x300) cells += static_cast<size_t>(Cells(c) - 1);
  }
  return cells;
}

template <typename C>
const char* Narrowed(const std::basic_string<C>& text, std::string* copy) {
  if constexpr (sizeof(C) == 1) {
    return text.c_str();
  } else {
    *copy = NarrowText(text.data(), text.size());
    return copy->c_str();
  }
}

constexpr bool kByteCharacters = sizeof(TextChar) == 1;

}  // namespace

int CharCells(TextChar c) {
  return Cells(c);
}

uint32_t TextCells(TextView text) {
  return static_cast<uint32_t>(Width(text));
}

uint32_t CellOfColumn(TextView text, uint32_t column) {
  // Five characters taking 7 cells put column 8 at cell 7 + (8 - 5) = 10.
  if (column > text.size()) return TextCells(text) + (column - static_cast<uint32_t>(text.size()));
  return TextCells(text.substr(0, column));
}

uint32_t ColumnAtCell(TextView text, uint32_t cell, uint32_t* lead) {
  uint32_t at = 0;
  for (size_t column = 0; column < text.size(); ++column) {
    uint32_t next = at + static_cast<uint32_t>(CharCells(text[column]));
    // The first character that ends beyond cell holds it. With widths 1, 2, 1, cell 2 gives column
    // 1 and lead 1; cell 6 lies past the 4 cells and gives column 3 + (6 - 4) = 5.
    if (cell < next) {
      if (lead) *lead = at;
      return static_cast<uint32_t>(column);
    }
    at = next;
  }
  if (lead) *lead = cell;
  return static_cast<uint32_t>(text.size()) + (cell - at);
}

void EncodeTextLine(const TextChar* text, size_t n, std::string* out) {
  Encode(text, n, out);
}

void DecodeTextLine(std::string_view bytes, TextLine* out) {
  Decode(bytes, out);
}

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

size_t CharacterBytes(std::string_view bytes) {
  return FirstCharacterBytes<TextChar>(bytes);
}

std::string NarrowText(const TextChar* text, size_t n) {
  std::string narrow(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<TextChar>>(text[i]));
    // Each character yields exactly one byte, so an offset in the result is also a column of the
    // line.
    narrow[i] = kByteCharacters || c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  return narrow;
}

// The initializers run in the order the members are declared: copy_ must stay before data_, since
// Narrowed may fill it and return a pointer into it. With one-byte characters data_ points into
// text itself, which must then outlive this object.
NarrowLine::NarrowLine(const TextLine& text) : data_(Narrowed(text, &copy_)), size_(text.size()) {}
