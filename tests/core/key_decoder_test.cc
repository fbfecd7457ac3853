#include "core/console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>


namespace {

struct Item {
  DecodedKind kind;
  uint16_t key = 0, shift = 0, buttons = 0, column = 0, row = 0;
  int wheel = 0;
  std::string text = {};
  char32_t character = 0;
  bool operator==(const Item&) const = default;
};

Item K(uint16_t key, uint16_t shift = 0) { return {DecodedKind::KEY, key, shift}; }
// A typed character code page 437 lacks.
Item U(char32_t c, uint16_t shift = 0) {
  Item item = K(kKeyCharacter, shift);
  item.character = c;
  return item;
}
Item M(uint16_t buttons, uint16_t column, uint16_t row, uint16_t shift = 0) {
  return {DecodedKind::MOUSE, 0, shift, buttons, column, row};
}
Item W(int notches, uint16_t column, uint16_t row) {
  return {DecodedKind::WHEEL, 0, 0, 0, column, row, notches};
}
Item P(std::string text) { return {DecodedKind::PASTE, 0, 0, 0, 0, 0, 0, std::move(text)}; }
const Item REFUSED{DecodedKind::REFUSED};
const Item DEVICE_ATTRIBUTES{DecodedKind::DEVICE_ATTRIBUTES};
const Item KITTY_FLAGS{DecodedKind::KITTY_FLAGS};

std::ostream& operator<<(std::ostream& os, const Item& item) {
  char text[80];
  switch (item.kind) {
    case DecodedKind::KEY:
      std::snprintf(text, sizeof text, "KEY %04X shift %04X U+%04X", item.key, item.shift,
                    static_cast<unsigned>(item.character));
      break;
    case DecodedKind::MOUSE:
      std::snprintf(text, sizeof text, "MOUSE %u at %u,%u shift %04X", item.buttons, item.column,
                    item.row, item.shift);
      break;
    case DecodedKind::REFUSED: std::snprintf(text, sizeof text, "REFUSED"); break;
    case DecodedKind::KITTY_FLAGS: std::snprintf(text, sizeof text, "KITTY_FLAGS"); break;
    case DecodedKind::DEVICE_ATTRIBUTES:
      std::snprintf(text, sizeof text, "DEVICE_ATTRIBUTES");
      break;
    case DecodedKind::WHEEL:
      std::snprintf(text, sizeof text, "WHEEL %d at %u,%u", item.wheel, item.column, item.row);
      break;
    case DecodedKind::PASTE: return os << "PASTE '" << item.text << "'";
  }
  return os << text;
}

std::vector<Item> Take(KeyDecoder& decoder) {
  std::vector<Item> items;
  DecodedInput in;
  while (decoder.Next(in)) {
    if (in.kind == DecodedKind::KEY && in.input.key == kKeyCharacter)
      items.push_back(U(in.input.character, in.input.shift));
    else if (in.kind == DecodedKind::KEY) items.push_back(K(in.input.key, in.input.shift));
    else if (in.kind == DecodedKind::MOUSE)
      items.push_back(M(in.input.buttons, in.input.column, in.input.row, in.input.shift));
    else if (in.kind == DecodedKind::WHEEL)
      items.push_back(W(in.input.wheel, in.input.column, in.input.row));
    else if (in.kind == DecodedKind::PASTE) items.push_back(P(in.text));
    else items.push_back(Item{in.kind});
  }
  return items;
}

// Everything arrives in one read; then enough time passes for any wait.
std::vector<Item> Decode(std::string_view bytes, uint8_t erase = 0x7F) {
  KeyDecoder decoder;
  decoder.SetEraseCharacter(erase);
  decoder.Feed(bytes, 1000);
  decoder.Advance(5000);
  return Take(decoder);
}

std::string Printable(std::string_view bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c == 0x1B) s += "ESC";
    else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    } else s += static_cast<char>(c);
  }
  return s;
}

constexpr uint16_t S = 0x02, C = 0x04, A = 0x08;

struct Case {
  std::string bytes;
  std::vector<Item> expected;
};

