/*
 * Collects what a LaTeX source defines and refers to, in one pass from front to back. ScanTexFile
 * joins the lines into a Source without comments; Scanner::Run goes from backslash to backslash
 * and hands each command to Command, which reads the arguments it needs, moves the position past
 * them and appends to FileFacts. That position is the one cursor, so what a command consumes is
 * not searched for further commands. A stack of open floats tells a caption which float it belongs
 * to.
 */
#include "latex/file_facts.h"

#include <algorithm>
#include <string_view>

#include "latex/latex_names.h"
#include "latex/tex_text.h"

namespace {

// A name's place here is its level, so the order counts, and the bound of 7 in SectionLevel must
// match the length.
constexpr const char* kSectionNames[] = {"part",          "chapter",   "section",     "subsection",
                                         "subsubsection", "paragraph", "subparagraph"};

// The file as one text without its comments, and where each line starts.
class Source {
 public:
  explicit Source(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      starts_.push_back(text_.size());
      text_.append(line, 0, CommentStart(line));
      text_ += '\n';
    }
  }
  std::string_view text() const { return text_; }
  int LineOf(size_t pos) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<int>(it - starts_.begin()) - 1;
  }

 private:
  std::string text_;
  std::vector<size_t> starts_;
};

class Scanner {
 public:
  Scanner(const Source& source, FileFacts* facts)
      : source_(source), text_(source.text()), facts_(facts) {}
  void Run();

 private:
  void Command(size_t at, std::string_view name, size_t* pos);
  // An optional [..] argument after pos.
  void SkipOptional(size_t* pos) {
    // Works on a copy of the position, so when no bracket group follows, *pos stays put, even
    // before blanks. Argument does the same with braces.
    size_t p = SkipBlanks(text_, *pos);
    if (ReadGroup(text_, &p, nullptr, '[', ']', 4096)) *pos = p;
  }
  bool Argument(size_t* pos, std::string* out) {
    size_t p = SkipBlanks(text_, *pos);
    if (!ReadGroup(text_, &p, out)) return false;
    *pos = p;
    return true;
  }
  // A name in braces, blanks squeezed; "a name" in quotes (one with
  // blanks) without them.
  static std::string InputName(std::string_view arg) {
    std::string name = Squeeze(arg);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    return name;
  }
  void AddInput(size_t at, std::string name, std::string_view command) {
    if (!name.empty()) Add(FactKind::INCLUDE, at, std::move(name), std::string(command));
  }
  // A command name defined by \newcommand{\x} or \newcommand\x.
  void DefinedName(size_t* pos);
  void Add(FactKind kind, size_t at, std::string text, std::string detail = {}, int level = 0,
           bool starred = false) {
    // The line is that of the command's backslash, even when its argument ends lines later.
    facts_->items.push_back({kind, static_cast<int8_t>(level), starred, source_.LineOf(at),
                             std::move(text), std::move(detail)});
  }

  const Source& source_;
  std::string_view text_;
  FileFacts* facts_;
  std::vector<std::string> floats_;
};

void Scanner::Run() {
  size_t pos = 0;
  while ((pos = text_.find('\\', pos)) != std::string_view::npos) {
    size_t at = pos;
    std::string_view name = CommandNameAt(text_, at);
    pos = at + 1 + name.size();
    if (name.empty()) break;
    Command(at, name, &pos);
  }
}

// Moves past the name only, so a definition's body is scanned like other text. Both {\x} and \x
// give "x"; a lone backslash gives nothing.
void Scanner::DefinedName(size_t* pos) {
  size_t p = SkipBlanks(text_, *pos);
  std::string group;
  if (p < text_.size() && text_[p] == '{') {
    if (!ReadGroup(text_, &p, &group, '{', '}', 256)) return;
    group = Squeeze(group);
  } else if (p < text_.size() && text_[p] == '\\') {
    group = "\\" + std::string(CommandNameAt(text_, p));
    p += group.size();
  }
  if (group.size() > 1 && group[0] == '\\') facts_->commands.push_back(group.substr(1));
  *pos = p;
}

