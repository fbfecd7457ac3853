// Turns the bytes a terminal sends into BIOS key codes with the BIOS shift
// word, and mouse reports into button bits and 0-based cells.
//
//   KeyDecoder decoder;
//   decoder.Feed("\x1B[1;5D", nowMs);
//   DecodedInput item;
//   while (decoder.Next(item)) ...   // KEY 0x7300, shift 0x0004
//
// The decoder never reads a clock: it is told the time with each feed. An
// incomplete sequence waits for more bytes; Deadline says until when. A lone
// Esc is only an Esc once kEscWaitMs passed without another byte (Advance).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/console/console.h"

enum class DecodedKind : uint8_t {
  KEY,                // input.key, input.shift (and input.character with kKeyCharacter)
  MOUSE,              // input.buttons (BUTTON_*), input.column, input.row, input.shift
  REFUSED,            // bytes that are no character (the console beeps)
  KITTY_FLAGS,        // the terminal answered CSI ? u: value = its flags
  DEVICE_ATTRIBUTES,  // the terminal answered the device-attributes query
  WHEEL,              // input.wheel notches (negative: up), input.column, input.row
  PASTE,              // text: a bracketed paste, as the terminal sent it (UTF-8)
};

struct DecodedInput {
  DecodedKind kind;
  ConsoleInput input;
  uint32_t value;
  std::string text;
};

class KeyDecoder {
 public:
  // How long an Esc (or Esc and one introducer byte, Alt+[) waits for more.
  static constexpr uint64_t kEscWaitMs = 30;
  // How long a sequence that has begun waits for its end before it is dropped.
  static constexpr uint64_t kSequenceWaitMs = 300;

  // The terminal's erase character: with 0x08, byte 0x08 is Backspace and
  // 0x7F Ctrl+Backspace; otherwise the other way round.
  void SetEraseCharacter(uint8_t erase) { erase_ = erase; }
  // Terminal strings (Esc ] OSC, Esc P DCS, Esc _ APC, Esc ^ PM, Esc X SOS)
  // are consumed whenever they arrive, answered or late. Esc and the
  // introducer with nothing after it within kEscWaitMs is Alt with that
  // character; a string that stops for kSequenceWaitMs, lasts longer than
  // kStringWaitMs or grows past kStringMax without its end was typed after
  // all: what came becomes keys.
  static constexpr uint64_t kStringWaitMs = 1000;
  static constexpr size_t kStringMax = 4096;

  // A terminal in an 8-bit character set (a non-UTF-8 locale): the
  // characters of the bytes 0x80-0xFF (128 entries, 0 for none); null for
  // UTF-8. The table must outlive its use.
  void SetByteCharacters(const char32_t* upperHalf) { byteCharacters_ = upperHalf; }
  // The function keys as rxvt and the Linux console number them: CSI 23 ~
  // and CSI 24 ~ are Shift+F1 and Shift+F2 there (F11 and F12 elsewhere).
  void SetRxvtFunctionKeys(bool rxvt) { rxvtFunctionKeys_ = rxvt; }
  // A line feed byte is the Return key (keypad Enter of a terminal that
  // sends Ctrl+J in another form, or alacritty's keypad Enter); otherwise
  // it is Ctrl+J.
  void SetLinefeedIsReturn(bool linefeedIsReturn) { linefeedIsReturn_ = linefeedIsReturn; }

  // Bytes that arrived at nowMs (a monotonic clock in milliseconds). A wait
  // that ran out before nowMs is settled first.
  void Feed(std::string_view bytes, uint64_t nowMs);
  // Time passed without bytes: settles what waited until nowMs or longer.
  void Advance(uint64_t nowMs);
  // End of input: settles whatever waits.
  void Finish();
  // The next decoded item; false when there is none.
  bool Next(DecodedInput& out);
  // When Advance will settle what waits (milliseconds), or -1 for nothing.
  int64_t Deadline() const;
  // Forgets held bytes and pending items (before a child program runs).
  void Reset();

 private:
  enum class State : uint8_t {
    GROUND, ESC, CSI, SS3, STRING, STRING_ESC, UTF8, X10_MOUSE, PASTE,
    LINUX_FUNCTION,  // the Linux console's F1-F5: CSI [ A to CSI [ E
  };

  void Byte(uint8_t b);
  void GroundByte(uint8_t b);
  void EscByte(uint8_t b);
  void CsiByte(uint8_t b);
  void Ss3Byte(uint8_t b);
  void StringByte(uint8_t b);
  void Utf8Byte(uint8_t b);
  void X10Byte(uint8_t b);
  void PasteByte(uint8_t b);
  void EndPaste();
  // A string that was no terminal's: Alt+its introducer, then its bytes as keys.
  void StringAsKeys();
  void Settle();
  bool Pending() const { return !seq_.empty() || overflow_; }

  void DispatchCsi(uint8_t final);
  void DispatchSs3(uint8_t final);
  void Mouse(int report, int x, int y, bool release);
  void ControlKey(uint8_t b, uint16_t shift);
  void CharKey(uint8_t ch, uint16_t shift);
  void ByteCharacter(uint8_t b, uint16_t shift);
  void CodePointKey(uint32_t code, uint32_t shiftedCode, uint16_t shift);
  void UnicodeChar(uint32_t codePoint, uint16_t shift);
  void EmitKey(KeyCode key, uint16_t shift);
  void EmitRefused();

  State state_ = State::GROUND;
  bool alt_ = false;      // an Esc came first: Alt+ what follows
  uint8_t intro_ = 0;     // the byte after Esc that began a sequence or string
  std::string seq_;       // parameter and intermediate bytes, or a string's start
  bool overflow_ = false; // the sequence outgrew seq_; it is dropped at its end
  uint32_t utf8Code_ = 0;
  int utf8Need_ = 0;
  int utf8Length_ = 0;
  uint8_t x10_[3] = {0, 0, 0};
  int x10Count_ = 0;
  uint16_t buttons_ = 0;
  uint8_t erase_ = 0x7F;
  const char32_t* byteCharacters_ = nullptr;
  bool rxvtFunctionKeys_ = false;
  bool linefeedIsReturn_ = false;
  std::string string_;    // a terminal string's bytes so far
  uint64_t stringStartMs_ = 0;
  uint64_t nowMs_ = 0;    // the time of the bytes being fed
  std::string paste_;     // the text of a bracketed paste so far
  uint64_t lastByteMs_ = 0;
  std::deque<DecodedInput> out_;
};
