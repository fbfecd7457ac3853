#include "core/console/key_decoder.h"

#include <algorithm>

#include "core/console/bios_keys.h"
#include "core/console/cp437.h"

namespace {

constexpr size_t kSequenceMax = 64;
constexpr uint8_t ESC = 0x1B;
// A bracketed paste ends with CSI 201 ~; its text is taken up to this size.
constexpr std::string_view kPasteEnd = "\x1B[201~";
constexpr size_t kPasteMax = 1 << 20;

// Parameters of a CSI or SS3 sequence: "1;5" or "97:65;2" (sub-parameters
// after ':'); a missing number reads -1.
struct Params {
  char marker = 0;  // '<', '=', '>' or '?' before the numbers
  bool bad = false; // intermediates or stray bytes: nothing this decoder knows
  int count = 0;
  int value[8][4];

  explicit Params(const std::string& seq) {
    for (auto& p : value)
      for (int& v : p) v = -1;
    size_t i = 0;
    if (!seq.empty() && seq[0] >= '<' && seq[0] <= '?') marker = seq[i++];
    int param = 0, sub = 0;
    if (i < seq.size()) count = 1;
    for (; i < seq.size(); ++i) {
      char c = seq[i];
      if (c >= '0' && c <= '9') {
        if (param < 8 && sub < 4) {
          int& v = value[param][sub];
          v = v < 0 ? 0 : v;
          if (v < 10000000) v = v * 10 + (c - '0');
        }
      } else if (c == ';') {
        ++param;
        sub = 0;
        if (param < 8) count = param + 1;
      } else if (c == ':') {
        ++sub;
      } else {
        bad = true;
      }
    }
  }
  int Get(int param, int sub = 0, int fallback = -1) const {
    int v = param < 8 && sub < 4 ? value[param][sub] : -1;
    return v < 0 ? fallback : v;
  }
};

// The modifier parameter m: m - 1 holds 1 Shift, 2 Alt, 4 Ctrl.
uint16_t ModifierShift(int m) {
  if (m < 2) return 0;
  int bits = m - 1;
  uint16_t shift = 0;
  if (bits & 1) shift |= SHIFT_LEFT;
  if (bits & 2) shift |= SHIFT_ALT;
  if (bits & 4) shift |= SHIFT_CTRL;
  return shift;
}

// CSI n ~ numbers: 1-8 the editing keys, 11-24 the function keys, 25-34
// Shift+F3 to Shift+F10 (rxvt, the Linux console). Where rxvt numbers the
// keys, 23 and 24 are Shift+F1 and Shift+F2, unless shifted says that the
// sequence's final byte already holds Shift (rxvt's CSI 23 $ is Shift+F11).
bool TildeKey(int n, bool rxvt, bool shifted, PcKey& key, int& function, uint16_t& shift) {
  function = 0;
  shift = 0;
  switch (n) {
    case 1: case 7: key = PcKey::HOME; return true;
    case 2: key = PcKey::INS; return true;
    case 3: key = PcKey::DEL; return true;
    case 4: case 8: key = PcKey::END; return true;
    case 5: key = PcKey::PGUP; return true;
    case 6: key = PcKey::PGDN; return true;
    default: break;
  }
  if (n >= 11 && n <= 15) function = n - 10;
  else if (n >= 17 && n <= 21) function = n - 11;
  else if ((n == 23 || n == 24) && !(rxvt && !shifted)) function = n - 12;
  if (function) return true;
  // The shifted row: 23 24 25 26, 28 29, 31 32 33 34 are Shift+F1 to F10.
  static constexpr int kShifted[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int f = 0; f < 10; ++f) {
    if (kShifted[f] == n) {
      function = f + 1;
      shift = SHIFT_LEFT;
    }
  }
  return function != 0;
}

// Final bytes shared by CSI and SS3: cursor keys and F1-F4.
bool CursorFinal(uint8_t final, PcKey& key, int& function) {
  function = 0;
  switch (final) {
    case 'A': key = PcKey::UP; return true;
    case 'B': key = PcKey::DOWN; return true;
    case 'C': key = PcKey::RIGHT; return true;
    case 'D': key = PcKey::LEFT; return true;
    case 'E': key = PcKey::CENTER; return true;
    case 'F': key = PcKey::END; return true;
    case 'H': key = PcKey::HOME; return true;
    case 'P': case 'Q': case 'R': case 'S': function = final - 'P' + 1; return true;
    default: return false;
  }
}

// Kitty's numbers for keys without a character (Unicode private use area).
enum : uint32_t {
  KITTY_KP_0 = 57399, KITTY_KP_9 = 57408, KITTY_KP_DECIMAL, KITTY_KP_DIVIDE, KITTY_KP_MULTIPLY,
  KITTY_KP_SUBTRACT, KITTY_KP_ADD, KITTY_KP_ENTER, KITTY_KP_EQUAL, KITTY_KP_SEPARATOR,
  KITTY_KP_LEFT, KITTY_KP_RIGHT, KITTY_KP_UP, KITTY_KP_DOWN, KITTY_KP_PAGE_UP,
  KITTY_KP_PAGE_DOWN, KITTY_KP_HOME, KITTY_KP_END, KITTY_KP_INSERT, KITTY_KP_DELETE,
  KITTY_KP_BEGIN,
};

}  // namespace

