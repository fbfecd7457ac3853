// The contents of the key map.
#include <array>
#include <iterator>

#include "core/console/key_codes.h"
#include "editor/clipboard.h"
#include "editor/cursor_moves.h"
#include "editor/delete_commands.h"
#include "editor/environment_commands.h"
#include "editor/flag_indicators.h"
#include "editor/group_commands.h"
#include "editor/index_entry.h"
#include "editor/insert_text.h"
#include "editor/key_sections.h"
#include "editor/macro_keys.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/reformat.h"
#include "editor/split_line.h"
#include "editor/tab_commands.h"
#include "editor/word_moves.h"

// Prefix bytes of key names.
#define NUM "\x01"
// KeyName subtracts 1 from this byte to index its prefix words, so the four values must keep the
// order of that array. Keep the macro a literal of its own: CTRL "a" is joined after the escapes
// are read, giving byte 2 and an a, while a single "\x02a" would be read as the one byte 0x2A,
// since a hex escape takes in each hex digit that follows.
#define CTRL "\x02"
#define SHIFT "\x03"
#define ALT "\x04"

namespace {

// "the character itself" for every byte.
struct CharacterNames {
  // The second byte of each pair is the terminator, so text[c] serves as a C string; text[0] is
  // the empty string.
  char text[256][2];
};
constexpr CharacterNames MakeCharacterNames() {
  CharacterNames names{};
  // Only the first byte is set; the braces above have zeroed the second. A c of 0x41 gives "A".
  // From 128 up the char can be negative, and KeyName reads names as uint8_t to get the byte back.
  for (int c = 0; c < 256; ++c) names.text[c][0] = static_cast<char>(c);
  return names;
}
// The rows below hold pointers into this object, so it needs static storage: only then are its
// addresses constants that the constexpr character table can contain.
constexpr CharacterNames kCharacter = MakeCharacterNames();

}  // namespace

// Each row is a code, a name and a command. A null command leaves the key with a name but nothing
// to call here, so a caller has to test the pointer. InsertCharacter types the low byte of the
// code, so the code is also the data: 0xFF35 on the keypad types 0x35, a 5. The control bytes
// leave out 0x0000, which is Break in kExtendedKeys, and 0x0009 goes to TabCommand as the Tab key
// does.
const KeyMapEntry kExactKeys[] = {
    {KEY_ESC, "Esc", EscCommand},
    {KEY_BACKSPACE, "Backsp", Backspace},
    {KEY_TAB, "Tab", TabCommand},
    {KEY_RETURN, "Return", SplitLine},
    {KEY_PAD_7, NUM "7", InsertCharacter},
    {KEY_PAD_8, NUM "8", InsertCharacter},
    {KEY_PAD_9, NUM "9", InsertCharacter},
    {KEY_PAD_4, NUM "4", InsertCharacter},
    {0xFF35, NUM "5", InsertCharacter},
    {KEY_PAD_6, NUM "6", InsertCharacter},
    {KEY_PAD_1, NUM "1", InsertCharacter},
    {KEY_PAD_2, NUM "2", InsertCharacter},
    {KEY_PAD_3, NUM "3", InsertCharacter},
    {KEY_PAD_0, NUM "0", InsertCharacter},
    {KEY_PAD_DOT, NUM ".", InsertCharacter},
    // Characters typed with Alt and the keypad (scan code 0).
    {0x0001, kCharacter.text[0x01], InsertCharacter},
    {0x0002, kCharacter.text[0x02], InsertCharacter},
    {0x0003, kCharacter.text[0x03], InsertCharacter},
    {0x0004, kCharacter.text[0x04], InsertCharacter},
    {0x0005, kCharacter.text[0x05], InsertCharacter},
    {0x0006, kCharacter.text[0x06], InsertCharacter},
    {0x0007, kCharacter.text[0x07], InsertCharacter},
    {0x0008, kCharacter.text[0x08], InsertCharacter},
    {0x000A, kCharacter.text[0x0A], InsertCharacter},
    {0x000B, kCharacter.text[0x0B], InsertCharacter},
    {0x000C, kCharacter.text[0x0C], InsertCharacter},
    {0x000D, kCharacter.text[0x0D], InsertCharacter},
    {0x000E, kCharacter.text[0x0E], InsertCharacter},
    {0x000F, kCharacter.text[0x0F], InsertCharacter},
    {0x0010, kCharacter.text[0x10], InsertCharacter},
    {0x0011, kCharacter.text[0x11], InsertCharacter},
    {0x0012, kCharacter.text[0x12], InsertCharacter},
    {0x0013, kCharacter.text[0x13], InsertCharacter},
    {0x0014, kCharacter.text[0x14], InsertCharacter},
    {0x0015, kCharacter.text[0x15], InsertCharacter},
    {0x0016, kCharacter.text[0x16], InsertCharacter},
    {0x0017, kCharacter.text[0x17], InsertCharacter},
    {0x0018, kCharacter.text[0x18], InsertCharacter},
    {0x0019, kCharacter.text[0x19], InsertCharacter},
    {0x001A, kCharacter.text[0x1A], InsertCharacter},
    {0x001B, kCharacter.text[0x1B], InsertCharacter},
    {0x001C, kCharacter.text[0x1C], InsertCharacter},
    {0x001D, kCharacter.text[0x1D], InsertCharacter},
    {0x001E, kCharacter.text[0x1E], InsertCharacter},
    {0x001F, kCharacter.text[0x1F], InsertCharacter},
    {0x00FF, kCharacter.text[0xFF], InsertCharacter},
    {0x0009, kCharacter.text[0x09], TabCommand},
    {KEY_CTRL_BACKSPACE, CTRL "Backsp", nullptr},
    {KEY_PAD_MINUS, NUM "-", nullptr},
    {KEY_PAD_PLUS, NUM "+", nullptr},
    {kKeyMapEnd, "", nullptr},
};
// The extra row is the kKeyMapEnd marker, which kExactKeyCount leaves out. A row added without
// raising the count stops the build here.
static_assert(std::size(kExactKeys) == kExactKeyCount + 1);

