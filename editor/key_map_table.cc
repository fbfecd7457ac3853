// The contents of the key map.
#include <array>
#include <iterator>

#include "editor/clipboard.h"
#include "editor/cursor_moves.h"
#include "editor/delete_commands.h"
#include "editor/environment_commands.h"
#include "editor/flag_indicators.h"
#include "editor/group_commands.h"
#include "editor/index_entry.h"
#include "editor/insert_text.h"
#include "editor/key_map.h"
#include "editor/macro_keys.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/reformat.h"
#include "editor/split_line.h"
#include "editor/tab_commands.h"
#include "editor/word_moves.h"

// Prefix bytes of key names.
#define NUM "\x01"
// Adjacent literals are joined only after their escapes are read, so CTRL "Backsp" is byte 02
// followed by the name. Written as one literal, "\x02Backsp" would take the hex digits B, a and c
// into the escape, so keep the prefix as a literal of its own.
#define CTRL "\x02"
// Shares its value with character 3, whose name in kCharacter is that byte alone. A prefix is
// followed by more text, a character name by the terminator.
#define SHIFT "\x03"
// Used in kExtendedKeys only; the keypad characters in kExactKeys are typed with Alt but carry the
// plain character as their name.
#define ALT "\x04"

namespace {

// "the character itself" for every byte.
struct CharacterNames {
  // One byte for the character and one for its terminator, so that text[0x41] can be used as the
  // string "A". Row 0 reads as an empty string.
  char text[256][2];
};
// Fills the names at compile time. The empty braces zero both columns, which supplies the
// terminators; the loop writes column 0 only.
constexpr CharacterNames MakeCharacterNames() {
  CharacterNames names{};
  // From 128 on the cast may give a negative char, but the byte pattern stays that of c. Whoever
  // compares such a name with a number has to go through unsigned char.
  for (int c = 0; c < 256; ++c) names.text[c][0] = static_cast<char>(c);
  return names;
}
// The key tables below keep pointers into this object, so it needs static storage and has to be
// defined ahead of them.
constexpr CharacterNames kCharacter = MakeCharacterNames();

}  // namespace

// Keys that need the whole 16-bit code, scan code in the high byte and character in the low one.
// Backsp (0x0E08) and ctrl+h (0xFF08) share character 8, Return (0x1C0D) and ctrl+m (0xFF0D) share
// character 13, yet their entries differ. A null command leaves a key with a name and nothing to
// run. The rows are not sorted: 0x0009 stands after 0x00FF, apart from its neighbours because it
// runs TabCommand. A search must therefore go row by row.
const KeyMapEntry kExactKeys[] = {
    {0x011B, "Esc", EscCommand},
    {0x0E08, "Backsp", Backspace},
    {0x0F09, "Tab", TabCommand},
    {0x1C0D, "Return", SplitLine},
    {0x4737, NUM "7", InsertCharacter},
    {0x4838, NUM "8", InsertCharacter},
    {0x4939, NUM "9", InsertCharacter},
    {0x4B34, NUM "4", InsertCharacter},
    {0xFF35, NUM "5", InsertCharacter},
    {0x4D36, NUM "6", InsertCharacter},
    {0x4F31, NUM "1", InsertCharacter},
    {0x5032, NUM "2", InsertCharacter},
    {0x5133, NUM "3", InsertCharacter},
    {0x5230, NUM "0", InsertCharacter},
    {0x532E, NUM ".", InsertCharacter},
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
    {0x0E7F, CTRL "Backsp", nullptr},
    {0x4A2D, NUM "-", nullptr},
    {0x4E2B, NUM "+", nullptr},
    {kKeyMapEnd, "", nullptr},
};
// The constant counts keys without the closing kKeyMapEnd row, hence the + 1: 50 keys make 51
// rows. A row added or removed here needs the constant changed too, or the build stops.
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
// MakeCharacterKeys() finds a row by its position, so the 32 rows must be complete and in
// character order. This checks the number only, not the order. There is no end row, as the table
// is never searched.
static_assert(std::size(kControlCharacters) == 32);