const Case kCases[] = {
    // The cursor block, legacy CSI and SS3 forms.
    {"\x1B[A", {K(KEY_UP)}},
    {"\x1BOA", {K(KEY_UP)}},
    {"\x1B[B", {K(KEY_DOWN)}},
    {"\x1BOB", {K(KEY_DOWN)}},
    {"\x1B[C", {K(KEY_RIGHT)}},
    {"\x1B[D", {K(KEY_LEFT)}},
    {"\x1B[H", {K(KEY_HOME)}},
    {"\x1BOH", {K(KEY_HOME)}},
    {"\x1B[1~", {K(KEY_HOME)}},
    {"\x1B[7~", {K(KEY_HOME)}},
    {"\x1B[F", {K(KEY_END)}},
    {"\x1BOF", {K(KEY_END)}},
    {"\x1B[4~", {K(KEY_END)}},
    {"\x1B[8~", {K(KEY_END)}},
    {"\x1B[5~", {K(KEY_PGUP)}},
    {"\x1B[6~", {K(KEY_PGDN)}},
    {"\x1B[2~", {K(KEY_INS)}},
    {"\x1B[3~", {K(KEY_DEL)}},
    // With Shift: the plain code, Shift in the shift word.
    {"\x1B[1;2A", {K(KEY_UP, S)}},
    {"\x1B[1;2B", {K(KEY_DOWN, S)}},
    {"\x1B[1;2C", {K(KEY_RIGHT, S)}},
    {"\x1B[1;2D", {K(KEY_LEFT, S)}},
    {"\x1B[1;2H", {K(KEY_HOME, S)}},
    {"\x1B[1;2F", {K(KEY_END, S)}},
    {"\x1B[5;2~", {K(KEY_PGUP, S)}},
    {"\x1B[6;2~", {K(KEY_PGDN, S)}},
    {"\x1B[2;2~", {K(KEY_INS, S)}},
    {"\x1B[3;2~", {K(KEY_DEL, S)}},
    // With Ctrl.
    {"\x1B[1;5D", {K(KEY_CTRL_LEFT, C)}},
    {"\x1B[1;5C", {K(KEY_CTRL_RIGHT, C)}},
    {"\x1B[1;5A", {K(KEY_CTRL_UP, C)}},
    {"\x1B[1;5B", {K(KEY_CTRL_DOWN, C)}},
    {"\x1B[1;5H", {K(KEY_CTRL_HOME, C)}},
    {"\x1B[1;5F", {K(KEY_CTRL_END, C)}},
    {"\x1B[5;5~", {K(KEY_CTRL_PGUP, C)}},
    {"\x1B[6;5~", {K(KEY_CTRL_PGDN, C)}},
    {"\x1B[2;5~", {K(KEY_CTRL_INS, C)}},
    {"\x1B[3;5~", {K(KEY_CTRL_DEL, C)}},
    // With Alt, as a modifier or as an Esc in front.
    {"\x1B[1;3A", {K(KEY_ALT_UP, A)}},
    {"\x1B[1;3D", {K(KEY_ALT_LEFT, A)}},
    {"\x1B[3;3~", {K(KEY_ALT_DEL, A)}},
    {"\x1B\x1B[A", {K(KEY_ALT_UP, A)}},
    {"\x1B\x1BOB", {K(KEY_ALT_DOWN, A)}},
    // Ctrl+Shift keeps Ctrl's code and both bits.
    {"\x1B[1;6D", {K(KEY_CTRL_LEFT, C | S)}},
    // rxvt's forms.
    {"\x1B[5$", {K(KEY_PGUP, S)}},
    {"\x1B[5^", {K(KEY_CTRL_PGUP, C)}},
    {"\x1BOd", {K(KEY_CTRL_LEFT, C)}},
    {"\x1B[a", {K(KEY_UP, S)}},
    // Function keys: F1-F4 as SS3 and CSI 11-14 ~; kitty's F3 is CSI 13 ~.
    {"\x1BOP", {K(KEY_F1)}},
    {"\x1BOQ", {K(KEY_F2)}},
    {"\x1BOR", {K(KEY_F3)}},
    {"\x1BOS", {K(KEY_F4)}},
    {"\x1B[11~", {K(KEY_F1)}},
    {"\x1B[12~", {K(KEY_F2)}},
    {"\x1B[13~", {K(KEY_F3)}},
    {"\x1B[14~", {K(KEY_F4)}},
    {"\x1B[P", {K(KEY_F1)}},
    {"\x1B[1;2R", {K(KEY_SHIFT_F3, S)}},
    {"\x1B[13;2~", {K(KEY_SHIFT_F3, S)}},
    {"\x1B[1;3S", {K(KEY_ALT_F4, A)}},
    {"\x1B[14;3~", {K(KEY_ALT_F4, A)}},
    {"\x1BO5P", {K(KEY_CTRL_F1, C)}},
    // Alt+letters, Alt+digits, Alt+Shift.
    {"\x1Bx", {K(KEY_ALT_X, A)}},
    {"\x1B"
     "a",
     {K(KEY_ALT_A, A)}},
    {"\x1Bq", {K(KEY_ALT_Q, A)}},
    {"\x1By", {K(KEY_ALT_Y, A)}},
    {"\x1B"
     "A",
     {K(KEY_ALT_A, A | S)}},
    {"\x1B"
     "1",
     {K(KEY_ALT_1, A)}},
    {"\x1B"
     "5",
     {K(KEY_ALT_5, A)}},
    {"\x1B"
     "9",
     {K(KEY_ALT_9, A)}},
    {"\x1B"
     "0",
     {K(KEY_ALT_0, A)}},
    {"\x1B-", {K(KEY_ALT_MINUS, A)}},
    {"\x1B=", {K(KEY_ALT_EQUALS, A)}},
    {"\x1B!", {K(KEY_ALT_1, A | S)}},
    // Alt with Esc and an introducer alone is that character with Alt.
    {"\x1B[", {K(0x1A00, A)}},
    {"\x1BO", {K(KEY_ALT_O, A | S)}},
    {"\x1B]", {K(0x1B00, A)}},
    {"\x1B\x7F", {K(KEY_ALT_BACKSPACE, A)}},
    {"\x1B\r", {K(KEY_ALT_RETURN, A)}},
    // Ctrl+letters and the other control characters.
    {"\x01", {K(KEY_CTRL_A, C)}},
    {"\x02", {K(KEY_CTRL_B, C)}},
    {"\x03", {K(KEY_CTRL_C, C)}},
    {"\x0C", {K(KEY_CTRL_L, C)}},
    {"\x0E", {K(KEY_CTRL_N, C)}},
    {"\x11", {K(KEY_CTRL_Q, C)}},
    {"\x13", {K(KEY_CTRL_S, C)}},
    {"\x19", {K(KEY_CTRL_Y, C)}},
    {"\x1A", {K(KEY_CTRL_Z, C)}},
    {std::string(1, '\0'), {K(KEY_CTRL_SPACE, C)}},
    {"\x1C", {K(0x2B1C, C)}},
    {"\x1D", {K(0x1B1D, C)}},
    {"\x1E", {K(0x071E, C)}},
    {"\x1F", {K(0x0C1F, C)}},
    {"\x0A", {K(KEY_CTRL_J, C)}},
    // Keypad (application mode).
    {"\x1BOm", {K(KEY_PAD_MINUS)}},
    {"\x1BOk", {K(KEY_PAD_PLUS)}},
    {"\x1BOj", {K(KEY_PAD_STAR)}},
    {"\x1BOM", {K(KEY_RETURN)}},
    {"\x1BO5m", {K(KEY_CTRL_PAD_MINUS, C)}},
    // The keypad with NumLock off in st and urxvt (application keypad):
    // the digits' codes are the keys the PC gives with NumLock off.
    {"\x1BOx", {K(KEY_UP)}},
    {"\x1BOr", {K(KEY_DOWN)}},
    {"\x1BOt", {K(KEY_LEFT)}},
    {"\x1BOv", {K(KEY_RIGHT)}},
    {"\x1BOw", {K(KEY_HOME)}},
    {"\x1BOq", {K(KEY_END)}},
    {"\x1BOy", {K(KEY_PGUP)}},
    {"\x1BOs", {K(KEY_PGDN)}},
    {"\x1BOp", {K(KEY_INS)}},
    {"\x1BOn", {K(KEY_DEL)}},
    {"\x1BOu", {K(KEY_CENTER)}},
    // st's and FreeBSD's keypad 5 (CSI E, CSI G); urxvt's keypad without
    // application mode (CSI 7 ~ Home, CSI 8 ~ End).
    {"\x1B[E", {K(KEY_CENTER)}},
    {"\x1B[G", {K(KEY_CENTER)}},
    {"\x1B[7~", {K(KEY_HOME)}},
    {"\x1B[8~", {K(KEY_END)}},
    // The Linux console's F1-F5.
    {"\x1B[[A", {K(KEY_F1)}},
    {"\x1B[[B", {K(KEY_F2)}},
    {"\x1B[[E", {K(KEY_F5)}},
    {"\x1B\x1B[[A", {K(KEY_ALT_F1, A)}},
    // urxvt's Shift+F3..F10 (Shift+F1, F2 in the rxvt test below).
    {"\x1B[25~", {K(KEY_SHIFT_F3, S)}},
    {"\x1B[26~", {K(KEY_SHIFT_F4, S)}},
    {"\x1B[28~", {K(KEY_SHIFT_F5, S)}},
    {"\x1B[29~", {K(KEY_SHIFT_F6, S)}},
    {"\x1B[31~", {K(KEY_SHIFT_F7, S)}},
    {"\x1B[32~", {K(KEY_SHIFT_F8, S)}},
    {"\x1B[33~", {K(KEY_SHIFT_F9, S)}},
    {"\x1B[34~", {K(KEY_SHIFT_F10, S)}},
    // urxvt's Ctrl+F1 (CSI 11 ^), Shift+F11 (CSI 23 $), Ctrl+Shift+F4 (CSI 26 ^).
    {"\x1B[11^", {K(KEY_CTRL_F1, C)}},
    {"\x1B[23$", {K(KEY_SHIFT_F11, S)}},
    {"\x1B[26^", {K(KEY_CTRL_F4, C | S)}},
    // Tab, Back Tab, Return, Backspace, Ctrl+Backspace.
    {"\t", {K(KEY_TAB)}},
    {"\x1B[Z", {K(KEY_BACK_TAB, S)}},
    {"\r", {K(KEY_RETURN)}},
    {"\x7F", {K(KEY_BACKSPACE)}},
    {"\x08", {K(KEY_CTRL_BACKSPACE, C)}},
    // Printable characters with their US-layout scan codes.
    {"a", {K(0x1E61)}},
    {"A", {K(0x1E41, S)}},
    {" ", {K(KEY_SPACE)}},
    {"!", {K(0x0221, S)}},
    {"~", {K(0x297E, S)}},
    {"/", {K(0x352F)}},
    {"7", {K(0x0837)}},
    {"\\", {K(0x2B5C)}},
    // UTF-8 to code page 437; what it lacks is the character key, bytes
    // that are no UTF-8 are refused.
    {"\xC3\xA9", {K(0x0082)}},
    {"\xC3\xBC", {K(0x0081)}},
    {"\xC2\xBD", {K(0x00AB)}},
    {"\xE2\x94\x80", {K(0x00C4)}},
    {"\xCE\xB1", {K(0x00E0)}},
    {"\xE2\x82\xAC", {U(0x20AC)}},
    {"\xE2\x98\xBA", {U(0x263A)}},
    {"\xC2\xA7", {U(0xA7)}},
    {"\xFF", {REFUSED}},
    {"\xC0\xA9", {REFUSED, REFUSED}},
    {"\xC3"
     "a",
     {REFUSED, K(0x1E61)}},
    {"\x1B\xC3\xA9", {K(0x0082, A)}},
    // kitty keyboard protocol.
    {"\x1B[27u", {K(KEY_ESC)}},
    {"\x1B[91;5u", {K(0x1A1B, C)}},
    {"\x1B[109;5u", {K(KEY_CTRL_M, C)}},
    {"\x1B[13;5u", {K(KEY_CTRL_RETURN, C)}},
    {"\x1B[105;5u", {K(KEY_CTRL_I, C)}},
    {"\x1B[9;5u", {K(KEY_CTRL_TAB, C)}},
    {"\x1B[9;2u", {K(KEY_BACK_TAB, S)}},
    {"\x1B[106;5u", {K(KEY_CTRL_J, C)}},
    {"\x1B[97;5u", {K(KEY_CTRL_A, C)}},
    {"\x1B[115;5u", {K(KEY_CTRL_S, C)}},
    {"\x1B[97;6u", {K(KEY_CTRL_A, C | S)}},
    {"\x1B[120;3u", {K(KEY_ALT_X, A)}},
    {"\x1B[49;3u", {K(KEY_ALT_1, A)}},
    {"\x1B[127;5u", {K(KEY_CTRL_BACKSPACE, C)}},
    {"\x1B[127u", {K(KEY_BACKSPACE)}},
    {"\x1B[32;5u", {K(KEY_SPACE, C)}},
    {"\x1B[50;5u", {K(KEY_CTRL_SPACE, C)}},
    {"\x1B[97:65;2u", {K(0x1E41, S)}},
    {"\x1B[49;2u", {K(0x0221, S)}},
    {"\x1B[57412u", {K(KEY_PAD_MINUS)}},
    {"\x1B[57413u", {K(KEY_PAD_PLUS)}},
    {"\x1B[57414u", {K(KEY_RETURN)}},
    {"\x1B[57419u", {K(KEY_UP)}},
    {"\x1B[233u", {K(0x0082)}},
    {"\x1B[8364;5u", {U(0x20AC, C)}},
    {"\x1B[97;5:3u", {}},
    {"\x1B[57441;2u", {}},
    {"\x1B[49;5u", {}},
    {"\x1B[1;5P", {K(KEY_CTRL_F1, C)}},
    {"\x1B[24;5~", {K(KEY_CTRL_F12, C)}},
    // xterm modifyOtherKeys.
    {"\x1B[27;5;109~", {K(KEY_CTRL_M, C)}},
    {"\x1B[27;5;13~", {K(KEY_CTRL_RETURN, C)}},
    {"\x1B[27;5;105~", {K(KEY_CTRL_I, C)}},
    {"\x1B[27;5;106~", {K(KEY_CTRL_J, C)}},
    {"\x1B[27;5;91~", {K(0x1A1B, C)}},
    {"\x1B[27;2;9~", {K(KEY_BACK_TAB, S)}},
    {"\x1B[27;3;97~", {K(KEY_ALT_A, A)}},
    {"\x1B[27;6;65~", {K(KEY_CTRL_A, C | S)}},
    {"\x1B[27;5;99~", {K(KEY_CTRL_C, C)}},
    {"\x1B[27;2;13~", {K(KEY_RETURN, S)}},
    {"\x1B[27;5;27~", {K(KEY_ESC, C)}},
    // SGR mouse: press, release, drags; buttons in PC order; modifiers.
    {"\x1B[<0;10;5M", {M(1, 9, 4)}},
    {"\x1B[<0;10;5M\x1B[<0;10;5m", {M(1, 9, 4), M(0, 9, 4)}},
    {"\x1B[<0;1;1M\x1B[<32;3;2M\x1B[<32;4;2M\x1B[<0;4;2m",
     {M(1, 0, 0), M(1, 2, 1), M(1, 3, 1), M(0, 3, 1)}},
    {"\x1B[<2;80;25M", {M(2, 79, 24)}},
    {"\x1B[<1;1;1M", {M(4, 0, 0)}},
    {"\x1B[<0;1;1M\x1B[<2;1;1M\x1B[<0;1;1m", {M(1, 0, 0), M(3, 0, 0), M(2, 0, 0)}},
    {"\x1B[<16;5;5M", {M(1, 4, 4, C)}},
    {"\x1B[<4;5;5M", {M(1, 4, 4, S)}},
    {"\x1B[<8;5;5M", {M(1, 4, 4, A)}},
    // The wheel: up (64) and down (65) at the pointer; sideways is no PC's.
    {"\x1B[<64;5;5M\x1B[<65;12;3M", {W(-1, 4, 4), W(1, 11, 2)}},
    {"\x1B[<66;5;5M", {}},
    // X10 mouse, for terminals without SGR reports.
    {"\x1B[M !!\x1B[M#!!", {M(1, 0, 0), M(0, 0, 0)}},
    // Terminal answers and unknown sequences never become keys: mode and
    // cursor position reports too (F3 with a modifier is CSI 1 ; m R).
    {"\x1B[?1;2c", {DEVICE_ATTRIBUTES}},
    {"\x1B[?1u", {KITTY_FLAGS}},
    {"\x1B[>0;95;0c", {}},
    {"\x1B[99X", {}},
    {"\x1B[200~", {}},
    {"\x1B[?12;2$y", {}},
    {"\x1B[4;1$y", {}},
    {"\x1B[?2004;2$y", {}},
    {"\x1B[12;40R", {}},
    {"\x1B[1;40R", {}},
    {"\x1BOz", {}},
    {"\x1B[1;2;3;4;5;6;7;8;9;10;11qx\x1B[Ay", {K(0x2D78), K(KEY_UP), K(0x1579)}},
    {"\x1B[12\x1B[A", {K(KEY_UP)}},
    // Without an answer awaited, Esc and a string introducer is Alt with
    // that character, and what is typed after it stays typed.
    {"\x1BP", {K(KEY_ALT_P, A | S)}},
    {"\x1B]", {K(0x1B00, A)}},
    {"\x1B^", {K(KEY_ALT_6, A | S)}},
    {"\x1B_", {K(KEY_ALT_MINUS, A | S)}},
    {"\x1BX", {K(KEY_ALT_X, A | S)}},
    {"\x1BPhi", {K(KEY_ALT_P, A | S), K(0x2368), K(0x1769)}},
    // Terminal strings ending in BEL or ST are consumed whenever they come,
    // asked for or not; a string cut off by a sequence too.
    {"\x1B]0;title\x07", {}},
    {"\x1B]11;rgb:0000/0000/0000\x1B\\", {}},
    {"\x1BP>|xterm(379)\x1B\\", {}},
    {"\x1B_Gi=1;OK\x1B\\", {}},
    {"\x1B^private\x1B\\", {}},
    {"\x1BXsos\x07", {}},
    {"\x1B]0;a\x07x\x1B[Ay", {K(0x2D78), K(KEY_UP), K(0x1579)}},
    {"\x1B]2;cut\x1B[B", {K(KEY_DOWN)}},
    // Ctrl+Space where the terminal tells it from Ctrl+@.
    {"\x1B[27;5;32~", {K(KEY_SPACE, C)}},
    // Ctrl with the keypad digits: kitty's keypad numbers and SS3 with a modifier.
    {"\x1B[57399;5u", {K(KEY_CTRL_INS, C)}},
    {"\x1B[57406;5u", {K(KEY_CTRL_HOME, C)}},
    {"\x1B[57401;5u", {K(KEY_CTRL_DOWN, C)}},
    {"\x1B[57409;5u", {K(KEY_CTRL_DEL, C)}},
    {"\x1BO5w", {K(KEY_CTRL_HOME, C)}},
    {"\x1BO5p", {K(KEY_CTRL_INS, C)}},
    {"\x1BO5u", {K(KEY_CTRL_CENTER, C)}},
    // Alt+Shift+Tab in its two forms.
    {"\x1B\x1B[Z", {K(KEY_ALT_TAB, A | S)}},
    {"\x1B[9;4u", {K(KEY_ALT_TAB, A | S)}},
    {"\x1B[1;5Z", {K(KEY_CTRL_TAB, C | S)}},
    // Bracketed paste: the text as it came, tabs and line ends kept.
    {"\x1B[200~a\tb\r\nc\x1B[201~x", {P("a\tb\r\nc"), K(0x2D78)}},
    {"\x1B[200~\x1B[A\x1B[201~", {P("\x1B[A")}},
    {"\x1B[200~no end", {P("no end")}},
};

