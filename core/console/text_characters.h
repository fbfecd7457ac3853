// Characters beyond code page 437 in the text the editor shows: the text
// gives some control bytes (below 0x20) characters of their own, and the
// editor passes that table down here. The terminal shows a cell holding
// such a byte as its character, and a typed character that code page 437
// lacks becomes the byte the editor's hook gives it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/console/console.h"

constexpr int kTextCharacterBytes = 32;

// The characters of the bytes 0x00-0x1F (32 entries, 0: the byte shows its
// own glyph); null: none has one.
void ScreenSetTextCharacters(const char32_t* characters);
// What byte b stands for on the screen: its character, or 0 for its glyph.
char32_t ScreenTextCharacter(uint8_t b);
// The table in force (32 entries).
const char32_t* ScreenTextCharacters();
// The UTF-8 form of what a cell of glyph byte b shows.
std::string_view ScreenGlyphUtf8(uint8_t b);

// Gives a typed character that code page 437 lacks the byte that stands
// for it in the text (a code), kTypedAsUtf8 when the text takes its UTF-8
// bytes as they stand (a UTF-8 file kept byte for byte), or -1 when there
// is none.
constexpr int kTypedAsUtf8 = 0x100;
using TypedCharacterHook = int (*)(char32_t c);
void ConsoleSetTypedCharacterHook(TypedCharacterHook hook);
// The key a typed character is: its code page 437 byte's, or the byte the
// hook gives with scan code 0 (as typed with Alt and the keypad); 0 when
// there is neither.
KeyCode TypedCharacterKey(char32_t c);
// Appends the UTF-8 form of c (up to U+10FFFF) to out.
void AppendCharacterUtf8(std::string& out, char32_t c);
// Whether the text takes c's UTF-8 bytes as they stand: the console then
// hands them over as pasted text.
bool TypedAsUtf8(char32_t c);
// Text pasted into the terminal (UTF-8) as the editor takes it: each
// character its key's byte as TypedCharacterKey finds it, or its UTF-8
// bytes where the text takes them so; one without (no code free, beyond
// the Basic Multilingual Plane), bytes that are no UTF-8 and control bytes
// that are codes of the text (ScreenSetTextCharacters) become '?'.
// Returns how many did.
int PastedText(std::string_view utf8, std::string& out);