// Builds a table indexed directly by the character, so no search is needed: index 0x41 holds code
// 0xFF41, name "A" and InsertCharacter. The high byte 0xFF stands in all rows but row 0, whatever
// scan code a key has.
constexpr std::array<KeyMapEntry, 256> MakeCharacterKeys() {
  std::array<KeyMapEntry, 256> keys{};
  // Character 0 is no key of this table: a low byte of 0 belongs to the codes in kExtendedKeys.
  // The slot is filled all the same, so that the other characters keep index and value equal.
  keys[0] = {kKeyMapEnd, "", nullptr};
  // The source rows start at character 1, hence c - 1: ctrl+a (1) comes from row 0 and Space (32)
  // from row 31.
  for (int c = 1; c <= 32; ++c) keys[c] = kControlCharacters[c - 1];
  // The counter is an int because it has to reach 256 to end the loop; an eight-bit one would wrap
  // to 0 after 255.
  for (int c = 33; c < 256; ++c) {
    // The sum is an int, and braces refuse to narrow it silently, so the cast is required. Nothing
    // is lost: the largest value, for c = 255, is 0xFFFF.
    keys[c] = {static_cast<uint16_t>(0xFF00 + c), kCharacter.text[c], InsertCharacter};
  }
  return keys;
}

// Evaluated by the compiler, so the table is ready before any start-up code runs. It must stay a
// static object, since its address is handed out below.
constexpr std::array<KeyMapEntry, 256> kCharacterTable = MakeCharacterKeys();

}  // namespace

// The pointer carries no length: valid indices are 0 to 255, and the character must be taken as
// unsigned before it is used as one.
const KeyMapEntry* const kCharacterKeys = kCharacterTable.data();

