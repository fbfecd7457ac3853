/*
 * Counts words, headings, floats and formulas in one pass over the joined text of a LaTeX
 * document. CountWords drops the comments, finds the body and gives each range to a Counter of its
 * own. Run looks at one character at a time and hands backslashes to Command, which returns where
 * to go on. The stack groups_ holds a target for each open brace, and the innermost one decides
 * whether a word counts as text, heading or caption.
 */
#include "writing/word_count.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/text/unicode.h"
#include "core/text/utf8.h"
#include "latex/file_facts.h"
#include "latex/latex_names.h"
#include "latex/tex_text.h"

namespace {

enum Target { TEXT, HEADING, CAPTION };

// The bytes of the word character at pos (letters, marks and digits of
// every script), else 0. A byte that is not UTF-8 belongs to a word: in
// 8-bit text the upper half is mostly letters.
size_t WordCharacter(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  auto u = static_cast<unsigned char>(text[pos]);
  if (u < 0x80) return std::isalnum(u) ? 1 : 0;
  size_t length;
  char32_t c = DecodeUtf8At(text, pos, &length);
  return IsInvalidByte(c) || IsLetterOrDigit(c) ? length : 0;
}

// The bytes of the character at pos: a character is passed whole, as its
// last bytes alone would be no UTF-8 and count as a word.
size_t CharacterLength(std::string_view text, size_t pos) {
  size_t length = 1;
  if (static_cast<unsigned char>(text[pos]) >= 0x80) DecodeUtf8At(text, pos, &length);
  return length;
}

// Environments whose \begin takes arguments that are not text.
int EnvironmentArguments(std::string_view env) {
  // Without this the "ll" in \begin{tabular}{ll} would count as a word. The forms that give 2 take
  // two such arguments, as in \begin{tabularx}{\textwidth}{lX}.
  if (OneOf(env, {"tabular", "array", "longtable", "minipage", "multicols", "wrapfigure",
                  "wraptable", "tabular*", "tabularx"}))
    return env == "tabular*" || env == "tabularx" || env == "wrapfigure" || env == "wraptable" ? 2
                                                                                               : 1;
  return 0;
}

// Keeps only a view, so the string must outlive it. Its counts and groups start empty and are not
// reset by Run, so each range needs a new Counter.
class Counter {
 public:
  explicit Counter(std::string_view text) : text_(text) {}
  WordCounts Run(size_t start, size_t end);

 private:
  void Word(Target target) {
    if (target == HEADING)
      ++counts_.headings;
    else if (target == CAPTION)
      ++counts_.captions;
    else
      ++counts_.text;
  }
  Target Current() const { return groups_.empty() ? TEXT : groups_.back(); }
  // Skips optional and brace arguments after pos, at most max brace ones.
  size_t SkipArguments(size_t pos, int max) {
    for (;;) {
      size_t p = SkipBlanks(text_, pos);
      if (p < end_ && text_[p] == '*') pos = ++p;
      if (p < end_ && text_[p] == '[' && ReadGroup(text_, &p, nullptr, '[', ']', 4096)) {
        pos = p;
        continue;
      }
      // Optional arguments do not use up max, so with 0 only a star and bracket groups are
      // skipped.
      if (max > 0 && p < end_ && text_[p] == '{' && ReadGroup(text_, &p, nullptr)) {
        pos = p;
        --max;
        continue;
      }
      return pos;
    }
  }
  // The argument after pos counts toward target: its brace is pushed.
  size_t ArgumentFor(size_t pos, Target target) {
    // In \section[Short]{Long title} the short form is skipped and the position of the brace is
    // returned, so that Run still meets it and pushes it with the pending target.
    size_t p = SkipArguments(pos, 0);
    p = SkipBlanks(text_, p);
    if (p < end_ && text_[p] == '{') {
      pendingBrace_ = p;
      pendingTarget_ = target;
    }
    return p;
  }
  size_t SkipPast(size_t pos, std::string_view closing) {
    size_t at = text_.find(closing, pos);
    return at == std::string_view::npos || at >= end_ ? end_ : at + closing.size();
  }
  size_t Command(size_t at);