// ---------------------------------------------------------------------------
// Feeding and timing

void KeyDecoder::Feed(std::string_view bytes, uint64_t nowMs) {
  Advance(nowMs);
  nowMs_ = nowMs;
  for (char c : bytes) Byte(static_cast<uint8_t>(c));
  lastByteMs_ = nowMs;
}

void KeyDecoder::Advance(uint64_t nowMs) {
  int64_t deadline = Deadline();
  if (deadline >= 0 && nowMs >= static_cast<uint64_t>(deadline)) Settle();
}

void KeyDecoder::Finish() {
  if (state_ != State::GROUND) Settle();
}

int64_t KeyDecoder::Deadline() const {
  switch (state_) {
    case State::GROUND: return -1;
    case State::ESC: return static_cast<int64_t>(lastByteMs_ + kEscWaitMs);
    case State::PASTE: return static_cast<int64_t>(lastByteMs_ + kSequenceWaitMs);
    case State::CSI: case State::SS3:
      return static_cast<int64_t>(lastByteMs_ + (Pending() ? kSequenceWaitMs : kEscWaitMs));
    case State::STRING:
      if (string_.empty()) return static_cast<int64_t>(lastByteMs_ + kEscWaitMs);
      return static_cast<int64_t>(
          std::min(lastByteMs_ + kSequenceWaitMs, stringStartMs_ + kStringWaitMs));
    default: return static_cast<int64_t>(lastByteMs_ + kSequenceWaitMs);
  }
}

bool KeyDecoder::Next(DecodedInput& out) {
  if (out_.empty()) return false;
  out = out_.front();
  out_.pop_front();
  return true;
}

void KeyDecoder::Reset() {
  state_ = State::GROUND;
  alt_ = false;
  seq_.clear();
  overflow_ = false;
  buttons_ = 0;
  paste_.clear();
  string_.clear();
  out_.clear();
}

// The wait ran out: an Esc alone is the Esc key, Esc and an introducer is
// Alt+that character, anything longer is an incomplete sequence and dropped.
void KeyDecoder::Settle() {
  State state = state_;
  state_ = State::GROUND;
  switch (state) {
    case State::ESC:
      EmitKey(BiosKeyFor(PcKey::ESC, alt_ ? SHIFT_ALT : 0), alt_ ? SHIFT_ALT : 0);
      break;
    case State::CSI: case State::SS3:
      if (!Pending()) {
        CharKey(intro_, static_cast<uint16_t>(SHIFT_ALT | (BiosCharNeedsShift(intro_) ? SHIFT_LEFT : 0)));
      }
      break;
    case State::STRING:
      StringAsKeys();
      break;
    case State::STRING_ESC:  // an Esc typed after the string's bytes
      StringAsKeys();
      EmitKey(BiosKeyFor(PcKey::ESC, 0), 0);
      break;
    case State::UTF8:
      EmitRefused();
      break;
    case State::PASTE:  // the end never came: what arrived is the paste
      EndPaste();
      break;
    default:
      break;
  }
  alt_ = false;
  seq_.clear();
  overflow_ = false;
}

