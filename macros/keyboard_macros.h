// Keyboard macros: the event reader records every key it hands out while
// the learn key has started a recording, and hands out the keys of a stored
// macro instead of reading the keyboard while one plays. Four macros, on
// F5 to F8, live in the store from kVarMacros on and so in the profile.
//
// A stored macro is a sequence of key events, each two 16-bit words (key
// code, shift state) written little-endian, ended by a 0 word and one more
// word: (recorded words + 2) x 2 bytes.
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