TEST(KeyDecoder, DecodesEveryFormOfEveryKey) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Decode(c.bytes), c.expected) << Printable(c.bytes);
  }
}

// Any character typed in a UTF-8 terminal arrives: code page 437's as
// their keys (the key map and the dialogs know them), every other as the
// character key with the character, whatever the text can hold.
TEST(KeyDecoder, TypedCharactersBeyondCodePage437ArriveAsTheCharacterKey) {
  const Case cases[] = {
      {"\xD0\x96", {U(0x0416)}},                       // Cyrillic Zhe
      {"\xE4\xB8\xAD", {U(0x4E2D)}},                   // a CJK ideograph
      {"\xF0\x9F\x98\x80", {U(0x1F600)}},              // beyond the BMP
      {"\xC3\xA9\xD0\x96" "e", {K(0x0082), U(0x0416), K(0x1265)}},
      {"\x1B\xD0\x96", {U(0x0416, A)}},                 // with Alt
      {"\x1B[1046u", {U(0x0416)}},                       // kitty's form
      {"\x1B[27;1;20013~", {U(0x4E2D)}},                 // modifyOtherKeys
      {"\xE4\xB8", {REFUSED}},                          // cut short
      {"\xED\xA0\x80", {REFUSED}},                       // a surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.expected) << Printable(c.bytes);
  }
}