void KeyDecoder::Byte(uint8_t b) {
  switch (state_) {
    case State::GROUND: GroundByte(b); break;
    case State::ESC: EscByte(b); break;
    case State::CSI: CsiByte(b); break;
    case State::SS3: Ss3Byte(b); break;
    case State::STRING: case State::STRING_ESC: StringByte(b); break;
    case State::UTF8: Utf8Byte(b); break;
    case State::X10_MOUSE: X10Byte(b); break;
    case State::PASTE: PasteByte(b); break;
    case State::LINUX_FUNCTION:
      state_ = State::GROUND;
      if (b >= 'A' && b <= 'E') {
        uint16_t shift = alt_ ? SHIFT_ALT : 0;
        EmitKey(BiosFunctionKey(b - 'A' + 1, shift), shift);
      }
      alt_ = false;
      break;
  }
}

// ---------------------------------------------------------------------------
// States

void KeyDecoder::GroundByte(uint8_t b) {
  alt_ = false;
  if (b == ESC) {
    state_ = State::ESC;
  } else if (b < 0x20 || b == 0x7F) {
    ControlKey(b, 0);
  } else if (b < 0x80) {
    CharKey(b, BiosCharNeedsShift(b) ? SHIFT_LEFT : 0);
  } else if (byteCharacters_) {
    ByteCharacter(b, 0);
  } else {
    int need = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    if (!need) {
      EmitRefused();
      return;
    }
    utf8Need_ = utf8Length_ = need;
    utf8Code_ = b & (0x3F >> need);
    state_ = State::UTF8;
  }
}

void KeyDecoder::EscByte(uint8_t b) {
  seq_.clear();
  overflow_ = false;
  intro_ = b;
  if (b == ESC) {
    // Esc Esc: Alt+ whatever the second Esc begins; a third is Alt+Esc.
    if (alt_) EmitKey(BiosKeyFor(PcKey::ESC, SHIFT_ALT), SHIFT_ALT);
    alt_ = !alt_;
    return;
  }
  state_ = State::GROUND;
  if (b == '[') {
    state_ = State::CSI;
  } else if (b == 'O') {
    state_ = State::SS3;
  } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
    state_ = State::STRING;  // OSC, DCS, APC, PM, SOS
    string_.clear();
    stringStartMs_ = nowMs_;
  } else if (b < 0x20 || b == 0x7F) {
    ControlKey(b, SHIFT_ALT);
    alt_ = false;
  } else if (b < 0x80) {
    CharKey(b, static_cast<uint16_t>(SHIFT_ALT | (BiosCharNeedsShift(b) ? SHIFT_LEFT : 0)));
    alt_ = false;
  } else if (byteCharacters_) {
    ByteCharacter(b, SHIFT_ALT);
    alt_ = false;
  } else {
    GroundByte(b);  // a UTF-8 character with Alt
    alt_ = true;
  }
}

void KeyDecoder::ByteCharacter(uint8_t b, uint16_t shift) {
  char32_t c = byteCharacters_[b - 0x80];
  if (c == 0)
    EmitRefused();
  else
    UnicodeChar(c, shift);
}

void KeyDecoder::CsiByte(uint8_t b) {
  if (b >= 0x20 && b <= 0x3F) {
    // rxvt ends "CSI 5 $" (Shift+PgUp) with '$', elsewhere an intermediate
    // (a mode report, CSI 4 ; 1 $ y).
    if (b == '$' && !seq_.empty() && seq_.find_first_not_of("0123456789") == std::string::npos) {
      state_ = State::GROUND;
      DispatchCsi(b);
      return;
    }
    if (seq_.size() < kSequenceMax) seq_.push_back(static_cast<char>(b));
    else overflow_ = true;
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    state_ = State::GROUND;
    if (b == '[' && !Pending()) {
      state_ = State::LINUX_FUNCTION;
      return;
    }
    if (b == 'M' && !Pending()) {  // X10 mouse: three raw bytes follow
      state_ = State::X10_MOUSE;
      x10Count_ = 0;
      return;
    }
    if (!overflow_) DispatchCsi(b);
    alt_ = false;
    seq_.clear();
    overflow_ = false;
    return;
  }
  // Any other byte breaks the sequence off; an Esc and '[' alone was Alt+[.
  bool wasEmpty = !Pending();
  state_ = State::GROUND;
  seq_.clear();
  overflow_ = false;
  if (wasEmpty) CharKey('[', SHIFT_ALT);
  alt_ = false;
  Byte(b);
}