void Scanner::Command(size_t at, std::string_view name, size_t* pos) {
  if (name == "verb" || name == "verb*") {
    size_t p = *pos;
    if (p < text_.size() && text_[p] == '*') ++p;
    if (p >= text_.size()) return;
    size_t end = text_.find(text_[p], p + 1);
    size_t line = text_.find('\n', p);
    // The closing delimiter must be on the same line, otherwise nothing is skipped. In
    // \verb|\label{a}| the label is passed over.
    if (end != std::string_view::npos && end < line) *pos = end + 1;
    return;
  }
  std::string arg;
  if (name == "begin") {
    if (!Argument(pos, &arg)) return;
    facts_->environments.push_back(arg);
    if (IsVerbatimEnvironment(arg)) {
      // Stops in front of the \end, so Run meets it as an ordinary command. Without one, the rest
      // of the file counts as verbatim.
      size_t end = text_.find("\\end{" + arg + "}", *pos);
      *pos = end == std::string_view::npos ? text_.size() : end;
    } else if (IsFloatEnvironment(arg)) {
      floats_.push_back(arg);
    }
    return;
  }
  if (name == "end") {
    // Closes the innermost float only. Other environments were never pushed, so the \end of one
    // inside a figure leaves the figure open.
    if (Argument(pos, &arg) && !floats_.empty() && floats_.back() == arg) floats_.pop_back();
    return;
  }
  int level = SectionLevel(std::string(name));
  if (level >= 0) {
    // \subsection*[Short]{Long} gives level 3, starred, with the text "Long".
    bool starred = *pos < text_.size() && text_[*pos] == '*';
    if (starred) ++*pos;
    SkipOptional(pos);
    if (Argument(pos, &arg)) Add(FactKind::SECTION, at, Squeeze(arg), {}, level, starred);
    return;
  }
  if (name == "label") {
    if (Argument(pos, &arg)) Add(FactKind::LABEL, at, Squeeze(arg));
  } else if (name == "caption") {
    SkipOptional(pos);
    if (Argument(pos, &arg))
      Add(FactKind::CAPTION, at, Squeeze(arg), floats_.empty() ? "" : floats_.back());
  } else if (OneOf(name, {"import", "subimport", "inputfrom", "includefrom", "subinputfrom",
                          "subincludefrom"})) {
    // \import{folder/}{file}: the file in that folder.
    std::string folder;
    if (Argument(pos, &folder) && Argument(pos, &arg)) {
      folder = Squeeze(folder);
      // \import{parts}{intro} and \import{parts/}{intro} both give "parts/intro".
      if (!folder.empty() && folder.back() != '/') folder += '/';
      AddInput(at, folder + InputName(arg), name);
    }
  } else if (OneOf(name, {"input", "include", "subfile", "subfileinclude"})) {
    // Only \input may lack braces. For the other commands arg then stays empty and AddInput
    // records nothing.
    size_t p = SkipBlanks(text_, *pos);
    if (p < text_.size() && text_[p] == '{') {
      if (!Argument(pos, &arg)) return;
    } else if (name == "input") {
      // Plain TeX's \input name: the name ends at a blank or a line end.
      size_t end = p;
      // A closing brace ends the name too, so {\input intro} gives "intro".
      while (end < text_.size() &&
             std::string_view(" \t\r\n\\}").find(text_[end]) == std::string_view::npos)
        ++end;
      arg.assign(text_.substr(p, end - p));
      *pos = end;
    }
    AddInput(at, InputName(arg), name);
  } else if (name == "bibliography" || name == "addbibresource") {
    SkipOptional(pos);
    if (!Argument(pos, &arg)) return;
    size_t start = 0;
    // For "a, b" the pieces are "a" and "b"; after the second, start becomes 5, beyond the size of
    // 4, which ends the loop. Empty pieces, as in "a,,b", are dropped.
    while (start <= arg.size()) {
      size_t comma = arg.find(',', start);
      if (comma == std::string::npos) comma = arg.size();
      std::string one = Squeeze(std::string_view(arg).substr(start, comma - start));
      if (!one.empty()) facts_->bibliographies.push_back(one);
      start = comma + 1;
    }
  } else if (name == "newcommand" || name == "renewcommand" || name == "providecommand" ||
             name == "DeclareMathOperator" || name == "DeclareRobustCommand" || name == "def" ||
             name == "let") {
    if (*pos < text_.size() && text_[*pos] == '*') ++*pos;
    DefinedName(pos);
  } else if (name == "newenvironment" || name == "renewenvironment" || name == "newtheorem") {
    if (*pos < text_.size() && text_[*pos] == '*') ++*pos;
    if (Argument(pos, &arg)) facts_->environments.push_back(Squeeze(arg));
  }
}

}  // namespace

int SectionLevel(const std::string& command) {
  for (int i = 0; i < 7; ++i) {
    if (command == kSectionNames[i]) return i;
  }
  return -1;
}

FileFacts ScanTexFile(const std::vector<std::string>& lines) {
  FileFacts facts;
  Source source(lines);
  // The facts own their strings, so they outlive source, which the scanner only refers to.
  Scanner(source, &facts).Run();
  return facts;
}
