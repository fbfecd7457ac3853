/*
 * Builds 16-bit key codes from characters, named keys and modifier bits for the US layout. One
 * constant table gives the scan code of each printable ASCII character, another the four codes of
 * each named key. Codes for characters combine a scan code with a low byte, except where the
 * keyboard has fixed values of its own; function keys are computed from the start of a block.
 * Nothing here keeps state, and 0 is the answer where no code exists.
 */
#include "core/console/bios_keys.h"

#include <cstring>

namespace {

// Scan codes of the US layout for ASCII 0x20..0x7E.
constexpr uint8_t kScanForAscii[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

}  // namespace

// The range test keeps the index within 0 to 94, the whole table.
uint8_t BiosScanForChar(uint8_t ch) {
  if (ch >= 0x20 && ch <= 0x7E) return kScanForAscii[ch - 0x20];
  return 0;
}

KeyCode BiosKeyForChar(uint8_t ch) {
  // Control characters have no scan code here either: 0x0D gives 0x000D, not KEY_RETURN, so named
  // keys must go through BiosKeyFor.
  return static_cast<KeyCode>(BiosScanForChar(ch) << 8 | ch);
}

// Setting bit 0x20 folds the case, and subtracting 0x60 turns a..z into 1..26: 'C' becomes 0x63,
// has scan code 0x2E and gives 0x2E03. Only letters make sense as input, as nothing is checked.
KeyCode BiosCtrlLetter(char letter) {
  uint8_t lower = static_cast<uint8_t>(letter | 0x20);
  return static_cast<KeyCode>(BiosScanForChar(lower) << 8 | (lower - 0x60));
}

KeyCode BiosAltKey(char key) {
  uint8_t ch = static_cast<uint8_t>(key);
  // The digits 1 to 9 take 0x78 to 0x80, and the three keys tested next continue that run.
  if (ch >= '1' && ch <= '9') return static_cast<KeyCode>((0x78 + ch - '1') << 8);
  if (ch == '0') return 0x8100;
  if (ch == '-') return 0x8200;
  if (ch == '=') return 0x8300;
  return static_cast<KeyCode>(BiosScanForChar(static_cast<uint8_t>(ch | 0x20)) << 8);
}

// The blocks for F1 to F10 with Shift, Ctrl and Alt lie ten codes apart, so Ctrl+F3 is 0x5E + 2
// and gives 0x6000. F11 and F12 use pairs instead: Shift+F12 is 0x87 + 1 and gives 0x8800. Any
// other n gives 0.
KeyCode BiosFunctionKey(int n, uint16_t shift) {
  if (n >= 1 && n <= 10) {
    int base = 0x3B;
    if (shift & SHIFT_ALT) base = 0x68;
    else if (shift & SHIFT_CTRL) base = 0x5E;
    else if (shift & SHIFT_ANY_SHIFT) base = 0x54;
    return static_cast<KeyCode>((base + n - 1) << 8);
  }
  if (n == 11 || n == 12) {
    int base = 0x85;
    if (shift & SHIFT_ALT) base = 0x8B;
    else if (shift & SHIFT_CTRL) base = 0x89;
    else if (shift & SHIFT_ANY_SHIFT) base = 0x87;
    return static_cast<KeyCode>((base + n - 11) << 8);
  }
  return 0;
}

namespace {

// US layout: the unshifted character of each shifted symbol and back.
constexpr char kShiftedSymbols[] = "~!@#$%^&*()_+{}|:\"<>?";
// Position links the two strings, so they must stay equally long and in the same order: index 16
// pairs ';' with ':'.
constexpr char kUnshiftedSymbols[] = "`1234567890-=[]\\;',./";

struct PcKeyCodes {
  KeyCode plain, shift, ctrl, alt;
};

// Indexed by PcKey.
constexpr PcKeyCodes kPcKeyCodes[] = {
    {0x011B, 0x011B, 0x011B, 0x0100},  // ESC
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // BACKSPACE
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // TAB
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // RETURN
    {0x4700, 0x4700, 0x7700, 0x9700},  // HOME
    {0x4800, 0x4800, 0x8D00, 0x9800},  // UP
    {0x4900, 0x4900, 0x8400, 0x9900},  // PGUP
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // LEFT
    {0x4C00, 0x4C00, 0x8F00, 0x0000},  // CENTER (keypad 5 without Num Lock)
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // RIGHT
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // END
    {0x5000, 0x5000, 0x9100, 0xA000},  // DOWN
    {0x5100, 0x5100, 0x7600, 0xA100},  // PGDN
    {0x5200, 0x5200, 0x9200, 0xA200},  // INS
    {0x5300, 0x5300, 0x9300, 0xA300},  // DEL
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // PAD_MINUS
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // PAD_PLUS
    {0x372A, 0x372A, 0x9600, 0x3700},  // PAD_STAR
    {0x532E, 0x532E, 0x9300, 0x0000},  // PAD_DOT
    {0x5230, 0x5230, 0x9200, 0x0000},  // PAD_0
    {0x4F31, 0x4F31, 0x7500, 0x0000},  // PAD_1
    {0x5032, 0x5032, 0x9100, 0x0000},  // PAD_2
    {0x5133, 0x5133, 0x7600, 0x0000},  // PAD_3
    {0x4B34, 0x4B34, 0x7300, 0x0000},  // PAD_4
    {0x4C35, 0x4C35, 0x8F00, 0x0000},  // PAD_5
    {0x4D36, 0x4D36, 0x7400, 0x0000},  // PAD_6
    {0x4737, 0x4737, 0x7700, 0x0000},  // PAD_7
    {0x4838, 0x4838, 0x8D00, 0x0000},  // PAD_8
    {0x4939, 0x4939, 0x8400, 0x0000},  // PAD_9
};
// BiosKeyFor indexes the table without a check, so the row count must match the enum. The order of
// the rows is not verified: a key moved in PcKey must move here too.
static_assert(sizeof kPcKeyCodes / sizeof kPcKeyCodes[0] == static_cast<int>(PcKey::PAD_9) + 1);

}  // namespace

bool BiosCharNeedsShift(uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') ||
         (ch != 0 && std::strchr(kShiftedSymbols, ch) != nullptr);
}

// Letters are computed and symbols looked up by position. A character that is already shifted,
// such as 'A' or '!', matches neither and comes back unchanged.
uint8_t BiosShiftedChar(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 0x20);
  for (int i = 0; kUnshiftedSymbols[i]; ++i) {
    if (kUnshiftedSymbols[i] == ch) return static_cast<uint8_t>(kShiftedSymbols[i]);
  }
  return ch;
}

