// Keyboard macros: the event reader records every key it hands out while
// the learn key has started a recording, and hands out the keys of a stored
// macro instead of reading the keyboard while one plays. Four macros, on
// F5 to F8, live in the store from kVarMacros on and so in the profile.
//
// A stored macro is a sequence of key events, each two 16-bit words (key
// code, shift state) written little-endian, ended by a 0 word and one more
// word: (recorded words + 2) x 2 bytes. A typed character code page 437
// lacks (kKeyCharacter) is stored as kKeyCharacter + (c >> 16) and c &
// 0xFFFF instead, its shift state left out. Macros of older builds play as
// they were recorded: a key whose character byte is 0x80-0xFF types that
// code page 437 character; a character beyond code page 437 was recorded
// as the key of the byte the text had for it then (scan code 0, a byte
// below 0x20) and plays as that key.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMacroKeys = 4;
// Key events one recording holds.
constexpr int kLearnEvents = 150;

// Plugs recording and playback into the event reader. redrawStatus writes
// the status line again after the macro-key prompt.
void MacroInstall(void (*redrawStatus)());
// 0 idle, 1 recording, 2 + k playing macro k.
uint8_t MacroState();
// Starts playing macro k (0..3) from the stored bytes; nothing when the
// macro is empty or a macro is being recorded or played. Playback never
// reads past length, whatever the bytes say.
void MacroPlay(const void* macro, size_t length, int k);
