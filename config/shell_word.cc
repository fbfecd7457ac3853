/*
 * Quotes text for the shell only when a byte falls outside a fixed plain set.
 */
#include "config/shell_word.h"

#include <cstring>

namespace {

// strchr also finds the terminator, so a zero byte is ruled out first.
bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != '\0' && std::strchr("_./+,:@%=-", c));
}

}  // namespace

std::string ShellWord(const std::string& text) {
  bool plain = true;
  for (unsigned char c : text) plain = plain && Plain(c);
  if (plain) return text;
  std::string word = "'";
  for (char c : text) {
    if (c == '\'')
      word += "'\\''";
    else
      word += c;
  }
  return word + "'";
}
