/*
 * Turns typed and pasted characters into the bytes the text holds. A code page 437 byte is tried
 * first, then the typed-character hook; PastedText takes the same path through TypedCharacterKey
 * and falls back on TypedAsUtf8, then on '?'. Both hooks are shared state, null until installed,
 * and are tested before each call.
 */
#include "core/console/text_characters.h"

#include "core/console/bios_keys.h"
#include "core/console/cp437.h"
#include "core/text/utf8.h"

namespace {

TypedCharacterHook typedHook = nullptr;
TextCodeHook codeHook = nullptr;

}  // namespace

void ConsoleSetTextCodeHook(TextCodeHook hook) {
  codeHook = hook;
}

char32_t TextCodeCharacter(uint8_t b) {
  return codeHook && b < kTextCharacterBytes ? codeHook(b) : 0;
}

void ConsoleSetTypedCharacterHook(TypedCharacterHook hook) {
  typedHook = hook;
}

int PastedText(std::string_view utf8, std::string& out) {
  out.clear();
  int lacking = 0;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      // A control byte that is a code of the text would come out as its
      // character.
      bool code = TextCodeCharacter(b) != 0;
      out.push_back(code ? '?' : static_cast<char>(b));
      lacking += code;
      ++i;
      continue;
    }
    size_t length;
    char32_t c = DecodeUtf8At(utf8, i, &length);
    bool valid = !IsInvalidByte(c);
    // Zero covers both a character with no byte and one the hook answers with kTypedAsUtf8, so the
    // next branch asks TypedAsUtf8 to tell them apart.
    KeyCode key = valid && c <= 0xFFFF ? TypedCharacterKey(c) : 0;
    if (key) {
      out.push_back(static_cast<char>(key & 0xFF));
    } else if (valid && TypedAsUtf8(c)) {
      out.append(utf8.substr(i, length));
    } else {
      out.push_back('?');
      ++lacking;
    }
    i += length;
  }
  return lacking;
}

void AppendCharacterUtf8(std::string& out, char32_t c) {
  AppendUtf8(out, c);
}

bool TypedAsUtf8(char32_t c) {
  return typedHook && typedHook(c) == kTypedAsUtf8;
}

KeyCode TypedCharacterKey(char32_t c) {
  int byte = Cp437FromUnicode(c, Cp437Use::TEXT);
  if (byte >= 0) return BiosKeyForChar(static_cast<uint8_t>(byte));
  int code = typedHook ? typedHook(c) : -1;
  // A code must be 1 to 31: 5 becomes key 0x0005, while -1 and kTypedAsUtf8 (0x100) both give 0.
  if (code <= 0 || code >= kTextCharacterBytes) return 0;
  return static_cast<KeyCode>(code);
}
