#include "editor/balance_scan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/console/console.h"
#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "ui/message_line.h"

namespace {

constexpr int kProgressColour = 34;  // Status
constexpr uint32_t kProgressLines = 50;

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Whether the character at p follows an odd number of backslashes.
bool Escaped(const char* text, int p) {
  int n = 0;
  while (n < p && text[p - 1 - n] == '\\') ++n;
  return n & 1;
}

struct Token {
  int kind;  // GROUP_NONE: no token starts here
  bool opener;
};

Token TokenAt(const char* text, int p) {
  if (Escaped(text, p)) return {GROUP_NONE, false};
  const char* s = text + p;
  switch (*s) {
    case '{':
      return {GROUP_BRACE, true};
    case '[':
      return {GROUP_BRACKET, true};
    case '(':
      return {GROUP_PARENTHESIS, true};
    case '}':
      return {GROUP_BRACE, false};
    case ']':
      return {GROUP_BRACKET, false};
    case ')':
      return {GROUP_PARENTHESIS, false};
    case '\\':
      if (StartsWith(s, "\\begin")) return {GROUP_ENVIRONMENT, true};
      if (StartsWith(s, "\\end")) return {GROUP_ENVIRONMENT, false};
      if (s[1] == '[') return {GROUP_DISPLAY_MATH, true};
      if (s[1] == '(') return {GROUP_INLINE_MATH, true};
      if (s[1] == ']') return {GROUP_DISPLAY_MATH, false};
      if (s[1] == ')') return {GROUP_INLINE_MATH, false};
      break;
  }
  return {GROUP_NONE, false};
}

// The line into text, ended where a comment starts; returns the length
// that counts.
int ReadLine(uint32_t line, TextLine* text) {
  int n = static_cast<int>(GetLine(line, text));
  for (int p = 0; p < n; ++p) {
    if ((*text)[p] == '%' && !Escaped(text->c_str(), p)) {
      text->resize(static_cast<size_t>(p));
      return p;
    }
  }
  return n;
}

// The closers met and not yet paired, innermost last. An environment's
// closer is kept as its place in the text and its closing text read again
// when an opener meets it; a run of equal closers of the other kinds is one
// entry. So the stack takes at most a few bytes for each closer of the text.
class CloserStack {
 public:
  bool Empty() const { return entries_.empty(); }
  void Push(int kind, uint32_t line, int column) {
    if (kind != GROUP_ENVIRONMENT && !entries_.empty() && entries_.back().kind == kind) {
      ++entries_.back().count;
      return;
    }
    entries_.push_back({line, static_cast<uint32_t>(column), static_cast<uint8_t>(kind), 1});
  }
  // Whether the opener of kind at text closes the innermost closer: the
  // closer's own text compared over its length with the opener's closing
  // text. Pops it when it does. current holds the text of line.
  bool Pair(int kind, const char* text, uint32_t line, const char* current) {
    Entry& top = entries_.back();
    bool match = top.kind == kind;
    if (match && kind == GROUP_ENVIRONMENT) {
      char closer[kGroupTextSize];
      const char* source = current;
      TextLine other;
      if (top.line != line) {
        ReadLine(top.line, &other);
        source = other.c_str();
      }
      std::strcpy(closer, ClosingText(source + top.column, kind));
      match = std::strncmp(closer, ClosingText(text, kind), std::strlen(closer)) == 0;
    }
    if (match && --top.count == 0) entries_.pop_back();
    return match;
  }

 private:
  struct Entry {
    uint32_t line;
    uint32_t column;
    uint8_t kind;
    uint32_t count;
  };
  std::vector<Entry> entries_;
};

// Every 50 lines: the line reached, in the right corner of the message line.
// The terminal sees it once a clock tick, which costs the scan nothing.
void ShowProgress(uint32_t line, uint32_t& shownTick) {
  ShowMessageAt(kProgressColour, kScreenColumns - 7, "(%d) ", static_cast<int>(line) + 1);
  uint32_t now = ClockTicks();
  if (now != shownTick) {
    shownTick = now;
    ScreenFlush();
  }
}

}  // namespace

const char* ClosingText(const char* text, int kind) {
  static char result[kGroupTextSize];
  switch (kind) {
    case GROUP_BRACE:
      return "}";
    case GROUP_BRACKET:
      return "]";
    case GROUP_PARENTHESIS:
      return ")";
    case GROUP_DISPLAY_MATH:
      return "\\]";
    case GROUP_INLINE_MATH:
      return "\\)";
    case GROUP_ENVIRONMENT:
      break;
    default:
      return "";
  }
  if (StartsWith(text, "\\end"))
    text += 4;
  else if (StartsWith(text, "\\begin"))
    text += 6;
  while (*text == ' ') ++text;
  size_t n = 0;
  if (*text == '{') {
    const char* close = std::strchr(text, '}');
    n = close ? static_cast<size_t>(close - text) + 1 : std::strlen(text);
  } else {
    n = std::strcspn(text, " \\");
  }
  n = std::min(n, sizeof result - 5);
  std::memcpy(result, "\\end", 4);
  std::memcpy(result + 4, text, n);
  result[4 + n] = '\0';
  return result;
}

int BalanceScan(char* textOut, uint32_t& lineOut) {
  if (!StoreCurrentLine()) return GROUP_NONE;
  uint32_t line = View.cursorLine;
  TextLine lineText;
  int length = ReadLine(line, &lineText);
  const char* text = lineText.c_str();
  int p = std::min(static_cast<int>(View.cursorColumn) - 1, length - 1);
  ShowMessage(MSG_KIND_INFO, "balancing...");
  uint32_t shownTick = ClockTicks() - 1;  // the first figure goes out at once
  CloserStack stack;
  for (;;) {
    bool milestone = line % kProgressLines == 0;
    if (milestone) ShowProgress(line, shownTick);
    for (; p >= 0; --p) {
      Token token = TokenAt(text, p);
      if (token.kind == GROUP_NONE) continue;
      if (!token.opener) {
        stack.Push(token.kind, line, p);
      } else if (stack.Empty()) {
        std::strncpy(textOut, text + p, kGroupTextSize - 1);
        textOut[kGroupTextSize - 1] = '\0';
        lineOut = line;
        return token.kind;
      } else if (!stack.Pair(token.kind, text + p, line, text)) {
        ShowMessage(MSG_KIND_INFO, "(%d): Non matching levels: %-.*s", static_cast<int>(line) + 1,
                    49, text + p);
        return GROUP_NONE;
      }
    }
    // Esc is looked for where the progress is shown: often enough for a
    // user, and without asking the terminal on every line.
    if (line == 0 || (milestone && KeyPending(KEY_ESC))) {
      ShowMessage(MSG_KIND_INFO, "No unbalanced characters found.");
      return GROUP_NONE;
    }
    --line;
    length = ReadLine(line, &lineText);
    text = lineText.c_str();
    p = length - 1;
  }
}
