/*
 * Gives the characters of a TeX or BibTeX line their colour classes and carries what is still open
 * at its end in a small state, which the next line has to start with. TeX goes through TexLine,
 * which reads one token at a time; BibTeX goes through one loop that packs brace depth and quoting
 * into the state. For TeX, marks record the state at places along the line, so that
 * RecolourTexLine can start near a change and stop once the old colouring fits again.
 */
#include "editor/source_colour.h"

#include <cctype>
#include <cstring>

namespace {

// TeX states: plain text, the four math delimiters, and a math or verbatim
// environment with its index in the tables below in the low nibble.
constexpr SourceState kInlineMath = 1;     // $
constexpr SourceState kDisplayDollar = 2;  // $$
constexpr SourceState kParenMath = 3;      // \(
constexpr SourceState kBracketMath = 4;    // \[
// The table index is added in the low nibble: "align" is entry 2 and gives 0x12, "lstlisting" is
// entry 6 and gives 0x26. The index tells which \end closes the environment.
constexpr SourceState kMathEnvironment = 0x10;
constexpr SourceState kVerbatimEnvironment = 0x20;
constexpr SourceState kIndexMask = 0x0F;

// At most 16 each: the index lives in four bits.
constexpr const char* kMathEnvironments[] = {
    "equation", "equation*", "align",       "align*",   "gather",  "gather*",
    "multline", "multline*", "flalign",     "flalign*", "alignat", "alignat*",
    "eqnarray", "eqnarray*", "displaymath", "math",
};
constexpr const char* kVerbatimEnvironments[] = {
    "verbatim",   "verbatim*", "Verbatim", "Verbatim*",    "BVerbatim",     "LVerbatim",
    "lstlisting", "minted",    "comment",  "filecontents", "filecontents*",
};
static_assert(sizeof kMathEnvironments / sizeof *kMathEnvironments <= 16);
static_assert(sizeof kVerbatimEnvironments / sizeof *kVerbatimEnvironments <= 16);

// The name is a piece of the line without a terminating null, so the lengths are compared first.
// That also keeps "align" from matching "align*". Case counts; -1 means not in the table.
template <size_t N>
int FindName(const char* const (&table)[N], const char* name, int length) {
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<int>(std::strlen(table[i])) == length &&
        std::memcmp(table[i], name, length) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

bool IsLetter(char c) {
  // '@' is a letter in packages and classes, and harmless in documents.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '@';
}

// Verbatim environments are not math, so a blank line does not end them.
bool InMath(SourceState s) {
  return (s >= kInlineMath && s <= kBracketMath) || (s & 0xF0) == kMathEnvironment;
}

// The range excludes to; an empty or reversed one writes nothing.
void Fill(uint8_t* classes, int from, int to, uint8_t c) {
  for (int i = from; i < to; ++i) classes[i] = c;
}

// Colours one line of TeX.
class TexLine {
 public:
  TexLine(const char* text, int length, uint8_t* classes)
      : text_(text), length_(length), classes_(classes) {}

  // The callback never stops the run, so this colours the line to its end.
  SourceState Run(SourceState state) {
    return RunFrom(0, state, [](int, SourceState, int) { return false; });
  }

  // From at, a place between tokens, in state; at each such place onTop
  // (place, state, reach) may end the colouring there.
  template <typename OnTop>
  SourceState RunFrom(int from, SourceState state, OnTop onTop) {
    state_ = state;
    at_ = from;
    reach_ = from;
    if (from == 0 && Blank() && InMath(state_)) return 0;  // TeX ends math at a paragraph break
    while (at_ < length_) {
      // When onTop stops the run, the characters from at_ on keep the classes they had.
      if (onTop(at_, state_, reach_)) return state_;
      // Each token reads one character beyond its end to find it.
      struct Reach {
        // A destructor does this so that the continue after Verbatim updates reach_ as well.
        TexLine& line;
        ~Reach() {
          if (line.reach_ < line.at_ + 1) line.reach_ = line.at_ + 1;
        }
      } reach{*this};
      // This comes before the tests for '%', '\\' and '$', which are ordinary characters in
      // verbatim text.
      if ((state_ & 0xF0) == kVerbatimEnvironment) {
        Verbatim();
        continue;
      }
      char c = text_[at_];
      uint8_t plain = InMath(state_) ? SC_MATH : SC_TEXT;
      if (c == '%') {
        // A comment leaves the state alone, so math that is open before it goes on in the next
        // line.
        Fill(classes_, at_, length_, SC_COMMENT);
        at_ = length_;
      } else if (c == '\\') {
        // This takes the character after the backslash too, so "\%" starts no comment and "\$" no
        // math.
        ControlSequence();
      } else if (c == '$') {
        Dollar();
      } else if (c == '{' || c == '}') {
        // Only braces that reach this branch get the SC_LIVE_BRACE bit. Those in comments, in
        // verbatim text, in "\{" and around the name in \begin{name} do not.
        classes_[at_++] =
            static_cast<uint8_t>((InMath(state_) ? SC_MATH : SC_BRACE) | SC_LIVE_BRACE);
      } else {
        classes_[at_++] = plain;
      }
    }
    return state_;
  }

 private:
  bool Blank() const {
    for (int i = 0; i < length_; ++i) {
      if (text_[i] != ' ' && text_[i] != '\t') return false;
    }
    return true;
  }

  void Dollar() {
    // A pair counts only when no math is open or in $$ math. In "$a$$b$" the middle two are read
    // one by one: the first closes a formula, the second opens the next. In math opened another
    // way a dollar is coloured and the state stays.
    bool doubled = at_ + 1 < length_ && text_[at_ + 1] == '$';
    int width = 1;
    if (state_ == 0) {
      state_ = doubled ? kDisplayDollar : kInlineMath;
      width = doubled ? 2 : 1;
    } else if (state_ == kInlineMath) {
      state_ = 0;
    } else if (state_ == kDisplayDollar && doubled) {
      state_ = 0;
      width = 2;
    }
    Fill(classes_, at_, at_ + width, SC_MATH);
    at_ += width;
  }

  // A control word or symbol from at_, the backslash included.
  void ControlSequence() {
    int start = at_;
    int end = at_ + 1;
    // A command is a backslash with all the letters after it, or with one other character. A
    // backslash that ends the line has an empty name, and the length tests below keep it from
    // being read.
    if (end < length_ && IsLetter(text_[end])) {
      while (end < length_ && IsLetter(text_[end])) ++end;
    } else if (end < length_) {
      ++end;
    }
    const char* name = text_ + start + 1;
    int nameLength = end - start - 1;
    at_ = end;
    uint8_t command = InMath(state_) ? SC_MATH : SC_COMMAND;
    if (nameLength == 1 && (*name == '(' || *name == '[')) {
      // The delimiter opens math only from plain text; inside other math the state stays, since
      // math does not nest here. The colour is worked out again afterwards, so that the opening
      // delimiter looks like math too.
      if (state_ == 0) state_ = *name == '(' ? kParenMath : kBracketMath;
      command = InMath(state_) ? SC_MATH : SC_COMMAND;
    } else if (nameLength == 1 && (*name == ')' || *name == ']')) {
      // Only the matching delimiter closes: "\)" does nothing to math opened by "\[". The colour
      // is chosen before the state drops to 0, so that the closing delimiter still looks like
      // math.
      bool closes = state_ == (*name == ')' ? kParenMath : kBracketMath);
      command = InMath(state_) ? SC_MATH : SC_COMMAND;
      if (closes) state_ = 0;
    } else if ((nameLength == 5 && std::memcmp(name, "begin", 5) == 0) ||
               (nameLength == 3 && std::memcmp(name, "end", 3) == 0)) {
      // Environment colours the command together with its name, so the Fill at the end is skipped.
      Environment(start, nameLength == 5);
      return;
    } else if ((nameLength == 4 && std::memcmp(name, "verb", 4) == 0)) {
      Fill(classes_, start, end, command);
      InlineVerbatim(command);
      return;
    }
    Fill(classes_, start, end, command);
  }

  // \verb*|text|: the text is left as it is.
  void InlineVerbatim(uint8_t command) {
    if (at_ < length_ && text_[at_] == '*') classes_[at_++] = command;
    if (at_ >= length_) return;
    // Whatever character comes next is the delimiter: in "\verb|a%b|" the bars take the command's
    // colour and "a%b" is text, with no comment. Without a second delimiter the text runs to the
    // end of the line, and the state does not change.
    char delimiter = text_[at_];
    classes_[at_++] = command;
    while (at_ < length_ && text_[at_] != delimiter) classes_[at_++] = SC_TEXT;
    if (at_ < length_) classes_[at_++] = command;
  }

  // \begin{name} or \end{name}, the command already read from start.
  void Environment(int start, bool begins) {
    int p = at_;
    while (p < length_ && text_[p] == ' ') ++p;
    int nameStart = p + 1, nameEnd = nameStart;
    if (p < length_ && text_[p] == '{') {
      while (nameEnd < length_ && text_[nameEnd] != '}') ++nameEnd;
    }
    // The search for '}' may read far beyond at_. In "\begin{align", 12 characters long, reach_
    // becomes 13 though at_ stays at 6, so a '}' typed at the end counts as a change to what was
    // read.
    if (reach_ < nameEnd + 1) reach_ = nameEnd + 1;
    bool named = p < length_ && text_[p] == '{' && nameEnd < length_;
    if (!named) {
      // Without a complete name only the command is coloured, and the state stays; what follows is
      // read as ordinary tokens.
      Fill(classes_, start, at_, SC_ENVIRONMENT);
      return;
    }
    at_ = nameEnd + 1;
    Fill(classes_, start, at_, SC_ENVIRONMENT);
    const char* name = text_ + nameStart;
    int length = nameEnd - nameStart;
    // An environment inside math opens nothing, and only the \end with the name that opened the
    // math closes it: after \begin{equation}, an \end{align} leaves the state at 0x10.
    if (begins && !InMath(state_)) {
      int math = FindName(kMathEnvironments, name, length);
      int verbatim = FindName(kVerbatimEnvironments, name, length);
      if (math >= 0) state_ = static_cast<SourceState>(kMathEnvironment | math);
      if (verbatim >= 0 && state_ == 0) {
        state_ = static_cast<SourceState>(kVerbatimEnvironment | verbatim);
      }
    } else if (!begins && (state_ & 0xF0) == kMathEnvironment &&
               FindName(kMathEnvironments, name, length) == (state_ & kIndexMask)) {
      state_ = 0;
    }
  }

  // Inside a verbatim environment: plain text up to its \end{name}.
  void Verbatim() {
    const char* name = kVerbatimEnvironments[state_ & kIndexMask];
    size_t nameLength = std::strlen(name);
    for (int p = at_; p < length_; ++p) {
      if (text_[p] != '\\') continue;
      int rest = length_ - p;
      // The 6 counts "\end{" and "}", so "\end{verbatim}" needs 8 + 6 = 14 characters. The test
      // for '}' right after the name keeps "\end{verbatim*}" from closing "verbatim".
      if (rest >= static_cast<int>(nameLength + 6) && std::memcmp(text_ + p, "\\end{", 5) == 0 &&
          std::memcmp(text_ + p + 5, name, nameLength) == 0 && text_[p + 5 + nameLength] == '}') {
        Fill(classes_, at_, p, SC_TEXT);
        at_ = p + 6 + static_cast<int>(nameLength);
        Fill(classes_, p, at_, SC_ENVIRONMENT);
        state_ = 0;
        return;
      }
    }
    Fill(classes_, at_, length_, SC_TEXT);
    at_ = length_;
  }

  const char* text_;
  int length_;
  uint8_t* classes_;
  // Between tokens this is where the next one starts.
  int at_ = 0;
  int reach_ = 0;  // the first character no token read yet
  SourceState state_ = 0;
};

// BibTeX states: 0 between entries, 1 after @type before its brace, 2 after
// the brace before the key, then 2 + depth of braces inside the entry; the
// top bit marks a "quoted" value at depth 1.
constexpr SourceState kBibAfterType = 1;
constexpr SourceState kBibKey = 2;
constexpr SourceState kBibQuoted = 0x80;
// The deepest state is 2 + 120 = 122, which stays below both kBibAfterKeyless (126) and the quoted
// bit (128).
constexpr int kBibMaxDepth = 120;
// After @string, @preamble or @comment, which have no key.
constexpr SourceState kBibAfterKeyless = 0x7E;

bool IsNameCharacter(char c) {
  // The test for a null character is needed because strchr also finds the terminating null of its
  // string.
  return std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr("_-:.+/'", c));
}

bool Keyless(const char* type, int length) {
  static const char* const kTypes[] = {"string", "preamble", "comment"};
  for (const char* t : kTypes) {
    int i = 0;
    while (i < length && t[i] && std::tolower(static_cast<unsigned char>(type[i])) == t[i]) ++i;
    // Both must end together: "String" matches, "str" and "strings" do not.
    if (i == length && !t[i]) return true;
  }
  return false;
}

SourceState ColourBibLine(const char* text, int length, SourceState state, uint8_t* classes) {
  // Everything starts as text; the loop overwrites only types, keys, field names and braces.
  Fill(classes, 0, length, SC_TEXT);
  bool keyless = state == kBibAfterKeyless;
  if (keyless) state = kBibAfterType;
  // For example 0x83 is depth 1 inside quotes: without the top bit it is 3, less 2 gives 1.
  int depth = state > kBibKey ? (state & ~kBibQuoted) - kBibKey : 0;
  bool quoted = state & kBibQuoted;
  if (state <= kBibKey) depth = 0;
  for (int i = 0; i < length;) {
    char c = text[i];
    if (state == 0) {
      if (c == '@') {
        int end = i + 1;
        while (end < length && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        Fill(classes, i, end, SC_BIB_TYPE);
        keyless = Keyless(text + i + 1, end - i - 1);
        i = end;
        state = kBibAfterType;
      } else {
        ++i;
      }
      continue;
    }
    if (state == kBibAfterType) {
      if (c == '{' || c == '(') {
        classes[i] = SC_BRACE | SC_LIVE_BRACE;
        // A keyless entry starts at once at depth 1, so that its first word can be a field name
        // and is not taken for a key.
        state = keyless ? kBibKey + 1 : kBibKey;
        depth = 1;
      }
      ++i;
      continue;
    }
    if (state == kBibKey) {
      if (c == ',' || c == '}' || c == ')') {
        // The character is not consumed: the code for the inside of the entry sees it next, so the
        // brace in "@misc{x}" can end the entry.
        state = kBibKey + 1;  // depth 1
        continue;
      }
      if (c != ' ' && c != '\t') classes[i] = SC_BIB_KEY;
      ++i;
      continue;
    }
    // Inside the entry at depth.
    if (quoted) {
      // A quote inside braces is an ordinary character, so only one at depth 1 ends the value. A
      // '}' at that depth is text and does not close the entry.
      if (c == '"' && depth == 1) quoted = false;
      if (c == '{' || (c == '}' && depth > 1)) classes[i] = SC_BRACE | SC_LIVE_BRACE;
      if (c == '{' && depth < kBibMaxDepth) ++depth;
      if (c == '}' && depth > 1) --depth;
      ++i;
    } else if (c == '"' && depth == 1) {
      quoted = true;
      ++i;
    } else if (c == '{' || c == '(') {
      if (c == '{') classes[i] = SC_BRACE | SC_LIVE_BRACE;
      if (c == '{' && depth < kBibMaxDepth) ++depth;
      ++i;
    } else if (c == '}' || c == ')') {
      if (c == '}') classes[i] = SC_BRACE | SC_LIVE_BRACE;
      if (depth == 1 || c == ')') {
        state = 0;
        depth = 0;
      } else {
        --depth;
      }
      ++i;
    } else if (depth == 1 && IsNameCharacter(c) && (i == 0 || !IsNameCharacter(text[i - 1]))) {
      // A word at depth 1 is a field name only when '=' follows on the same line: in "month =
      // jan," the first word is coloured and "jan" stays text.
      int end = i;
      while (end < length && IsNameCharacter(text[end])) ++end;
      int after = end;
      while (after < length && (text[after] == ' ' || text[after] == '\t')) ++after;
      if (after < length && text[after] == '=') Fill(classes, i, end, SC_BIB_FIELD);
      i = end;
    } else {
      ++i;
    }
    // Keeps the state in step with depth; the quoted bit is added only after the loop.
    if (state != 0) state = static_cast<SourceState>(kBibKey + depth);
  }
  if (state > kBibKey)
    state = static_cast<SourceState>((kBibKey + depth) | (quoted ? kBibQuoted : 0));
  // Lets a line that ends after "@string" tell the next one that the brace there is not followed
  // by a key.
  if (state == kBibAfterType && keyless) state = kBibAfterKeyless;
  return state;
}

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

}  // namespace

SourceKind SourceKindOf(const char* fileName) {
  const char* dot = fileName ? std::strrchr(fileName, '.') : nullptr;
  // A slash after the last dot means the dot belongs to a directory, so the file has no extension.
  // With "a.tex.bak" only ".bak" counts, which is plain.
  if (!dot || std::strchr(dot, '/')) return SourceKind::PLAIN;
  static const char* const kTex[] = {".tex", ".ltx", ".sty", ".cls", ".dtx", ".ins", ".bbl"};
  for (const char* e : kTex) {
    if (SameIgnoringCase(dot, e)) return SourceKind::TEX;
  }
  return SameIgnoringCase(dot, ".bib") ? SourceKind::BIB : SourceKind::PLAIN;
}

// The array must have room for length classes. Plain text has no state to carry and returns 0.
SourceState ColourSourceLine(SourceKind kind, const char* text, int length, SourceState state,
                             uint8_t* classes) {
  if (kind == SourceKind::BIB) return ColourBibLine(text, length, state, classes);
  if (kind == SourceKind::TEX) return TexLine(text, length, classes).Run(state);
  Fill(classes, 0, length, SC_TEXT);
  return 0;
}

SourceState ColourTexLineMarked(const char* text, int length, SourceState state,
                                uint8_t* classes, ColourMarks* marks) {
  marks->clear();
  int next = 0;
  return TexLine(text, length, classes).RunFrom(0, state, [&](int at, SourceState s, int reach) {
    // A mark holds the state before the token at its place. The first token gets one, the later
    // ones only at kColourMarkSpacing or more from the last mark, and never in the middle of a
    // token.
    if (at >= next) {
      marks->push_back({at, reach, s});
      next = at + kColourMarkSpacing;
    }
    return false;
  });
}

// The first same and the last tail characters are unchanged; tail may exceed neither length. On
// entry the classes and marks must be those of the old text, oldLength characters long. The run
// starts at the last mark before the change and ends early where it meets an old mark in the same
// state.
SourceState RecolourTexLine(const char* text, int length, SourceState start, int same, int tail,
                            int oldLength, SourceState oldEnd, std::vector<uint8_t>* classes,
                            ColourMarks* marks) {
  // The old marks, in a vector kept from call to call (no allocation per key).
  static ColourMarks old;
  old.swap(*marks);
  marks->clear();
  // The last mark that the change leaves as it was.
  size_t kept = 0;
  while (kept < old.size() && old[kept].at <= same && old[kept].reach <= same) ++kept;
  int from = 0;
  SourceState state = start;
  if (kept > 0) {
    from = old[kept - 1].at;
    state = old[kept - 1].state;
    // The kept mark itself is left out: the run starts at its place and would make it stand twice.
    marks->assign(old.begin(), old.begin() + static_cast<long>(kept - 1));
  }
  // A line now blank from its start would end math: only a whole run
  // knows.
  if (from > 0) {
    int first = 0;
    while (first < length && (text[first] == ' ' || text[first] == '\t')) ++first;
    if (first == length) {
      from = 0;
      state = start;
      marks->clear();
    }
  }
  // The colours of the old tail go where the tail stands now.
  int delta = length - oldLength;
  // Growing comes before the move and shrinking after it, so that both places lie inside the
  // vector. From 10 to 12 characters with a tail of 4, classes 6 to 9 move to 8 to 11; the two
  // ranges overlap, hence memmove.
  if (delta > 0) classes->resize(static_cast<size_t>(length));
  std::memmove(classes->data() + length - tail, classes->data() + oldLength - tail,
               static_cast<size_t>(tail));
  if (delta < 0) classes->resize(static_cast<size_t>(length));
  size_t candidate = 0;
  while (candidate < old.size() && old[candidate].at < oldLength - tail) ++candidate;
  bool met = false;
  int next = from;
  SourceState end = TexLine(text, length, classes->data())
                        .RunFrom(from, state, [&](int at, SourceState s, int reach) {
                          // Only in the unchanged tail does an equal state prove that the rest
                          // comes out the same. With 3 characters inserted, the old mark at 40 is
                          // looked for at 43.
                          if (at >= length - tail) {
                            // The new tokens may step over the place of an old mark, which is then
                            // passed by.
                            while (candidate < old.size() && old[candidate].at + delta < at) {
                              ++candidate;
                            }
                            if (candidate < old.size() && old[candidate].at + delta == at &&
                                old[candidate].state == s) {
                              met = true;
                              return true;
                            }
                          }
                          if (at >= next) {
                            marks->push_back({at, reach, s});
                            next = at + kColourMarkSpacing;
                          }
                          return false;
                        });
  // The run went to the end of the line, so its own state holds and its marks are complete.
  if (!met) return end;
  for (size_t i = candidate; i < old.size(); ++i) {
    // The reach moves with the place. The first mark taken over may stand closer to the last new
    // one than kColourMarkSpacing.
    marks->push_back({old[i].at + delta, old[i].reach + delta, old[i].state});
  }
  // The same state before the same text leads to the same end, so the old end state still holds.
  return oldEnd;
}