TEST(KeyDecoder, TypingRightAfterEscPStaysTyped) {
  // Alt+Shift+P, then letters within the Esc wait: nothing is swallowed.
  KeyDecoder decoder;
  decoder.Feed("\x1B", 0);
  decoder.Feed("P", 5);
  decoder.Feed("ab", 20);
  decoder.Advance(1000);
  EXPECT_EQ(Take(decoder), (std::vector<Item>{K(KEY_ALT_P, A | S), K(0x1E61), K(0x3062)}));
}

TEST(KeyDecoder, FunctionKeysWithEveryModifier) {
  // F1-F12 plain, Shift, Ctrl, Alt, in the xterm form terminals send.
  const uint16_t codes[4][12] = {
      {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11,
       KEY_F12},
      {KEY_SHIFT_F1, KEY_SHIFT_F2, KEY_SHIFT_F3, KEY_SHIFT_F4, KEY_SHIFT_F5, KEY_SHIFT_F6,
       KEY_SHIFT_F7, KEY_SHIFT_F8, KEY_SHIFT_F9, KEY_SHIFT_F10, KEY_SHIFT_F11, KEY_SHIFT_F12},
      {KEY_CTRL_F1, KEY_CTRL_F2, KEY_CTRL_F3, KEY_CTRL_F4, KEY_CTRL_F5, KEY_CTRL_F6, KEY_CTRL_F7,
       KEY_CTRL_F8, KEY_CTRL_F9, KEY_CTRL_F10, KEY_CTRL_F11, KEY_CTRL_F12},
      {KEY_ALT_F1, KEY_ALT_F2, KEY_ALT_F3, KEY_ALT_F4, KEY_ALT_F5, KEY_ALT_F6, KEY_ALT_F7,
       KEY_ALT_F8, KEY_ALT_F9, KEY_ALT_F10, KEY_ALT_F11, KEY_ALT_F12},
  };
  const int modifier[4] = {1, 2, 5, 3};
  const uint16_t shift[4] = {0, S, C, A};
  const int tilde[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int m = 0; m < 4; ++m) {
    for (int f = 0; f < 12; ++f) {
      std::string seq;
      if (f < 4 && m == 0) seq = std::string("\x1BO") + static_cast<char>('P' + f);
      else if (f < 4) seq = "\x1B[1;" + std::to_string(modifier[m]) + static_cast<char>('P' + f);
      else if (m == 0) seq = "\x1B[" + std::to_string(tilde[f]) + "~";
      else seq = "\x1B[" + std::to_string(tilde[f]) + ";" + std::to_string(modifier[m]) + "~";
      EXPECT_EQ(Decode(seq), std::vector<Item>{K(codes[m][f], shift[m])}) << Printable(seq);
    }
  }
}

