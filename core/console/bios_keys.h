// The PC keyboard's BIOS key codes, for the decoder and for tests that
// script keys: scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>

#include "core/console/console.h"

// Scan code of the US-layout key that types the ASCII character ch (both
// cases of a letter share one), or 0 when no key types it.
uint8_t BiosScanForChar(uint8_t ch);
// Key code of typing ch: its scan code and the character; characters no key
// types (code page 437's upper half) get scan code 0, as Alt+keypad gives.
KeyCode BiosKeyForChar(uint8_t ch);
// Ctrl+letter ('a'..'z'): scan code and the control character.
KeyCode BiosCtrlLetter(char letter);
// Alt+letter or Alt+digit: the Alt scan code and character 0.
KeyCode BiosAltKey(char key);

// Function keys F1..F10 with a modifier: base scan 0x3B, Shift 0x54,
// Ctrl 0x5E, Alt 0x68. F11 and F12 follow their own codes.
KeyCode BiosFunctionKey(int n, uint16_t shift);

// True when the US layout types ch with Shift held (upper case, "!@#...").
bool BiosCharNeedsShift(uint8_t ch);
// The character the US layout types on ch's key with Shift held ('a' -> 'A',
// '1' -> '!'); ch itself when Shift changes nothing.
uint8_t BiosShiftedChar(uint8_t ch);

// The keys of the PC keyboard that are not typed characters.
enum class PcKey : uint8_t {
  ESC, BACKSPACE, TAB, RETURN,
  HOME, UP, PGUP, LEFT, CENTER, RIGHT, END, DOWN, PGDN, INS, DEL,
  PAD_MINUS, PAD_PLUS, PAD_STAR, PAD_DOT,
  PAD_0, PAD_1, PAD_2, PAD_3, PAD_4, PAD_5, PAD_6, PAD_7, PAD_8, PAD_9,
};
// Key code of a key with the modifiers of shift (SHIFT_* bits; Alt wins over
// Ctrl, Ctrl over Shift, as on the PC), or 0 when the PC keyboard gives no
// code for that combination.
KeyCode BiosKeyFor(PcKey key, uint16_t shift);
// Key code of the key that types the ASCII character ch, pressed with the
// modifiers of shift: Alt gives the Alt code of the key, Ctrl the control
// character (Ctrl+letter, Ctrl+[, backslash, ], ^, _ and Ctrl+@ / Ctrl+Space as 0x0300);
// 0 when the PC keyboard gives nothing.
KeyCode BiosKeyForCharWith(uint8_t ch, uint16_t shift);
