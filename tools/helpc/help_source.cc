/*
 * Turns help markup into topics of finished screen lines. HelpParseSource splits a source into
 * topics and appends them to a shared list; HelpCompile then numbers the topics, resolves names
 * and aliases, and has a Layout wrap each body and encode its styles and links. All sources must
 * be parsed before HelpCompile runs, since a link may point to a topic of a later source. The
 * first error ends the work, with the source file and line where one applies.
 */
#include "tools/helpc/help_source.h"

#include <cstdint>
#include <map>
#include <set>

#include "core/console/cp437.h"
#include "help/help_file.h"
#include "ui/palette.h"

namespace {

constexpr size_t kWidth = 59;  // the viewer's text columns
constexpr size_t kMaxLines = 4000;
constexpr uint8_t kBullet = 0x07;

std::string Where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// substr clamps to the length of s, so a line shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Strips blanks at both ends and a carriage return at the end, so sources with CR LF line ends
// parse alike. Tabs stay, and ValidName refuses them in a name.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// One piece of a laid-out line.
struct Token {
  enum Kind { CHAR, STYLE, LINK } kind;
  uint8_t value = 0;  // the character or the palette entry (0: HelpText)
  // Used by links only: the topic name or alias it leads to, and the text on the screen.
  std::string target, shown;
};

using Word = std::vector<Token>;

// Screen columns, not bytes: a style takes none and a link only its shown text, though both add
// code bytes to the line.
size_t Width(const Word& word) {
  size_t n = 0;
  for (const Token& t : word)
    n += t.kind == Token::CHAR ? 1 : t.kind == Token::LINK ? t.shown.size() : 0;
  return n;
}

// Lays out one topic. Run moves the lines out at its end, so an object serves for a single run;
// the index and the topic are held by reference and must outlive it.
class Layout {
 public:
  Layout(const std::map<std::string, int>& index, const HelpSourceTopic& topic)
      : index_(index), topic_(topic) {}

  bool Run(HelpCompiledTopic& out, std::set<int>& links, std::string& error);

 private:
  bool Tokens(std::string_view utf8, std::vector<Token>& tokens);
  bool Emit(const Token& t, std::string& line);
  bool Paragraph(const std::vector<Token>& tokens, bool bullet);
  bool Verbatim(const std::vector<Token>& tokens);
  // Returns false in every case, so that a caller can report and leave in one statement.
  bool Fail(const std::string& what) {
    error_ = Where(topic_.file, at_) + what;
    return false;
  }

  const std::map<std::string, int>& index_;
  const HelpSourceTopic& topic_;
  std::vector<std::string> lines_;
  std::set<int> links_;
  // Empty as long as nothing has failed; Run decides by it after its loop.
  std::string error_;
  // Set by Run for each body line. A paragraph is laid out only when its end is met, so an error
  // found then carries the line Run has reached.
  int at_ = 0;  // source line
};

bool Layout::Tokens(std::string_view utf8, std::vector<Token>& tokens) {
  std::string text;
  // Converted before the markup is read, so that from here on one byte is one character and one
  // column.
  if (Cp437FromUtf8(utf8, text, 0) != 0) return Fail("a character code page 437 lacks");
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x20 || c == 0x7F) return Fail("a control character in the text");
    if (c != '@') {
      tokens.push_back(Token{Token::CHAR, c, {}, {}});
      continue;
    }
    // An '@' at the end of the line yields a zero here and ends in the unknown markup error.
    char m = i + 1 < text.size() ? text[++i] : '\0';
    switch (m) {
      case '@':
        tokens.push_back(Token{Token::CHAR, '@', {}, {}});
        break;
      case 'b':
        tokens.push_back(Token{Token::STYLE, Palette::HelpBoldface, {}, {}});
        break;
      case 'i':
        tokens.push_back(Token{Token::STYLE, Palette::HelpItalic, {}, {}});
        break;
      case 'r':
        tokens.push_back(Token{Token::STYLE, 0, {}, {}});
        break;
      case '[': {
        // The ']' must stand on the same source line, because Tokens sees one line at a time.
        size_t end = text.find(']', i + 1);
        if (end == std::string::npos) return Fail("a link without its ']'");
        std::string inside = text.substr(i + 1, end - i - 1);
        size_t bar = inside.find('|');
        // "@[PACK|the buffer]" leads to PACK and shows "the buffer"; without a bar, substr takes
        // everything and the name serves as both.
        Token link{Token::LINK, 0, inside.substr(0, bar),
                   bar == std::string::npos ? inside : inside.substr(bar + 1)};
        if (link.shown.empty()) return Fail("a link without text");
        for (unsigned char ch : link.shown) {
          if (ch < 0x20) return Fail("a control character in a link");
        }
        tokens.push_back(std::move(link));
        // Leaves i on the ']', which the loop's increment then steps over.
        i = end;
        break;
      }
      default:
        return Fail(std::string("unknown markup @") + (m ? std::string(1, m) : std::string()));
    }
  }
  return true;
}