  std::string_view text_;
  size_t end_ = 0;
  std::vector<Target> groups_;
  size_t pendingBrace_ = std::string_view::npos;
  Target pendingTarget_ = TEXT;
  WordCounts counts_;
};

size_t Counter::Command(size_t at) {
  std::string_view name = CommandNameAt(text_, at);
  size_t pos = at + 1 + name.size();
  if (name.empty()) return pos;
  if (name == "(") {
    ++counts_.inlineMath;
    return SkipPast(pos, "\\)");
  }
  if (name == "[") {
    ++counts_.displayMath;
    return SkipPast(pos, "\\]");
  }
  // The character goes with its backslash, so \{ pushes no group and \$ opens no formula.
  if (!CommandLetter(name[0])) return pos;  // \%, \&, \\ ...
  if (name == "verb") {
    if (pos < end_ && text_[pos] == '*') ++pos;
    if (pos >= end_) return pos;
    size_t close = text_.find(text_[pos], pos + 1);
    return close == std::string_view::npos ? end_ : close + 1;
  }
  if (name == "begin" || name == "end") {
    std::string env;
    size_t p = SkipBlanks(text_, pos);
    if (!ReadGroup(text_, &p, &env)) return pos;
    if (name == "end") return p;
    if (IsMathEnvironment(env)) {
      ++counts_.displayMath;
      return SkipPast(p, "\\end{" + env + "}");
    }
    if (IsVerbatimEnvironment(env)) return SkipPast(p, "\\end{" + env + "}");
    if (IsFloatEnvironment(env)) ++counts_.floatCount;
    // Floats give 0 here, yet the [ht] after \begin{table} is skipped, as it is no word.
    return SkipArguments(p, EnvironmentArguments(env));
  }
  if (SectionLevel(std::string(name)) >= 0 || name == "title") {
    ++counts_.headingCount;
    return ArgumentFor(pos, HEADING);
  }
  if (name == "caption") return ArgumentFor(pos, CAPTION);
  if (name == "href" || name == "textcolor") return SkipArguments(pos, 1);
  if (TakesNames(name)) return SkipArguments(pos, 8);
  // The arguments of other commands stay in the scan: \emph{two words} counts 2.
  return pos;
}

WordCounts Counter::Run(size_t start, size_t end) {
  end_ = end;
  size_t pos = start;
  while (pos < end_) {
    char c = text_[pos];
    if (c == '\\') {
      pos = Command(pos);
    } else if (c == '$') {
      bool display = pos + 1 < end_ && text_[pos + 1] == '$';
      if (display) {
        ++counts_.displayMath;
        pos = SkipPast(pos + 2, "$$");
      } else {
        ++counts_.inlineMath;
        // An escaped dollar does not close the formula. When none closes it, p stops at end_ and
        // pos passes it by one, which ends the loop.
        size_t p = pos + 1;
        while (p < end_ && !(text_[p] == '$' && text_[p - 1] != '\\')) ++p;
        pos = p + 1;
      }
    } else if (c == '{') {
      // Other braces inherit: in \section{A \emph{b}} both words count as heading.
      groups_.push_back(pos == pendingBrace_ ? pendingTarget_ : Current());
      pendingBrace_ = std::string_view::npos;
      ++pos;
    } else if (c == '}') {
      if (!groups_.empty()) groups_.pop_back();
      ++pos;
    } else if (size_t length = WordCharacter(text_.substr(0, end_), pos)) {
      // Cut at end_, so that a word cannot run past the range.
      std::string_view text = text_.substr(0, end_);
      size_t p = pos + length;
      // The mark joins only when a word character follows at once: "a--b" is two words, and the
      // apostrophe in "dogs' tails" stays outside.
      for (;;) {
        while ((length = WordCharacter(text, p))) p += length;
        // "don't", "well-known": one word.
        if (p + 1 < end_ && (text_[p] == '\'' || text_[p] == '-') && WordCharacter(text, p + 1)) {
          ++p;
          continue;
        }
        break;
      }
      Word(Current());
      pos = p;
    } else {
      pos += CharacterLength(text_.substr(0, end_), pos);
    }
  }
  return counts_;
}

}  // namespace

// A field added to WordCounts must be added here too, or CountWords returns it as 0, as its result
// is built by this operator alone.
WordCounts& WordCounts::operator+=(const WordCounts& other) {
  text += other.text;
  headings += other.headings;
  captions += other.captions;
  headingCount += other.headingCount;
  floatCount += other.floatCount;
  inlineMath += other.inlineMath;
  displayMath += other.displayMath;
  return *this;
}

WordCounts CountWords(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text.append(line, 0, CommentStart(line));
    // The line end keeps the last word of a line apart from the first of the next.
    text += '\n';
  }
  size_t start = 0, end = text.size();
  WordCounts counts;
  size_t begin = text.find("\\begin{document}");
  // Text without \begin{document}, such as an included chapter, is counted whole.
  if (begin != std::string::npos) {
    start = begin + 16;
    size_t stop = text.find("\\end{document}", start);
    if (stop != std::string::npos) end = stop;
    // \title in the preamble is a heading the reader reads.
    size_t title = text.rfind("\\title", begin);
    // title + 6 is just past \title. The range counted below starts at the backslash, so Command
    // sees it: \title{On Trees} adds 2 to headings and 1 to headingCount.
    size_t p = title == std::string::npos ? title : SkipBlanks(text, title + 6);
    if (title != std::string::npos && ReadGroup(text, &p, nullptr))
      counts += Counter(text).Run(title, p);
  }
  counts += Counter(text).Run(start, end);
  return counts;
}