namespace {

// Characters 1 to 32; 33 to 255 are all typed as themselves.
constexpr KeyMapEntry kControlCharacters[] = {
    {0xFF01, CTRL "a", nullptr},
    {0xFF02, CTRL "b", BeginEnvironment},
    {0xFF03, CTRL "c", nullptr},
    {0xFF04, CTRL "d", IndexEntry},
    {0xFF05, CTRL "e", EndEnvironment},
    {0xFF06, CTRL "f", ReformatParagraph},
    {0xFF07, CTRL "g", nullptr},
    {0xFF08, CTRL "h", nullptr},
    {0xFF09, CTRL "i", InsertItem},
    {0xFF0A, CTRL "j", PasteAfter},
    {0xFF0B, CTRL "k", MarkLine},
    {0xFF0C, CTRL "l", RepaintFlags},
    {0xFF0D, CTRL "m", OpenLine},
    {0xFF0E, CTRL "n", SelectWord},
    {0xFF0F, CTRL "o", nullptr},
    {0xFF10, CTRL "p", nullptr},
    {0xFF11, CTRL "q", nullptr},
    {0xFF12, CTRL "r", nullptr},
    {0xFF13, CTRL "s", nullptr},
    {0xFF14, CTRL "t", WordLeft},
    {0xFF15, CTRL "u", nullptr},
    {0xFF16, CTRL "v", nullptr},
    {0xFF17, CTRL "w", ExchangeCursorAndMark},
    {0xFF18, CTRL "x", CloseGroup},
    {0xFF19, CTRL "y", DeleteLine},
    {0xFF1A, CTRL "z", WordRight},
    {0xFF1B, CTRL "[", nullptr},
    {0xFF1C, CTRL "|", nullptr},
    {0xFF1D, CTRL "]", nullptr},
    {0xFF1E, CTRL "^", nullptr},
    {0xFF1F, CTRL "_", nullptr},
    {0xFF20, "Space", InsertCharacter},
};
// MakeCharacterKeys copies these rows by position, so they have to stay in code order. The assert
// catches a lost or extra row but not two swapped ones.
static_assert(std::size(kControlCharacters) == 32);

// Builds a table whose index is the low byte of the key code, so a row can be reached without a
// search.
constexpr std::array<KeyMapEntry, 256> MakeCharacterKeys() {
  std::array<KeyMapEntry, 256> keys{};
  // Code 0xFF00 has no key: index 0 takes the end marker instead, which keeps index and low byte
  // equal for the other 255.
  keys[0] = {kKeyMapEnd, "", nullptr};
  // For c = 2 this takes kControlCharacters[1], code 0xFF02, ctrl+b.
  for (int c = 1; c <= 32; ++c) keys[c] = kControlCharacters[c - 1];
  for (int c = 33; c < 256; ++c) {
    // For c = 0x41 the row is code 0xFF41 with the name "A", and InsertCharacter gets 0x41 back
    // from the low byte.
    keys[c] = {static_cast<uint16_t>(0xFF00 + c), kCharacter.text[c], InsertCharacter};
  }
  return keys;
}

// Being constexpr, the table is complete before any code runs, even the static initialisers of
// other files.
constexpr std::array<KeyMapEntry, 256> kCharacterTable = MakeCharacterKeys();

}  // namespace