void KeyDecoder::Ss3Byte(uint8_t b) {
  if (b >= 0x30 && b <= 0x3F) {
    if (seq_.size() < kSequenceMax) seq_.push_back(static_cast<char>(b));
    else overflow_ = true;
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    state_ = State::GROUND;
    if (!overflow_) DispatchSs3(b);
    alt_ = false;
    seq_.clear();
    overflow_ = false;
    return;
  }
  bool wasEmpty = !Pending();
  state_ = State::GROUND;
  seq_.clear();
  overflow_ = false;
  if (wasEmpty) CharKey('O', SHIFT_ALT | SHIFT_LEFT);
  alt_ = false;
  Byte(b);
}

// OSC, DCS, APC, PM and SOS strings end with BEL or ST (Esc \\); their
// contents are consumed and never become keys.
void KeyDecoder::StringByte(uint8_t b) {
  if (state_ == State::STRING_ESC) {
    state_ = State::GROUND;
    alt_ = false;
    string_.clear();
    if (b != '\\') {  // the string was cut off by a new sequence
      state_ = State::ESC;
      EscByte(b);
    }
    return;
  }
  if (b == 0x07) {
    state_ = State::GROUND;
    alt_ = false;
    string_.clear();
  } else if (b == ESC) {
    state_ = State::STRING_ESC;
  } else if (string_.size() >= kStringMax || nowMs_ > stringStartMs_ + kStringWaitMs) {
    StringAsKeys();  // no terminal sends this much or this slowly
    Byte(b);
  } else {
    string_.push_back(static_cast<char>(b));
  }
}

void KeyDecoder::StringAsKeys() {
  std::string bytes = std::move(string_);
  string_.clear();
  state_ = State::GROUND;
  alt_ = false;
  CharKey(intro_, static_cast<uint16_t>(SHIFT_ALT | (BiosCharNeedsShift(intro_) ? SHIFT_LEFT : 0)));
  // The bytes hold no Esc (that would have ended the string): no string
  // begins again while they are decoded.
  for (char c : bytes) Byte(static_cast<uint8_t>(c));
}

void KeyDecoder::Utf8Byte(uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    state_ = State::GROUND;
    EmitRefused();
    Byte(b);
    return;
  }
  utf8Code_ = utf8Code_ << 6 | (b & 0x3F);
  if (--utf8Need_ > 0) return;
  state_ = State::GROUND;
  uint32_t c = utf8Code_;
  bool overlong = (utf8Length_ == 2 && c < 0x800) || (utf8Length_ == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    EmitRefused();
  } else {
    UnicodeChar(c, alt_ ? SHIFT_ALT : 0);
  }
  alt_ = false;
}

void KeyDecoder::PasteByte(uint8_t b) {
  if (paste_.size() < kPasteMax + kPasteEnd.size()) paste_.push_back(static_cast<char>(b));
  if (paste_.size() >= kPasteEnd.size() &&
      std::string_view(paste_).substr(paste_.size() - kPasteEnd.size()) == kPasteEnd) {
    paste_.resize(paste_.size() - kPasteEnd.size());
    state_ = State::GROUND;
    EndPaste();
  }
}

void KeyDecoder::EndPaste() {
  if (paste_.size() > kPasteMax) paste_.resize(kPasteMax);
  if (!paste_.empty()) out_.push_back({DecodedKind::PASTE, {}, 0, std::move(paste_)});
  paste_.clear();
  alt_ = false;
}

void KeyDecoder::X10Byte(uint8_t b) {
  x10_[x10Count_++] = b;
  if (x10Count_ < 3) return;
  state_ = State::GROUND;
  int report = x10_[0] - 32;
  bool release = (report & 3) == 3 && !(report & 64);
  Mouse(report, x10_[1] - 32, x10_[2] - 32, release);
}

// ---------------------------------------------------------------------------
// Sequences

