/*
 * Overwrites with blanks what is not prose in a LaTeX line and leaves the rest in its column.
 * SpellCheckedText runs one Masker a line: it searches the untouched line_ and writes blanks into
 * the copy out_. Math or verbatim text that stays open is carried in state->until, so lines must
 * be passed in document order with the same state.
 */
#include "writing/spell_text.h"

#include <algorithm>

#include "latex/latex_names.h"
#include "latex/tex_text.h"

namespace {

// Math, verbatim text and pictures hold no words to check.
bool HoldsNoWords(std::string_view env) {
  return IsMathEnvironment(env) || IsVerbatimEnvironment(env) ||
         OneOf(env, {"tikzpicture", "picture"});
}

class Masker {
 public:
  Masker(std::string_view line, SpellLineState* state, bool comments)
      : line_(line), out_(line), state_(state), comments_(comments) {}
  std::string Run();

 private:
  void Blank(size_t from, size_t to) {
    to = std::min(to, out_.size());
    for (size_t i = from; i < to; ++i) out_[i] = ' ';
  }
  // Blanks up to the text that ends the open part; false when the line ends first.
  bool SkipUntil(size_t* pos);
  void Command(size_t* pos);

  std::string_view line_;
  std::string out_;
  SpellLineState* state_;
  bool comments_;
};

// until is cleared only once its closing text is found. After "a $x" it holds "$", so the next
// line "y$ b" has its first two bytes blanked and keeps " b".
bool Masker::SkipUntil(size_t* pos) {
  size_t end = line_.find(state_->until, *pos);
  if (end == std::string_view::npos) {
    Blank(*pos, line_.size());
    *pos = line_.size();
    return false;
  }
  end += state_->until.size();
  Blank(*pos, end);
  *pos = end;
  state_->until.clear();
  return true;
}

void Masker::Command(size_t* pos) {
  size_t at = *pos;
  std::string_view name = CommandNameAt(line_, at);
  size_t p = at + 1 + name.size();
  Blank(at, p);
  *pos = p;
  if (name == "(" || name == "[") {
    state_->until = name == "(" ? "\\)" : "\\]";
    SkipUntil(pos);
    return;
  }
  if (name.empty() || !CommandLetter(name[0])) return;
  // Other commands lose only their name: the text in \emph{word} is still checked.
  if (!TakesNames(name) && !OneOf(name, {"begin", "end", "href", "textcolor", "verb"})) return;
  if (name == "verb") {
    if (p < line_.size() && line_[p] == '*') ++p;
    if (p >= line_.size()) return;
    // The character after \verb, or after its star, is the delimiter; without a second one the
    // rest of the line is blanked.
    size_t close = line_.find(line_[p], p + 1);
    size_t end = close == std::string_view::npos ? line_.size() : close + 1;
    Blank(at, end);
    *pos = end;
    return;
  }
  // Every optional and brace argument that follows, up to the line's end;
  // \href keeps its text and \begin its body.
  int braces = name == "href" || name == "textcolor" ? 1 : name == "begin" ? 1 : 8;
  std::string env;
  for (;;) {
    // q only tries: p moves when a group was read, so a star or blanks before ordinary text stay
    // as they are.
    size_t q = SkipBlanks(line_, p);
    if (q < line_.size() && line_[q] == '*') ++q;
    std::string* into = name == "begin" && braces == 1 ? &env : nullptr;
    if (q < line_.size() && line_[q] == '[' && ReadGroup(line_, &q, nullptr, '[', ']', 4096)) {
    } else if (braces > 0 && q < line_.size() && line_[q] == '{' && ReadGroup(line_, &q, into)) {
      --braces;
    } else {
      break;
    }
    Blank(p, q);
    p = q;
  }
  *pos = p;
  // The closing text carries the full name, so \begin{align*} is ended by \end{align*} alone.
  if (name == "begin" && HoldsNoWords(env)) {
    state_->until = "\\end{" + env + "}";
    SkipUntil(pos);
  }
}

std::string Masker::Run() {
  size_t pos = 0;
  if (!state_->until.empty() && !SkipUntil(&pos)) return out_;
  while (pos < line_.size()) {
    char c = line_[pos];
    // A backslash takes its next character along, so \$ opens no math and \% no comment.
    if (c == '\\') {
      Command(&pos);
    } else if (c == '%') {
      if (!comments_) Blank(pos, line_.size());
      // A checked comment is plain text: nothing in it opens math.
      return out_;
    } else if (c == '$') {
      bool display = pos + 1 < line_.size() && line_[pos + 1] == '$';
      Blank(pos, pos + (display ? 2 : 1));
      pos += display ? 2 : 1;
      state_->until = display ? "$$" : "$";
      SkipUntil(&pos);
    } else {
      // A tie separates words: "Fig.~3" becomes "Fig. 3" with no column moved.
      if (c == '~') out_[pos] = ' ';
      ++pos;
    }
  }
  return out_;
}

}  // namespace

std::string SpellCheckedText(std::string_view line, SpellLineState* state, bool comments) {
  return Masker(line, state, comments).Run();
}
