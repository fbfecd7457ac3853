/*
 * Turns the text of a BibTeX database into a list of keys with short display fields.
 * ReadBibEntries searches for '@', bounds the entry with NextEntryLine, cuts out the body between
 * its brackets and checks the key. An EntryReader then walks the name = value pairs of the body
 * and writes the wanted ones, trimmed by Shown, into the BibEntry. Broken input raises no error:
 * an unclosed value ends the fields of its entry, and the search resumes behind that entry.
 */
#include "writing/bib_entries.h"

#include <cctype>

#include "latex/tex_text.h"

namespace {

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the entry that starts at pos may end at the latest: before the next
// line whose first non-blank character is '@'.
size_t NextEntryLine(std::string_view text, size_t pos) {
  for (size_t nl = text.find('\n', pos); nl != std::string_view::npos;
       nl = text.find('\n', nl + 1)) {
    size_t p = nl + 1;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p < text.size() && text[p] == '@') return nl;
  }
  return text.size();
}

// The value as shown beside a key: no braces, blanks squeezed, at most
// kBibFieldShown bytes and never part of a UTF-8 character.
std::string Shown(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '{' || c == '}') continue;
    if (Space(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
    // Stops at kBibFieldShown + 1 bytes: the extra byte tells a value that must be cut from one
    // that just fits.
    if (out.size() > kBibFieldShown) break;
  }
  if (out.size() > kBibFieldShown) {
    // out[cut] is the first byte dropped. If it continues a UTF-8 character, the cut moves back to
    // the lead byte, which goes too: a two-byte character at 79 and 80 leaves 79 bytes.
    size_t cut = kBibFieldShown;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

class EntryReader {
 public:
  EntryReader(std::string_view body, BibEntry* entry) : text_(body), entry_(entry) {}
  // The fields after the key's comma, until the entry's end.
  void Fields(size_t pos);

 private:
  // A value at pos: {..}, "..", a number or a string name, joined by '#'.
  size_t Value(size_t pos, std::string* out);

  std::string_view text_;
  BibEntry* entry_;
};

// Appends the parts to *out and returns the position behind the value. String names are kept as
// written, not looked up: jan # " 1999" gives "jan 1999". A group or quote that never closes adds
// nothing and returns the end of the text, which also stops Fields.
size_t EntryReader::Value(size_t pos, std::string* out) {
  for (;;) {
    pos = SkipBlanks(text_, pos);
    if (pos >= text_.size()) return pos;
    char c = text_[pos];
    std::string part;
    if (c == '{') {
      size_t p = pos;
      if (!ReadGroup(text_, &p, &part, '{', '}', text_.size())) return text_.size();
      pos = p;
    } else if (c == '"') {
      size_t p = pos + 1;
      int depth = 0;
      // A quote inside braces does not end the value. A backslash takes the next character with it
      // and, as the last character, pushes p beyond the end, so the test below is >= and not ==.
      while (p < text_.size() && !(text_[p] == '"' && depth == 0)) {
        if (text_[p] == '{') ++depth;
        if (text_[p] == '}') --depth;
        if (text_[p] == '\\') ++p;
        ++p;
      }
      if (p >= text_.size()) return text_.size();
      part.assign(text_.substr(pos + 1, p - pos - 1));
      pos = p + 1;
    } else {
      size_t p = pos;
      while (p < text_.size() && !Space(text_[p]) && text_[p] != ',' && text_[p] != '#' &&
             text_[p] != '}' && text_[p] != ')')
        ++p;
      part.assign(text_.substr(pos, p - pos));
      pos = p;
    }
    // Collects more than is shown because Shown still drops braces and squeezes blanks. Once 320
    // bytes are there, later parts are parsed but not stored.
    if (out->size() < 4 * kBibFieldShown) out->append(part, 0, 4 * kBibFieldShown);
    pos = SkipBlanks(text_, pos);
    if (pos < text_.size() && text_[pos] == '#') {
      ++pos;
      continue;
    }
    return pos;
  }
}

void EntryReader::Fields(size_t pos) {
  while (pos < text_.size()) {
    pos = SkipBlanks(text_, pos);
    size_t nameStart = pos;
    while (pos < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos])) ||
                                  text_[pos] == '-' || text_[pos] == '_' || text_[pos] == '.'))
      ++pos;
    std::string name(text_.substr(nameStart, pos - nameStart));
    pos = SkipBlanks(text_, pos);
    if (name.empty() || pos >= text_.size() || text_[pos] != '=') return;
    std::string value;
    pos = Value(pos + 1, &value);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // An author replaces an editor found earlier, while an editor only fills an empty author; year
    // and date work the same way. The date 2019-05-01 is cut to 2019.
    if (name == "author" || (name == "editor" && entry_->author.empty()))
      entry_->author = Shown(value);
    else if (name == "year" || (name == "date" && entry_->year.empty()))
      entry_->year = Shown(value).substr(0, 4);
    else if (name == "title")
      entry_->title = Shown(value);
    pos = SkipBlanks(text_, pos);
    if (pos >= text_.size() || text_[pos] != ',') return;
    ++pos;
  }
}

}  // namespace

std::vector<BibEntry> ReadBibEntries(std::string_view text) {
  std::vector<BibEntry> entries;
  size_t pos = 0;
  while ((pos = text.find('@', pos)) != std::string_view::npos) {
    size_t p = pos + 1;
    size_t typeStart = p;
    while (p < text.size() && std::isalpha(static_cast<unsigned char>(text[p]))) ++p;
    std::string type(text.substr(typeStart, p - typeStart));
    for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    p = SkipBlanks(text, p);
    if (type.empty() || p >= text.size() || (text[p] != '{' && text[p] != '(')) {
      pos = p > pos ? p : pos + 1;
      continue;
    }
    char close = text[p] == '{' ? '}' : ')';
    size_t limit = NextEntryLine(text, p);
    size_t end = p;
    std::string_view body;
    if (ReadGroup(text.substr(0, limit), &end, nullptr, text[p], close, limit - p + 1))
      body = text.substr(p + 1, end - p - 2);
    else
      body = text.substr(p + 1, limit - p - 1), end = limit;
    pos = end;
    if (type == "string" || type == "preamble" || type == "comment") continue;
    size_t comma = body.find(',');
    std::string_view key = body.substr(0, comma);
    size_t a = 0, b = key.size();
    while (a < b && Space(key[a])) ++a;
    while (b > a && Space(key[b - 1])) --b;
    key = key.substr(a, b - a);
    // A blank, brace, quote or '=' here means that a field stands where the key should be, as in
    // @misc{title = {X}, ...}.
    if (key.empty() || key.find_first_of(" \t\n{}=\"") != std::string_view::npos) continue;
    BibEntry entry;
    entry.key.assign(key);
    if (comma != std::string_view::npos) EntryReader(body, &entry).Fields(comma + 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}