void KeyDecoder::DispatchCsi(uint8_t final) {
  Params p(seq_);
  uint16_t prefix = alt_ ? SHIFT_ALT : 0;
  if (p.marker == '<' && (final == 'M' || final == 'm') && !p.bad) {
    Mouse(p.Get(0, 0, 0), p.Get(1, 0, 1), p.Get(2, 0, 1), final == 'm');
    return;
  }
  if (p.marker == '?' && final == 'u' && !p.bad) {
    out_.push_back({DecodedKind::KITTY_FLAGS, {}, static_cast<uint32_t>(p.Get(0, 0, 0)), {}});
    return;
  }
  if (p.marker == '?' && final == 'c') {
    out_.push_back({DecodedKind::DEVICE_ATTRIBUTES, {}, 0, {}});
    return;
  }
  if (p.marker || p.bad) return;
  if (final == '~' && p.Get(0) == 200 && p.count == 1) {  // a bracketed paste begins
    state_ = State::PASTE;
    paste_.clear();
    return;
  }
  // A cursor position report (CSI row ; column R) is an answer, never F3:
  // F3 with a modifier is CSI 1 ; m R.
  if (final == 'R' && p.count == 2 && (p.Get(0) != 1 || p.Get(1) > 16)) return;

  PcKey key;
  int function;
  uint16_t shift = static_cast<uint16_t>(ModifierShift(p.Get(1, 0, 1)) | prefix);
  switch (final) {
    case '~': {
      int n = p.Get(0);
      if (n == 27) {  // xterm modifyOtherKeys: CSI 27 ; m ; code ~
        CodePointKey(static_cast<uint32_t>(p.Get(2, 0, 0)), 0,
                     static_cast<uint16_t>(ModifierShift(p.Get(1, 0, 1)) | prefix));
        return;
      }
      uint16_t implied;
      if (!TildeKey(n, rxvtFunctionKeys_, false, key, function, implied)) return;
      shift |= implied;
      break;
    }
    case '$': case '^': case '@': {  // rxvt: Shift, Ctrl, Ctrl+Shift
      uint16_t implied;
      if (!TildeKey(p.Get(0), rxvtFunctionKeys_, final != '^', key, function, implied)) return;
      shift = static_cast<uint16_t>(prefix | implied | (final == '$' ? SHIFT_LEFT
                                                        : final == '^' ? SHIFT_CTRL
                                                                       : SHIFT_CTRL | SHIFT_LEFT));
      break;
    }
    case 'u': {  // kitty: CSI code[:shifted] ; m[:event] u
      if (p.Get(1, 1, 1) == 3) return;  // a key release
      CodePointKey(static_cast<uint32_t>(p.Get(0, 0, 0)), static_cast<uint32_t>(p.Get(0, 1, 0)),
                   shift);
      return;
    }
    case 'Z':  // Back Tab: Shift+Tab, with what else was held
      shift = static_cast<uint16_t>(shift | SHIFT_LEFT);
      EmitKey(BiosKeyFor(PcKey::TAB, shift), shift);
      return;
    case 'a': case 'b': case 'c': case 'd': {  // rxvt: Shift+arrow
      static constexpr PcKey arrows[] = {PcKey::UP, PcKey::DOWN, PcKey::RIGHT, PcKey::LEFT};
      shift = static_cast<uint16_t>(prefix | SHIFT_LEFT);
      EmitKey(BiosKeyFor(arrows[final - 'a'], shift), shift);
      return;
    }
    case 'G':  // the keypad's 5 with NumLock off (FreeBSD's console, rxvt)
      key = PcKey::CENTER;
      function = 0;
      break;
    default:
      if (!CursorFinal(final, key, function)) return;
      break;
  }
  if (function) EmitKey(BiosFunctionKey(function, shift), shift);
  else EmitKey(BiosKeyFor(key, shift), shift);
}

void KeyDecoder::DispatchSs3(uint8_t final) {
  Params p(seq_);
  if (p.marker || p.bad) return;
  // Old terminals put the modifier straight after SS3 ("SS3 5 A"), newer
  // ones as "SS3 1 ; 5 A".
  int m = p.count >= 2 ? p.Get(1, 0, 1) : p.Get(0, 0, 1);
  uint16_t shift = static_cast<uint16_t>(ModifierShift(m) | (alt_ ? SHIFT_ALT : 0));
  PcKey key;
  int function;
  if (CursorFinal(final, key, function)) {
    if (function) EmitKey(BiosFunctionKey(function, shift), shift);
    else EmitKey(BiosKeyFor(key, shift), shift);
    return;
  }
  // The application keypad.
  switch (final) {
    case 'j': EmitKey(BiosKeyFor(PcKey::PAD_STAR, shift), shift); return;
    case 'k': case 'l': EmitKey(BiosKeyFor(PcKey::PAD_PLUS, shift), shift); return;
    case 'm': EmitKey(BiosKeyFor(PcKey::PAD_MINUS, shift), shift); return;
    case 'n': EmitKey(BiosKeyFor(PcKey::DEL, shift), shift); return;  // as the digits
    case 'o': CharKey('/', shift); return;
    case 'M': EmitKey(BiosKeyFor(PcKey::RETURN, shift), shift); return;
    case 'X': CharKey('=', shift); return;
    case 'a': case 'b': case 'c': case 'd': {  // rxvt: Ctrl+arrow
      static constexpr PcKey arrows[] = {PcKey::UP, PcKey::DOWN, PcKey::RIGHT, PcKey::LEFT};
      shift |= SHIFT_CTRL;
      EmitKey(BiosKeyFor(arrows[final - 'a'], shift), shift);
      return;
    }
    default:
      // The keypad's digits in application mode: st and rxvt send these for
      // the keys with NumLock off (with NumLock on they send digits), so
      // they are the keys the PC gives with NumLock off.
      if (final >= 'p' && final <= 'y') {
        static constexpr PcKey kNumLockOff[] = {PcKey::INS,  PcKey::END,    PcKey::DOWN,
                                                PcKey::PGDN, PcKey::LEFT,   PcKey::CENTER,
                                                PcKey::RIGHT, PcKey::HOME,  PcKey::UP,
                                                PcKey::PGUP};
        EmitKey(BiosKeyFor(kNumLockOff[final - 'p'], shift), shift);
      }
      return;
  }
}

