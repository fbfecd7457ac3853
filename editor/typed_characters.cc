#include "editor/typed_characters.h"

#include "core/console/text_characters.h"
#include "storage/buffer.h"
#include "storage/text_codes.h"

int CodeForTypedCharacter(char32_t c) {
  // A UTF-8 file kept byte for byte takes the character's own bytes.
  if (BufferFormat & FORMAT_UTF8_BYTES) return kTypedAsUtf8;
  if (!(BufferFormat & FORMAT_UTF8)) return -1;
  int code = BufferCodes.Assign(c);
  // The screen shows the new code at once, in the text and in a dialog.
  if (code > 0) ScreenSetTextCharacters(BufferCodes.character);
  return code;
}
