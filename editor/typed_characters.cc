#include "editor/typed_characters.h"

#include "core/console/cp437.h"
#include "core/console/text_characters.h"
#include "core/text/utf8.h"
#include "storage/buffer.h"
#include "storage/text_codes.h"

char32_t CharacterOfCode(uint8_t b) {
  return BufferCodes.Of(b);
}

int CodeForTypedCharacter(char32_t c) {
  // A UTF-8 file kept byte for byte takes the character's own bytes.
  if (BufferFormat & FORMAT_UTF8_BYTES) return kTypedAsUtf8;
  if (!(BufferFormat & FORMAT_UTF8)) return -1;
  return BufferCodes.Assign(c);
}

bool TypedCharacterBytes(char32_t c, std::string* bytes) {
  bytes->clear();
  // No terminal types controls or surrogates so; a damaged macro might.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    return false;
  }
  if (BufferFormat & FORMAT_UTF8_BYTES) {
    AppendUtf8(*bytes, c);
    return true;
  }
  int byte = Cp437FromUnicode(c, Cp437Use::TEXT);
  if (byte < 0) byte = CodeForTypedCharacter(c);
  if (byte < 0) return false;
  bytes->push_back(static_cast<char>(byte));
  return true;
}
