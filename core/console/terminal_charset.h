// The terminal's character set, as the locale names it. In UTF-8 the
// glyphs go out as UTF-8; in another set (ISO-8859-1, KOI8-R) each glyph
// goes out as that set's byte, box lines and shades through the terminal's
// line-drawing set (terminfo acsc) or as ASCII, and typed bytes are read
// as that set's characters.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/console/terminal_capabilities.h"

struct TerminalCharset {
  bool utf8 = true;
  // In another set: the bytes that show each code page 437 glyph.
  std::array<std::string, 256> glyphs;
  // The characters of the bytes 0x80-0xFF as typed (0: none, or a set of
  // more than one byte a character, which typing does not reach).
  std::array<char32_t, 128> upperHalf{};
  // The set's name as iconv knows it.
  std::string codeset = "UTF-8";
  // The bytes that end and begin line drawing: an end right before a
  // begin changes nothing and is left out.
  std::string enterAcs, exitAcs;

  // The bytes of character c in the set, or '?' when it lacks c.
  std::string Encode(char32_t c) const;
  // Text the terminal sent (a paste) in UTF-8: as it stands in UTF-8, each
  // byte's character in a set of one byte a character ('?' for none).
  std::string ToUtf8(std::string_view text) const;
};

// The character set of the locale the environment names for LC_CTYPE
// (LC_ALL, LC_CTYPE, LANG). A locale this system lacks counts by the set in
// its name ("xx_YY.ISO-8859-1"), else as UTF-8; so does the C locale.
std::string LocaleCodeset();

// The set codeset, with line drawing as caps offers it.
TerminalCharset BuildTerminalCharset(const std::string& codeset, const TerminalCapabilities& caps);