TEST(KeyDecoder, AltLettersAndCtrlLettersCoverTheAlphabet) {
  const uint16_t altCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    std::string alt = {'\x1B', static_cast<char>('a' + i)};
    EXPECT_EQ(Decode(alt), std::vector<Item>{K(static_cast<uint16_t>(altCodes[i] << 8), A)}) << alt;
    if (i == 7 || i == 8 || i == 9 || i == 12)
      continue;  // ^H ^I ^J ^M: Ctrl+Backspace, Tab, ^J, Return
    std::string ctrl(1, static_cast<char>(i + 1));
    uint16_t code = static_cast<uint16_t>(altCodes[i] << 8 | (i + 1));
    EXPECT_EQ(Decode(ctrl), std::vector<Item>{K(code, C)}) << "ctrl+" << static_cast<char>('a' + i);
  }
}

TEST(KeyDecoder, EraseCharacterBackspaceSwapsTheTwoBackspaces) {
  EXPECT_EQ(Decode("\x08", 0x08), std::vector<Item>{K(KEY_BACKSPACE)});
  EXPECT_EQ(Decode("\x7F", 0x08), std::vector<Item>{K(KEY_CTRL_BACKSPACE, C)});
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1B", 100);
  EXPECT_TRUE(Take(decoder).empty());
  EXPECT_EQ(decoder.Deadline(), 100 + static_cast<int64_t>(KeyDecoder::kEscWaitMs));
  decoder.Advance(100 + KeyDecoder::kEscWaitMs - 1);
  EXPECT_TRUE(Take(decoder).empty());
  decoder.Advance(100 + KeyDecoder::kEscWaitMs);
  EXPECT_EQ(Take(decoder), std::vector<Item>{K(KEY_ESC)});
  EXPECT_EQ(decoder.Deadline(), -1);
}