KeyCode BiosKeyFor(PcKey key, uint16_t shift) {
  const PcKeyCodes& codes = kPcKeyCodes[static_cast<int>(key)];
  if (shift & SHIFT_ALT) return codes.alt;
  if (shift & SHIFT_CTRL) return codes.ctrl;
  if (shift & SHIFT_ANY_SHIFT) return codes.shift;
  return codes.plain;
}

// Alt is tested before Ctrl, so Alt wins when both are held. Shift is not consulted, because ch
// already is the character typed: 'A' gives 0x1E41 with or without it.
KeyCode BiosKeyForCharWith(uint8_t ch, uint16_t shift) {
  if (ch < 0x20 || ch > 0x7E) return 0;
  uint8_t scan = BiosScanForChar(ch);
  if (shift & SHIFT_ALT) {
    // Alt+Space gives the same code as Space alone, so a caller can't tell them apart.
    if (ch == ' ') return KEY_SPACE;
    // The number row's Alt codes follow their own block: Alt+1 0x7800 .. Alt+= 0x8300.
    if (scan >= 0x02 && scan <= 0x0D) return static_cast<KeyCode>((scan + 0x76) << 8);
    // Other keys keep their scan code with character 0: Alt+q gives 0x1000.
    return static_cast<KeyCode>(scan << 8);
  }
  if (shift & SHIFT_CTRL) {
    // Folding moves '@' to 0x60 and '[' to '{', both outside a..z, so symbols still reach the
    // switch.
    if ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') return BiosCtrlLetter(static_cast<char>(ch));
    // The low bytes go on where Ctrl+Z stops at 0x1A: the first five cases give 0x1B to 0x1F. Both
    // characters of a key are listed, so the result is the same whichever one the caller passes.
    switch (ch) {
      case '[': case '{': return 0x1A1B;
      case '\\': case '|': return 0x2B1C;
      case ']': case '}': return 0x1B1D;
      case '6': case '^': return 0x071E;
      case '-': case '_': return 0x0C1F;
      case '2': case '@': return 0x0300;
      case ' ': return 0x3920;  // Ctrl+Space, told apart from Ctrl+@
      default: return 0;
    }
  }
  return BiosKeyForChar(ch);
}
