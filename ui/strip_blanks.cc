/*
 * Shifts text down over its leading blanks, with memmove because the ranges may overlap.
 */
#include "ui/strip_blanks.h"

#include <cstring>

int StripLeadingBlanks(char* text) {
  size_t n = std::strspn(text, " \t\n\v\f\r");
  if (text[n] == '\0') {
    text[0] = '\0';
    return -1;
  }
  if (n == 0) return 0;
  std::memmove(text, text + n, std::strlen(text + n) + 1);
  return 1;
}