bool Layout::Emit(const Token& t, std::string& line) {
  switch (t.kind) {
    case Token::CHAR:
      line.push_back(static_cast<char>(t.value));
      return true;
    case Token::STYLE:
      line.push_back(static_cast<char>(HELP_COLOUR));
      line.push_back(static_cast<char>(t.value));
      return true;
    case Token::LINK: {
      auto found = index_.find(t.target);
      if (found == index_.end()) return Fail("a link to the unknown topic '" + t.target + "'");
      // Remembered for HelpCompile, which checks that every topic can be reached.
      links_.insert(found->second);
      line.push_back(static_cast<char>(HELP_BUTTON_START));
      line += t.shown;
      line.push_back(static_cast<char>(HELP_BUTTON_END));
      // The topic's number, low byte first: 300 becomes 0x2C 0x01. Two bytes are enough because
      // HelpCompile limits the number of names before any layout. Either byte may be zero, so a
      // line must not be treated as a zero-terminated string.
      line.push_back(static_cast<char>(found->second & 0xFF));
      line.push_back(static_cast<char>(found->second >> 8));
      return true;
    }
  }
  return false;
}

// Keeps the blanks as written and refuses a line that is too wide, since wrapping would destroy a
// table.
bool Layout::Verbatim(const std::vector<Token>& tokens) {
  std::string line;
  if (Width(tokens) > kWidth)
    return Fail("a line wider than " + std::to_string(kWidth) + " columns");
  for (const Token& t : tokens) {
    if (!Emit(t, line)) return false;
  }
  lines_.push_back(line);
  return true;
}

bool Layout::Paragraph(const std::vector<Token>& tokens, bool bullet) {
  // Words: runs of tokens between blanks; a run without characters (a
  // style alone) joins the word after it.
  std::vector<Word> words;
  Word pending;
  for (const Token& t : tokens) {
    if (t.kind == Token::CHAR && t.value == ' ') {
      // A style followed by a blank stays pending and joins the next word. Repeated blanks end
      // here as well, so they count as one. Blanks inside a link are part of its token and never
      // split it.
      if (Width(pending) > 0) {
        words.push_back(std::move(pending));
        pending.clear();
      }
      continue;
    }
    pending.push_back(t);
  }
  if (!pending.empty()) {
    // A style left over at the end goes to the last word, so that it does not become a word and
    // cost a blank.
    if (Width(pending) == 0 && !words.empty())
      words.back().insert(words.back().end(), pending.begin(), pending.end());
    else
      words.push_back(std::move(pending));
  }
  if (words.empty()) return true;

  std::string indent = bullet ? "  " : "";
  // The bullet and its blank are as wide as the indent of the following lines, so used starts the
  // same for both.
  std::string line = bullet ? std::string{static_cast<char>(kBullet), ' '} : "";
  size_t used = indent.size();
  uint8_t style = 0;
  bool empty = true;
  for (const Word& word : words) {
    size_t w = Width(word);
    // The 1 is the blank before the word: with 50 columns used, a word of 8 makes 59 and still
    // fits, while one of 9 starts a new line.
    if (!empty && used + 1 + w > kWidth) {
      lines_.push_back(line);
      line = indent;
      used = indent.size();
      // Repeats the style in force, so that bold or italic text goes on after the wrap.
      if (style) Emit(Token{Token::STYLE, style, {}, {}}, line);
      empty = true;
    }
    // A word is never split, so it has to fit a line of its own: 59 columns, or 57 in a bullet
    // item.
    if (indent.size() + w > kWidth) return Fail("a word wider than a line");
    if (!empty) {
      line.push_back(' ');
      ++used;
    }
    for (const Token& t : word) {
      if (!Emit(t, line)) return false;
      if (t.kind == Token::STYLE) style = t.value;
    }
    used += w;
    empty = false;
  }
  lines_.push_back(line);
  return true;
}