// SGR report b;x;y (1-based cell) or X10 report: b holds the button in its
// low bits (0 left, 1 middle, 2 right, 3 none), 4 Shift, 8 Alt, 16 Ctrl,
// 32 motion, 64 wheel.
void KeyDecoder::Mouse(int report, int x, int y, bool release) {
  uint16_t column = static_cast<uint16_t>(x > 1 ? x - 1 : 0);
  uint16_t row = static_cast<uint16_t>(y > 1 ? y - 1 : 0);
  if ((report & (64 | 128)) == 64 && !(report & 32) && !release && (report & 3) < 2) {
    // The wheel: 64 away from the user (up), 65 towards.
    ConsoleInput input{ConsoleInput::WHEEL, 0, 0, buttons_, column, row};
    input.wheel = (report & 1) ? 1 : -1;
    out_.push_back({DecodedKind::WHEEL, input, 0, {}});
    return;
  }
  if (report & (64 | 128)) return;  // sideways wheels and extra buttons: no PC mouse has them
  static constexpr uint16_t kButtonBits[4] = {BUTTON_LEFT, BUTTON_MIDDLE, BUTTON_RIGHT, 0};
  uint16_t bit = kButtonBits[report & 3];
  bool motion = (report & 32) != 0;
  if (release) {
    buttons_ = bit ? static_cast<uint16_t>(buttons_ & ~bit) : 0;
  } else if (!motion) {
    buttons_ |= bit;
  } else if (bit) {
    buttons_ |= bit;  // a drag: the button is held
  }
  uint16_t shift = 0;
  if (report & 4) shift |= SHIFT_LEFT;
  if (report & 8) shift |= SHIFT_ALT;
  if (report & 16) shift |= SHIFT_CTRL;
  ConsoleInput input{ConsoleInput::MOUSE, 0, shift, buttons_, column, row};
  out_.push_back({DecodedKind::MOUSE, input, 0, {}});
}

// ---------------------------------------------------------------------------
// Keys

void KeyDecoder::ControlKey(uint8_t b, uint16_t shift) {
  switch (b) {
    case 0x09: EmitKey(BiosKeyFor(PcKey::TAB, shift), shift); return;
    case 0x0D: EmitKey(BiosKeyFor(PcKey::RETURN, shift), shift); return;
    case 0x0A:
      if (!linefeedIsReturn_) break;
      EmitKey(BiosKeyFor(PcKey::RETURN, shift), shift);
      return;
    case 0x08: case 0x7F: {
      bool backspace = (b == 0x08) == (erase_ == 0x08);
      if (!backspace) shift |= SHIFT_CTRL;
      EmitKey(BiosKeyFor(PcKey::BACKSPACE, shift), shift);
      return;
    }
    default: break;
  }
  shift |= SHIFT_CTRL;
  // 0x00 is Ctrl+@, 0x01-0x1A Ctrl+a-z, 0x1B-0x1F Ctrl+[ \ ] ^ _.
  uint8_t ch = b >= 0x01 && b <= 0x1A ? static_cast<uint8_t>(b + 0x60) : static_cast<uint8_t>(b + 0x40);
  EmitKey(BiosKeyForCharWith(ch, shift), shift);
}

void KeyDecoder::CharKey(uint8_t ch, uint16_t shift) {
  if (shift & (SHIFT_ALT | SHIFT_CTRL)) EmitKey(BiosKeyForCharWith(ch, shift), shift);
  else EmitKey(BiosKeyForChar(ch), shift);
}

