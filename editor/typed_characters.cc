#include "editor/typed_characters.h"

#include "core/console/text_characters.h"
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