bool Layout::Run(HelpCompiledTopic& out, std::set<int>& links, std::string& error) {
  std::vector<Token> paragraph;
  bool bullet = false, open = false;
  // Lays out the collected paragraph if one is open and resets the state. It must run before
  // anything else is added to lines_, or the paragraph would land after it.
  auto flush = [&]() {
    bool ok = !open || Paragraph(paragraph, bullet);
    paragraph.clear();
    open = bullet = false;
    return ok;
  };
  for (size_t i = 0; i < topic_.body.size(); ++i) {
    at_ = topic_.bodyLines[i];
    std::string_view line = topic_.body[i];
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    if (line.empty()) {
      if (!flush()) break;
      // Empty lines are kept, several in a row too; those at the end of the topic are removed
      // below.
      lines_.emplace_back();
      continue;
    }
    // A leading blank marks a verbatim line, which also ends the paragraph before it.
    if (line.front() == ' ') {
      std::vector<Token> tokens;
      if (!flush() || !Tokens(line, tokens) || !Verbatim(tokens)) break;
      continue;
    }
    // Starts a new item; the following lines without "- " continue it.
    if (StartsWith(line, "- ")) {
      if (!flush()) break;
      bullet = true;
      line.remove_prefix(2);
    }
    // The line break counts as a blank, or the last word of one source line would run into the
    // first of the next.
    if (open) paragraph.push_back(Token{Token::CHAR, ' ', {}, {}});
    open = true;
    if (!Tokens(line, paragraph)) break;
  }
  // The last paragraph has no line after it to close it. After an error it is left alone, so that
  // the first message is not replaced.
  if (error_.empty()) flush();
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
  if (lines_.size() > kMaxLines) {
    error = Where(topic_.file, topic_.line) + "a topic of too many lines";
    return false;
  }
  out.name = topic_.name;
  std::string title;
  Cp437FromUtf8(topic_.title, title);
  out.title = " " + title;
  out.lines = std::move(lines_);
  links.insert(links_.begin(), links_.end());
  return true;
}

// ']' and '|' would end the name early inside a link, and a blank or control character is refused
// with them.
bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    if (c <= ' ' || c == ']' || c == '|') return false;
  }
  return true;
}

}  // namespace

bool HelpParseSource(std::string_view text, const std::string& file,
                     std::vector<HelpSourceTopic>& topics, std::string& error) {
  int number = 0;
  // Points into topics, where push_back may move the elements, so it is set anew after each one.
  // It starts null for every source: a file cannot continue the last topic of the file before.
  HelpSourceTopic* current = nullptr;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (StartsWith(line, "@topic ")) {
      std::string_view name = Trim(line.substr(7));
      if (!ValidName(name)) {
        error = Where(file, number) + "a topic name must not be empty or hold blanks, ']' or '|'";
        return false;
      }
      topics.push_back(HelpSourceTopic{std::string(name), {}, {}, {}, {}, file, number});
      current = &topics.back();
      continue;
    }
    if (!current) {
      // Lines starting with '#' are comments only before the first topic; inside a topic they are
      // body text.
      if (!Trim(line).empty() && !StartsWith(line, "#")) {
        error = Where(file, number) + "text before the first @topic";
        return false;
      }
      continue;
    }
    if (StartsWith(line, "@alias ")) {
      std::string_view name = Trim(line.substr(7));
      if (!ValidName(name)) {
        error = Where(file, number) + "an alias must not be empty or hold blanks, ']' or '|'";
        return false;
      }
      current->aliases.emplace_back(name);
    } else if (StartsWith(line, "@title ")) {
      // A second @title replaces the first.
      current->title = Trim(line.substr(7));
    } else if (!current->body.empty() || !Trim(line).empty()) {
      // Empty lines before the first text are skipped. body and bodyLines grow together, so that
      // bodyLines[i] is the source line of body[i].
      current->body.emplace_back(line);
      current->bodyLines.push_back(number);
    }
  }
  return true;
}

