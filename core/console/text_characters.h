// Characters beyond code page 437 in the text the editor holds: the text
// gives some control bytes (below 0x20) characters of their own (its
// codes), and a character that code page 437 lacks, pasted or typed into
// a dialog's entry, becomes the byte the editor's hook gives it (the
// editor itself takes typed characters, kKeyCharacter, on its own). The
// screen never depends on these: cells hold the characters themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/console/console.h"

constexpr int kTextCharacterBytes = 32;

// What byte b of the text stands for: its character when it is a code of
// the text, 0 when it stands for itself. The editor installs the hook;
// without one no byte is a code.
using TextCodeHook = char32_t (*)(uint8_t b);
void ConsoleSetTextCodeHook(TextCodeHook hook);
char32_t TextCodeCharacter(uint8_t b);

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
// Whether the text takes c's UTF-8 bytes as they stand (a paste keeps
// them so).
bool TypedAsUtf8(char32_t c);
// Text pasted into the terminal (UTF-8) as the editor takes it: each
// character its key's byte as TypedCharacterKey finds it, or its UTF-8
// bytes where the text takes them so; one without (no code free, beyond
// the Basic Multilingual Plane), bytes that are no UTF-8 and control bytes
// that are codes of the text (TextCodeCharacter) become '?'.
// Returns how many did.
int PastedText(std::string_view utf8, std::string& out);