// A key named by its Unicode code point (kitty, modifyOtherKeys) or one of
// kitty's numbers for keys without a character.
void KeyDecoder::CodePointKey(uint32_t code, uint32_t shiftedCode, uint16_t shift) {
  switch (code) {
    case 27: EmitKey(BiosKeyFor(PcKey::ESC, shift), shift); return;
    case 13: case KITTY_KP_ENTER: EmitKey(BiosKeyFor(PcKey::RETURN, shift), shift); return;
    case 9: EmitKey(BiosKeyFor(PcKey::TAB, shift), shift); return;
    case 8: case 127: EmitKey(BiosKeyFor(PcKey::BACKSPACE, shift), shift); return;
    case KITTY_KP_DECIMAL: EmitKey(BiosKeyFor(PcKey::PAD_DOT, shift), shift); return;
    case KITTY_KP_DIVIDE: CharKey('/', shift); return;
    case KITTY_KP_MULTIPLY: EmitKey(BiosKeyFor(PcKey::PAD_STAR, shift), shift); return;
    case KITTY_KP_SUBTRACT: EmitKey(BiosKeyFor(PcKey::PAD_MINUS, shift), shift); return;
    case KITTY_KP_ADD: EmitKey(BiosKeyFor(PcKey::PAD_PLUS, shift), shift); return;
    case KITTY_KP_EQUAL: CharKey('=', shift); return;
    case KITTY_KP_SEPARATOR: CharKey(',', shift); return;
    default: break;
  }
  if (code >= KITTY_KP_0 && code <= KITTY_KP_9) {
    PcKey digit = static_cast<PcKey>(static_cast<int>(PcKey::PAD_0) + (code - KITTY_KP_0));
    EmitKey(BiosKeyFor(digit, shift), shift);
    return;
  }
  if (code >= KITTY_KP_LEFT && code <= KITTY_KP_BEGIN) {
    static constexpr PcKey keys[] = {PcKey::LEFT, PcKey::RIGHT, PcKey::UP, PcKey::DOWN,
                                     PcKey::PGUP, PcKey::PGDN, PcKey::HOME, PcKey::END,
                                     PcKey::INS, PcKey::DEL, PcKey::CENTER};
    PcKey key = keys[code - KITTY_KP_LEFT];
    EmitKey(BiosKeyFor(key, shift), shift);
    return;
  }
  if (code >= 0xE000 && code <= 0xF8FF) return;  // other keys kitty names: no PC key
  if (code >= 0x20 && code <= 0x7E) {
    auto ch = static_cast<uint8_t>(code);
    if (shift & (SHIFT_ALT | SHIFT_CTRL)) {
      EmitKey(BiosKeyForCharWith(ch, shift), shift);
      return;
    }
    // Shift alone: the terminal may name the key ('a') or what it types ('A').
    if (shift & SHIFT_ANY_SHIFT) {
      ch = shiftedCode >= 0x20 && shiftedCode <= 0x7E ? static_cast<uint8_t>(shiftedCode)
                                                      : BiosShiftedChar(ch);
    }
    CharKey(ch, shift);
    return;
  }
  if (code >= 0x80) UnicodeChar(code, shift);
}

// A character code page 437 has is its key; any other is kKeyCharacter
// with the character, whatever the text can hold (its reader decides).
void KeyDecoder::UnicodeChar(uint32_t codePoint, uint16_t shift) {
  int byte = Cp437FromUnicode(codePoint, Cp437Use::TEXT);
  if (byte >= 0) {
    EmitKey(BiosKeyForChar(static_cast<uint8_t>(byte)), shift);
    return;
  }
  ConsoleInput input{ConsoleInput::KEY, kKeyCharacter, shift, 0, 0, 0};
  input.character = codePoint;
  out_.push_back({DecodedKind::KEY, input, 0, {}});
}

void KeyDecoder::EmitKey(KeyCode key, uint16_t shift) {
  if (key == 0) return;  // a combination the PC keyboard has no code for
  out_.push_back({DecodedKind::KEY, {ConsoleInput::KEY, key, shift, 0, 0, 0}, 0, {}});
}

void KeyDecoder::EmitRefused() {
  out_.push_back({DecodedKind::REFUSED, {ConsoleInput::KEY, 0, 0, 0, 0, 0}, 0, {}});
}