bool HelpCompile(const std::vector<HelpSourceTopic>& sources,
                 const std::vector<std::string>& required, HelpCompiled& out, std::string& error) {
  out = HelpCompiled{};
  // DEFAULT is index 0: the contents, and what an unknown name shows.
  std::vector<const HelpSourceTopic*> order;
  // DEFAULT goes to the front and the others keep their source order. The pointers lead into
  // sources, which must stay unchanged meanwhile.
  for (const HelpSourceTopic& t : sources) {
    if (t.name == "DEFAULT")
      order.insert(order.begin(), &t);
    else
      order.push_back(&t);
  }
  if (order.empty() || order[0]->name != "DEFAULT") {
    error = "no topic DEFAULT";
    return false;
  }
  std::map<std::string, int> index;
  for (size_t i = 0; i < order.size(); ++i) {
    const HelpSourceTopic& t = *order[i];
    if (t.title.empty()) {
      error = Where(t.file, t.line) + "topic '" + t.name + "' has no @title";
      return false;
    }
    std::vector<std::string> names{t.name};
    names.insert(names.end(), t.aliases.begin(), t.aliases.end());
    for (const std::string& name : names) {
      // Topic names and aliases share one name space; emplace refuses a name already present, even
      // an alias equal to its own topic's name.
      if (!index.emplace(name, static_cast<int>(i)).second) {
        error = Where(t.file, t.line) + "the name '" + name + "' is taken twice";
        return false;
      }
      if (name != t.name) out.aliases.emplace_back(name, static_cast<int>(i));
    }
  }
  // Counts aliases too, so the topic numbers surely fit the two bytes that Emit writes. The check
  // must therefore come before the layout.
  if (index.size() > 0xFFFF) {
    error = "too many topics";
    return false;
  }
  std::vector<std::set<int>> links(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    HelpCompiledTopic topic;
    if (!Layout(index, *order[i]).Run(topic, links[i], error)) return false;
    // The limit applies to the encoded bytes, with style and link codes and the length fields, not
    // to the visible text.
    if (HelpRecords(topic).size() > 65535) {
      error = Where(order[i]->file, order[i]->line) + "topic '" + topic.name + "' is too long";
      return false;
    }
    out.topics.push_back(std::move(topic));
  }
  for (const std::string& name : required) {
    // An alias satisfies the requirement as well, since the index holds both.
    if (!index.count(name)) {
      error = "the program's topic '" + name + "' has no text";
      return false;
    }
  }
  // Everything is found from the contents.
  std::vector<bool> seen(order.size(), false);
  std::vector<int> todo{0};
  seen[0] = true;
  while (!todo.empty()) {
    int t = todo.back();
    todo.pop_back();
    for (int next : links[t]) {
      if (!seen[next]) {
        seen[next] = true;
        todo.push_back(next);
      }
    }
  }
  for (size_t i = 0; i < order.size(); ++i) {
    if (!seen[i]) {
      error = Where(order[i]->file, order[i]->line) + "topic '" + order[i]->name +
              "' cannot be reached from the contents";
      return false;
    }
  }
  return true;
}

// Encodes the title and then the lines, each behind a two-byte length, low byte first. The title's
// length includes its closing zero: " Pack" has 5 characters and is stored with length 6. Lines
// have no zero, and an empty one is just the length 0. A record too long for its length field
// makes the whole exceed 65535, which HelpCompile refuses.
std::string HelpRecords(const HelpCompiledTopic& topic) {
  std::string out;
  auto record = [&out](std::string_view bytes, bool nul) {
    size_t n = bytes.size() + (nul ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>((n >> 8) & 0xFF));
    out.append(bytes);
    if (nul) out.push_back('\0');
  };
  record(topic.title, true);
  for (const std::string& line : topic.lines) record(line, false);
  return out;
}
