/*
 * Scans LaTeX source by byte offset, without state between calls. CommentStart and ReadGroup step
 * over a backslash together with the byte after it, so an escaped '%' or brace has no effect.
 */
#include "latex/tex_text.h"

size_t CommentStart(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;  // the escaped character, a '%' too
    } else if (line[i] == '%') {
      return i;
    }
  }
  return line.size();
}

std::string_view CommandNameAt(std::string_view text, size_t at) {
  size_t start = at + 1;
  if (start >= text.size()) return {};
  size_t end = start;
  while (end < text.size() && CommandLetter(text[end])) ++end;
  // No letter follows, so the name is that one byte: "\%" gives "%".
  if (end == start) end = start + 1;
  return text.substr(start, end - start);
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() &&
         (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
    ++pos;
  return pos;
}

bool ReadGroup(std::string_view text, size_t* pos, std::string* contents, char open, char close,
               size_t limit) {
  size_t at = *pos;
  if (at >= text.size() || text[at] != open) return false;
  int depth = 0;
  // Comparing with the bytes left avoids an overflow of at + limit. With at 10, limit 20 and 50
  // bytes of text, the close must lie before offset 30.
  size_t end = limit < text.size() - at ? at + limit : text.size();
  for (size_t i = at; i < end; ++i) {
    char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == open) {
      // open is tested before close, so the two must differ or no group would ever end.
      ++depth;
    } else if (c == close && --depth == 0) {
      // For "{a{b}c}" from 0, depth returns to 0 at i = 6: the contents are "a{b}c" and *pos
      // becomes 7.
      if (contents) contents->assign(text.substr(at + 1, i - at - 1));
      *pos = i + 1;
      return true;
    }
  }
  return false;
}

std::string Squeeze(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A blank is only remembered here and written before the next character, so none is left at
      // either end.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // end > start keeps the look back inside this line. "a\r\n\nb\n" gives "a", "" and "b", with
    // no empty line after the last end.
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}
