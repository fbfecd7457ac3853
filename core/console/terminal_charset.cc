#include "core/console/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/console/cp437.h"
#include "core/console/text_characters.h"

namespace {

bool IsUtf8Name(const std::string& name) {
  std::string folded;
  for (char c : name) {
    if (c != '-' && c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded == "utf8";
}

// Converts in with cd; false when the set lacks a character of it.
bool Convert(iconv_t cd, std::string_view in, std::string& out) {
  out.clear();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[32];
  char* from = const_cast<char*>(in.data());
  size_t left = in.size();
  char* to = buffer;
  size_t room = sizeof buffer;
  if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1)) return false;
  if (iconv(cd, nullptr, nullptr, &to, &room) == static_cast<size_t>(-1)) return false;
  out.assign(buffer, static_cast<size_t>(to - buffer));
  return true;
}

// The line-drawing character (VT100's letter) that stands for a code page
// 437 glyph: double lines as single ones.
char AcsLetter(uint8_t glyph) {
  switch (glyph) {
    case 0xC4: case 0xCD: return 'q';
    case 0xB3: case 0xBA: return 'x';
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return 'n';
    case 0xB0: case 0xB1: case 0xB2: return 'a';
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return '0';
    case 0x04: return '`';
    case 0xF8: return 'f';
    case 0xF1: return 'g';
    case 0xF9: case 0xFA: case 0x07: return '~';
    case 0xF3: return 'y';
    case 0xF2: return 'z';
    case 0xE3: return '{';
    case 0x9C: return '}';
    case 0x18: case 0x1E: return '-';
    case 0x19: case 0x1F: return '.';
    case 0x1A: case 0x10: return '+';
    case 0x1B: case 0x11: return ',';
    default: return 0;
  }
}

// ASCII for a glyph that neither the set nor its line drawing has.
char AsciiFallback(uint8_t glyph) {
  switch (AcsLetter(glyph)) {
    case 'q': return '-';
    case 'x': return '|';
    case 'l': case 'k': case 'm': case 'j': case 't': case 'u': case 'v': case 'w': case 'n':
      return '+';
    case 'a': case '0': return '#';
    case '~': return '*';
    case '-': return '^';
    case '.': return 'v';
    case '+': return '>';
    case ',': return '<';
    default: return '?';
  }
}

// What the terminal shows in line drawing for letter, per its acsc pairs.
char AcsCharacter(const std::string& acsc, char letter) {
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == letter) return acsc[i + 1];
  }
  return 0;
}

// True when the text holds a byte no glyph may send (a control).
bool HasControl(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string TerminalCharset::Encode(char32_t c) const {
  if (c >= 0x10000 || (c >= 0xD800 && c <= 0xDFFF)) return "?";
  std::string form;
  AppendCharacterUtf8(form, c);
  if (utf8) return form;
  iconv_t cd = iconv_open(codeset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "?";
  std::string out;
  bool ok = Convert(cd, form, out);
  iconv_close(cd);
  return ok && !out.empty() && !HasControl(out) ? out : "?";
}

std::string TerminalCharset::ToUtf8(std::string_view text) const {
  if (utf8) return std::string(text);
  std::string out;
  for (char byte : text) {
    auto b = static_cast<uint8_t>(byte);
    char32_t c = b < 0x80 ? b : upperHalf[b - 0x80];
    if (c == 0) c = '?';
    AppendCharacterUtf8(out, c);
  }
  return out;
}

std::string LocaleCodeset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale != static_cast<locale_t>(0)) {
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    // The C locale's ASCII mostly means that no locale was set up, in
    // front of a UTF-8 terminal (as Python's C locale coercion assumes).
    if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII") return "UTF-8";
    return codeset;
  }
  // The locale does not exist here: its name may still say its set.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  const char* dot = name ? std::strchr(name, '.') : nullptr;
  if (!dot || !dot[1]) return "UTF-8";
  std::string codeset(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  iconv_t cd = iconv_open(codeset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "UTF-8";
  iconv_close(cd);
  return codeset;
}

TerminalCharset BuildTerminalCharset(const std::string& codeset, const TerminalCapabilities& caps) {
  TerminalCharset charset;
  if (IsUtf8Name(codeset)) return charset;
  iconv_t out = iconv_open(codeset.c_str(), "UTF-8");
  iconv_t in = iconv_open("UTF-32LE", codeset.c_str());
  if (out == reinterpret_cast<iconv_t>(-1) || in == reinterpret_cast<iconv_t>(-1)) {
    if (out != reinterpret_cast<iconv_t>(-1)) iconv_close(out);
    if (in != reinterpret_cast<iconv_t>(-1)) iconv_close(in);
    return charset;  // a set iconv does not know: UTF-8, as before
  }
  charset.utf8 = false;
  charset.codeset = codeset;
  bool acs = !caps.acsc.empty() && !caps.enterAcs.empty() && !caps.exitAcs.empty();
  if (acs) {
    charset.enterAcs = caps.enterAcs;
    charset.exitAcs = caps.exitAcs;
  }
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    auto glyph = static_cast<uint8_t>(b);
    std::string& form = charset.glyphs[static_cast<size_t>(b)];
    if (Convert(out, Cp437ToUtf8(glyph), bytes) && !bytes.empty() && !HasControl(bytes)) {
      form = bytes;
      continue;
    }
    char letter = AcsLetter(glyph);
    char shown = acs && letter ? AcsCharacter(caps.acsc, letter) : 0;
    if (shown > 0x20 && shown < 0x7F) {
      form = caps.enterAcs + shown + caps.exitAcs;
    } else {
      form = std::string(1, AsciiFallback(glyph));
    }
  }
  // Typed bytes: a set of one byte a character gives each its character.
  for (int b = 0x80; b < 0x100; ++b) {
    char byte = static_cast<char>(b);
    if (!Convert(in, std::string_view(&byte, 1), bytes) || bytes.size() != 4) continue;
    char32_t c = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                 static_cast<uint8_t>(bytes[2]) << 16 |
                 static_cast<char32_t>(static_cast<uint8_t>(bytes[3])) << 24;
    if (c >= 0xA0) charset.upperHalf[static_cast<size_t>(b - 0x80)] = c;
  }
  iconv_close(out);
  iconv_close(in);
  return charset;
}
