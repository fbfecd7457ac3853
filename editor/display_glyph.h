// What a control character of the text is shown as: a visible picture of
// it, so that nothing is hidden and nothing moves the text around it.
#pragma once

// C0 controls as the Control Pictures (U+2400 + c), DEL as U+2421; any
// other character as itself.
inline char32_t DisplayGlyph(char32_t c) {
  if (c < 0x20) return 0x2400 + c;
  if (c == 0x7F) return 0x2421;
  return c;
}