TEST(KeyDecoder, EscThenALateKeyIsTwoKeysButTogetherItIsAlt) {
  KeyDecoder decoder;
  decoder.Feed("\x1B", 0);
  decoder.Feed("x", 50);  // the wait ran out before the x came
  EXPECT_EQ(Take(decoder), (std::vector<Item>{K(KEY_ESC), K(0x2D78)}));
  decoder.Feed("\x1B", 100);
  decoder.Feed("x", 110);
  EXPECT_EQ(Take(decoder), std::vector<Item>{K(KEY_ALT_X, A)});
  // The end of input settles a waiting Esc at once.
  decoder.Feed("\x1B", 200);
  decoder.Finish();
  EXPECT_EQ(Take(decoder), std::vector<Item>{K(KEY_ESC)});
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("\x1B[1;", 0);
  EXPECT_TRUE(Take(decoder).empty());
  decoder.Feed("5D", 40);  // longer than the Esc wait: a begun sequence waits longer
  EXPECT_EQ(Take(decoder), std::vector<Item>{K(KEY_CTRL_LEFT, C)});
  decoder.Feed("\x1B", 100);
  decoder.Feed("[A", 105);
  decoder.Feed("\xC3", 110);
  decoder.Feed("\xA9", 120);
  decoder.Feed("\x1B[<0;3", 130);
  decoder.Feed(";4M", 131);
  EXPECT_EQ(Take(decoder), (std::vector<Item>{K(KEY_UP), K(0x0082), M(1, 2, 3)}));
}

TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedAndDecodingGoesOn) {
  // A sequence too long to hold is consumed to its end all the same.
  std::string longSequence = "\x1B[" + std::string(500, '1') + "A" + "b";
  EXPECT_EQ(Decode(longSequence), std::vector<Item>{K(0x3062)});
}

// A late answer (a colour reply after its question was given up) arrives
// between typed keys and is consumed whole, even split across reads.
TEST(KeyDecoder, ALateTerminalStringBetweenKeysIsConsumed) {
  KeyDecoder decoder;
  decoder.Feed("a", 0);
  decoder.Feed("\x1B]11;rgb:0000/", 200);
  decoder.Feed("0000/0000\x1B", 210);
  decoder.Feed("\\b", 220);
  decoder.Advance(2000);
  EXPECT_EQ(Take(decoder), (std::vector<Item>{K(0x1E61), K(0x3062)}));
}

// A string that never ends, grows too long or comes too slowly was no
// terminal's: what came are keys, and decoding goes on after it.
TEST(KeyDecoder, AStringWithoutItsEndBecomesTheKeysThatCame) {
  {
    KeyDecoder decoder;  // stops: after the sequence wait, keys
    decoder.Feed("\x1B]ab", 0);
    EXPECT_EQ(decoder.Deadline(), static_cast<int64_t>(KeyDecoder::kSequenceWaitMs));
    decoder.Advance(KeyDecoder::kSequenceWaitMs);
    decoder.Feed("c", KeyDecoder::kSequenceWaitMs + 1);
    EXPECT_EQ(Take(decoder), (std::vector<Item>{K(0x1B00, A), K(0x1E61), K(0x3062), K(0x2E63)}));
  }
  {
    KeyDecoder decoder;  // one megabyte: given up at the size limit
    std::string huge = "\x1BP" + std::string(1 << 20, 'z') + "\x1B\\";
    decoder.Feed(huge, 0);
    decoder.Advance(5000);
    std::vector<Item> items = Take(decoder);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.front(), K(KEY_ALT_P, A | S));
    EXPECT_EQ(items.size(), 2u + (1u << 20)) << "every byte that came is a key, ST as Alt+\\";
  }
  {
    KeyDecoder decoder;  // bytes keep trickling in: given up after the time limit
    decoder.Feed("\x1B]", 0);
    uint64_t t = 0;
    for (t = 10; t <= KeyDecoder::kStringWaitMs + 100; t += 100) decoder.Feed("x", t);
    decoder.Feed("\x07", t);
    decoder.Advance(t + 5000);
    std::vector<Item> items = Take(decoder);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), K(0x1B00, A));
    EXPECT_EQ(items.back(), K(KEY_CTRL_G, C)) << "the BEL after the give-up is Ctrl+G";
  }
}