// Keys without a character: the low byte is 0 and the high byte alone tells them apart, so Home is
// 0x4700 here while the keypad 7 is 0x4737 in kExactKeys. The rows ascend by code but have gaps
// (0x0300 is row 1), so a scan code is not an index. The codes of f5 to f8 are tied to
// PlayMacroKey, which computes the macro from the high byte; under shift+f5 (0x5800) it would get
// 25 instead of 0.
const KeyMapEntry kExtendedKeys[] = {
    {0x0000, "Break", nullptr},
    {0x0300, CTRL "@", nullptr},
    {0x0F00, "Back Tab", BackTab},
    {0x1000, ALT "q", nullptr},
    {0x1100, ALT "w", nullptr},
    {0x1200, ALT "e", nullptr},
    {0x1300, ALT "r", nullptr},
    {0x1400, ALT "t", nullptr},
    {0x1500, ALT "y", ReactivateRegion},
    {0x1600, ALT "u", nullptr},
    // Terminals without a keyboard protocol send ctrl+i as Tab: Insert item
    // has this key as well.
    {0x1700, ALT "i", InsertItem},
    {0x1800, ALT "o", nullptr},
    {0x1900, ALT "p", nullptr},
    {0x1E00, ALT "a", nullptr},
    {0x1F00, ALT "s", nullptr},
    {0x2000, ALT "d", nullptr},
    {0x2100, ALT "f", nullptr},
    {0x2200, ALT "g", nullptr},
    {0x2300, ALT "h", nullptr},
    {0x2400, ALT "j", nullptr},
    {0x2500, ALT "k", nullptr},
    {0x2600, ALT "l", nullptr},
    {0x2C00, ALT "z", nullptr},
    {0x2D00, ALT "x", nullptr},
    {0x2E00, ALT "c", nullptr},
    {0x2F00, ALT "v", nullptr},
    // Without a keyboard protocol Shift+ctrl+b arrives as ctrl+b: the block
    // has this key as well.
    {0x3000, ALT "b", EnvironmentBlock},
    // Terminals without a keyboard protocol send ctrl+m as Return: Open line
    // has this key as well.
    {0x3100, ALT "n", OpenLine},
    {0x3200, ALT "m", nullptr},
    {0x3700, ALT "Pause", nullptr},
    {0x3800, ALT "Break", nullptr},
    {0x3A00, "Caps Lock", nullptr},
    {0x3B00, "f1", nullptr},
    {0x3C00, "f2", nullptr},
    {0x3D00, "f3", nullptr},
    {0x3E00, "f4", nullptr},
    {0x3F00, "f5", PlayMacroKey},
    {0x4000, "f6", PlayMacroKey},
    {0x4100, "f7", PlayMacroKey},
    {0x4200, "f8", PlayMacroKey},
    {0x4300, "f9", nullptr},
    {0x4400, "f10", nullptr},
    {0x4500, NUM " Lock", nullptr},
    {0x4600, "Scroll Lock", nullptr},
    {0x4700, "Home", LineStart},
    {0x4800, "Up", CursorUp},
    {0x4900, "PgUp", PageUp},
    {0x4B00, "Left", CursorLeft},
    {0x4C00, "Goto", nullptr},
    {0x4D00, "Right", CursorRight},
    {0x4F00, "End", LineEnd},
    {0x5000, "Down", CursorDown},
    {0x5100, "PgDown", PageDown},
    {0x5200, SHIFT "Ins", nullptr},
    {0x5300, "Del", DeleteCharacter},
    {0x5400, SHIFT "f1", nullptr},
    {0x5500, SHIFT "f2", nullptr},
    {0x5600, SHIFT "f3", nullptr},
    {0x5700, SHIFT "f4", nullptr},
    {0x5800, SHIFT "f5", nullptr},
    {0x5900, SHIFT "f6", nullptr},
    {0x5A00, SHIFT "f7", nullptr},
    {0x5B00, SHIFT "f8", nullptr},
    {0x5C00, SHIFT "f9", nullptr},
    {0x5D00, SHIFT "f10", nullptr},
    {0x5E00, CTRL "f1", nullptr},
    {0x5F00, CTRL "f2", nullptr},
    {0x6000, CTRL "f3", nullptr},
    {0x6100, CTRL "f4", nullptr},
    {0x6200, CTRL "f5", nullptr},
    {0x6300, CTRL "f6", nullptr},
    {0x6400, CTRL "f7", nullptr},
    {0x6500, CTRL "f8", nullptr},
    {0x6600, CTRL "f9", nullptr},
    {0x6700, CTRL "f10", nullptr},
    {0x6800, ALT "f1", nullptr},
    {0x6900, ALT "f2", nullptr},
    {0x6A00, ALT "f3", nullptr},
    {0x6B00, ALT "f4", nullptr},
    {0x6C00, ALT "f5", nullptr},
    {0x6D00, ALT "f6", nullptr},
    {0x6E00, ALT "f7", nullptr},
    {0x6F00, ALT "f8", nullptr},
    {0x7000, ALT "f9", nullptr},
    {0x7100, ALT "f10", nullptr},
    {0x7200, CTRL "PrtSc", nullptr},
    {0x7300, CTRL "Left", DeleteToLineStart},
    {0x7400, CTRL "Right", DeleteToLineEnd},
    {0x7500, CTRL "End", WindowBottom},
    {0x7600, CTRL "PgDown", FileEnd},
    {0x7700, CTRL "Home", WindowTop},
    {0x7800, ALT "1", nullptr},
    {0x7900, ALT "2", nullptr},
    {0x7A00, ALT "3", nullptr},
    {0x7B00, ALT "4", nullptr},
    {0x7C00, ALT "5", nullptr},
    {0x7D00, ALT "6", nullptr},
    {0x7E00, ALT "7", nullptr},
    {0x7F00, ALT "8", nullptr},
    {0x8000, ALT "9", nullptr},
    {0x8100, ALT "0", nullptr},
    {0x8200, ALT "-", nullptr},
    {0x8300, ALT "=", nullptr},
    {0x8400, CTRL "PgUp", FileStart},
    {0x8500, "f11", nullptr},
    {0x8600, "f12", nullptr},
    {kKeyMapEnd, "", nullptr},
};
// As with kExactKeys, the closing row is not counted as a key. New keys go before it and raise the
// constant.
static_assert(std::size(kExtendedKeys) == kExtendedKeyCount + 1);