// The pointer carries no length and the last row is a key, not an end marker, so an index has to
// stay within 0 to 255.
const KeyMapEntry* const kCharacterKeys = kCharacterTable.data();

// Break has code 0x0000 here, so zero cannot serve as an empty code. A command may stand in
// several rows and is passed the key code, as with PlayMacroKey on f5 to f8. Typed characters
// beyond code page 437 share the kKeyCharacter row; the code does not say which one was typed, and
// InsertCharacter takes it from the current event.
const KeyMapEntry kExtendedKeys[] = {
    {0x0000, "Break", nullptr},
    // Terminals send ctrl+Space and ctrl+@ alike.
    {KEY_CTRL_SPACE, CTRL "Space", nullptr},
    {KEY_BACK_TAB, "Back Tab", BackTab},
    {KEY_ALT_Q, ALT "q", nullptr},
    {KEY_ALT_W, ALT "w", nullptr},
    {KEY_ALT_E, ALT "e", nullptr},
    {KEY_ALT_R, ALT "r", nullptr},
    {KEY_ALT_T, ALT "t", nullptr},
    {KEY_ALT_Y, ALT "y", ReactivateRegion},
    {KEY_ALT_U, ALT "u", nullptr},
    // Terminals without a keyboard protocol send ctrl+i as Tab: Insert item
    // has this key as well.
    {KEY_ALT_I, ALT "i", InsertItem},
    {KEY_ALT_O, ALT "o", nullptr},
    {KEY_ALT_P, ALT "p", nullptr},
    {KEY_ALT_A, ALT "a", nullptr},
    {KEY_ALT_S, ALT "s", nullptr},
    {KEY_ALT_D, ALT "d", nullptr},
    {KEY_ALT_F, ALT "f", nullptr},
    {KEY_ALT_G, ALT "g", nullptr},
    {KEY_ALT_H, ALT "h", nullptr},
    {KEY_ALT_J, ALT "j", nullptr},
    {KEY_ALT_K, ALT "k", nullptr},
    {KEY_ALT_L, ALT "l", nullptr},
    {KEY_ALT_Z, ALT "z", nullptr},
    {KEY_ALT_X, ALT "x", nullptr},
    {KEY_ALT_C, ALT "c", nullptr},
    {KEY_ALT_V, ALT "v", nullptr},
    // Without a keyboard protocol Shift+ctrl+b arrives as ctrl+b: the block
    // has this key as well.
    {KEY_ALT_B, ALT "b", EnvironmentBlock},
    // Terminals without a keyboard protocol send ctrl+m as Return: Open line
    // has this key as well.
    {KEY_ALT_N, ALT "n", OpenLine},
    {KEY_ALT_M, ALT "m", nullptr},
    // Alt+Pause gives the code of Alt with the keypad's *.
    {KEY_ALT_PAD_STAR, ALT "Pause", nullptr},
    {KEY_ALT_BREAK, ALT "Break", nullptr},
    {KEY_CAPS_LOCK, "Caps Lock", nullptr},
    {KEY_F1, "f1", nullptr},
    {KEY_F2, "f2", nullptr},
    {KEY_F3, "f3", nullptr},
    {KEY_F4, "f4", nullptr},
    {KEY_F5, "f5", PlayMacroKey},
    {KEY_F6, "f6", PlayMacroKey},
    {KEY_F7, "f7", PlayMacroKey},
    {KEY_F8, "f8", PlayMacroKey},
    {KEY_F9, "f9", nullptr},
    {KEY_F10, "f10", nullptr},
    {KEY_NUM_LOCK, NUM " Lock", nullptr},
    {KEY_SCROLL_LOCK, "Scroll Lock", nullptr},
    {KEY_HOME, "Home", LineStart},
    {KEY_UP, "Up", CursorUp},
    {KEY_PGUP, "PgUp", PageUp},
    {KEY_LEFT, "Left", CursorLeft},
    {KEY_CENTER, "Goto", nullptr},
    {KEY_RIGHT, "Right", CursorRight},
    {KEY_END, "End", LineEnd},
    {KEY_DOWN, "Down", CursorDown},
    {KEY_PGDN, "PgDown", PageDown},
    {KEY_INS, SHIFT "Ins", nullptr},
    {KEY_DEL, "Del", DeleteCharacter},
    {KEY_SHIFT_F1, SHIFT "f1", nullptr},
    {KEY_SHIFT_F2, SHIFT "f2", nullptr},
    {KEY_SHIFT_F3, SHIFT "f3", nullptr},
    {KEY_SHIFT_F4, SHIFT "f4", nullptr},
    {KEY_SHIFT_F5, SHIFT "f5", nullptr},
    {KEY_SHIFT_F6, SHIFT "f6", nullptr},
    {KEY_SHIFT_F7, SHIFT "f7", nullptr},
    {KEY_SHIFT_F8, SHIFT "f8", nullptr},
    {KEY_SHIFT_F9, SHIFT "f9", nullptr},
    {KEY_SHIFT_F10, SHIFT "f10", nullptr},
    {KEY_CTRL_F1, CTRL "f1", nullptr},
    {KEY_CTRL_F2, CTRL "f2", nullptr},
    {KEY_CTRL_F3, CTRL "f3", nullptr},
    {KEY_CTRL_F4, CTRL "f4", nullptr},
    {KEY_CTRL_F5, CTRL "f5", nullptr},
    {KEY_CTRL_F6, CTRL "f6", nullptr},
    {KEY_CTRL_F7, CTRL "f7", nullptr},
    {KEY_CTRL_F8, CTRL "f8", nullptr},
    {KEY_CTRL_F9, CTRL "f9", nullptr},
    {KEY_CTRL_F10, CTRL "f10", nullptr},
    {KEY_ALT_F1, ALT "f1", nullptr},
    {KEY_ALT_F2, ALT "f2", nullptr},
    {KEY_ALT_F3, ALT "f3", nullptr},
    {KEY_ALT_F4, ALT "f4", nullptr},
    {KEY_ALT_F5, ALT "f5", nullptr},
    {KEY_ALT_F6, ALT "f6", nullptr},
    {KEY_ALT_F7, ALT "f7", nullptr},
    {KEY_ALT_F8, ALT "f8", nullptr},
    {KEY_ALT_F9, ALT "f9", nullptr},
    {KEY_ALT_F10, ALT "f10", nullptr},
    {KEY_CTRL_PRTSC, CTRL "PrtSc", nullptr},
    {KEY_CTRL_LEFT, CTRL "Left", DeleteToLineStart},
    {KEY_CTRL_RIGHT, CTRL "Right", DeleteToLineEnd},
    {KEY_CTRL_END, CTRL "End", WindowBottom},
    {KEY_CTRL_PGDN, CTRL "PgDown", FileEnd},
    {KEY_CTRL_HOME, CTRL "Home", WindowTop},
    {KEY_ALT_1, ALT "1", nullptr},
    {KEY_ALT_2, ALT "2", nullptr},
    {KEY_ALT_3, ALT "3", nullptr},
    {KEY_ALT_4, ALT "4", nullptr},
    {KEY_ALT_5, ALT "5", nullptr},
    {KEY_ALT_6, ALT "6", nullptr},
    {KEY_ALT_7, ALT "7", nullptr},
    {KEY_ALT_8, ALT "8", nullptr},
    {KEY_ALT_9, ALT "9", nullptr},
    {KEY_ALT_0, ALT "0", nullptr},
    {KEY_ALT_MINUS, ALT "-", nullptr},
    {KEY_ALT_EQUALS, ALT "=", nullptr},
    {KEY_CTRL_PGUP, CTRL "PgUp", FileStart},
    {KEY_F11, "f11", nullptr},
    {KEY_F12, "f12", nullptr},
    // A typed character beyond code page 437.
    {kKeyCharacter, "character", InsertCharacter},
    {kKeyMapEnd, "", nullptr},
};
// Checks the number of rows only: a code entered twice, or an end marker that is no longer last,
// still compiles.
static_assert(std::size(kExtendedKeys) == kExtendedKeyCount + 1);