// rxvt and the Linux console number Shift+F1 and Shift+F2 as CSI 23 ~ and
// CSI 24 ~, which are F11 and F12 elsewhere; alacritty's keypad Enter is a
// line feed.
TEST(KeyDecoder, TerminalSpecificKeyNumbers) {
  struct Row {
    const char* terminal;
    bool rxvt, linefeedIsReturn;
    std::string bytes;
    std::vector<Item> expected;
  };
  const Row rows[] = {
      {"xterm F11", false, false, "\x1B[23~", {K(KEY_F11)}},
      {"xterm F12", false, false, "\x1B[24~", {K(KEY_F12)}},
      {"urxvt Shift+F1", true, false, "\x1B[23~", {K(KEY_SHIFT_F1, S)}},
      {"urxvt Shift+F2", true, false, "\x1B[24~", {K(KEY_SHIFT_F2, S)}},
      {"urxvt Shift+F4", true, false, "\x1B[26~", {K(KEY_SHIFT_F4, S)}},
      {"urxvt Shift+F11", true, false, "\x1B[23$", {K(KEY_SHIFT_F11, S)}},
      {"urxvt Ctrl+Shift+F1", true, false, "\x1B[23^", {K(KEY_CTRL_F1, C | S)}},
      {"urxvt F10", true, false, "\x1B[21~", {K(KEY_F10)}},
      {"xterm Ctrl+J", false, false, "\x0A", {K(KEY_CTRL_J, C)}},
      {"alacritty keypad Enter", false, true, "\x0A", {K(KEY_RETURN)}},
  };
  for (const Row& row : rows) {
    KeyDecoder decoder;
    decoder.SetRxvtFunctionKeys(row.rxvt);
    decoder.SetLinefeedIsReturn(row.linefeedIsReturn);
    decoder.Feed(row.bytes, 0);
    decoder.Advance(5000);
    EXPECT_EQ(Take(decoder), row.expected) << row.terminal;
  }
}

// In an 8-bit set (xterm +u8 in an ISO-8859-1 locale) each byte is one
// character: 0xE9 is e acute, Esc 0xE9 Alt with it, 0xA7 the section sign
// (no character of code page 437).
TEST(KeyDecoder, BytesOfAnEightBitSetAreItsCharacters) {
  char32_t latin1[128];
  for (int i = 0; i < 128; ++i) latin1[i] = i >= 0x20 ? static_cast<char32_t>(0x80 + i) : 0;
  KeyDecoder decoder;
  decoder.SetByteCharacters(latin1);
  decoder.Feed("\xE9\xFC\x1B\xE9\x85\xA7", 0);
  decoder.Advance(5000);
  EXPECT_EQ(Take(decoder),
            (std::vector<Item>{K(0x0082), K(0x0081), K(0x0082, A), REFUSED, U(0xA7)}));
}

}  // namespace
