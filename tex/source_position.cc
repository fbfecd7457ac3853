/*
 * Turns a log entry into a line and column of the source file. Use must come first: it loads the
 * file and records where its lines begin and end. Locate then has MatchContext find the byte where
 * TeX stopped, turns that offset into a number of characters and steps through them to get the
 * column. Where the file or the context gives no match, the position keeps the line alone.
 */
#include "tex/source_position.h"

#include <algorithm>
#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "tex/log_reader.h"

namespace {

// Larger source files are located as if every line were short.
constexpr int32_t kSourceMax = 64 << 20;

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
// Expects a character that IsHex accepts; capital letters would give wrong values.
int HexValue(char c) {
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

// The bytes TeX showed: "^^" forms of unprintable bytes decoded.
std::string TexShownBytes(const char* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '^' && i + 2 < length && text[i + 1] == '^') {
      // The two-digit form is tried first, since its digits would also pass as the one-character
      // form: "^^e9" gives 14 * 16 + 9 = 233.
      if (i + 3 < length && IsHex(text[i + 2]) && IsHex(text[i + 3])) {
        out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
        i += 3;
        continue;
      }
      unsigned char c = static_cast<unsigned char>(text[i + 2]);
      if (c < 128) {
        // TeX shifts the code by 64 either way: "^^I" is 73 - 64 = 9, a tab, and "^^?" is 63 + 64
        // = 127.
        out += static_cast<char>(c < 64 ? c + 64 : c - 64);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

bool SourceLines::Use(const char* path) {
  // A failure is remembered too: the same path returns false again without a new attempt. A file
  // that has changed on disk is read again only after Forget or after another path was used.
  if (path_ == path) return valid_;
  Forget();
  path_ = path;
  DosHandle file(DosOpen(path, DOS_READ));
  if (!file.valid()) return false;
  int32_t size = DosSeek(file.get(), 0, DOS_SEEK_END);
  if (size < 0 || size > kSourceMax || DosSeek(file.get(), 0, DOS_SEEK_SET) != 0) return false;
  bytes_.resize(static_cast<size_t>(size));
  size_t got = 0;
  while (got < bytes_.size()) {
    int32_t n =
        DosRead(file.get(), bytes_.data() + got, static_cast<uint32_t>(bytes_.size() - got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes_.resize(got);

  TextClassifier classifier;
  classifier.Feed(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size());
  // In plain ASCII bytes and characters agree, so decoding is left out.
  utf8_ = (classifier.Format() & FORMAT_UTF8) && !classifier.Ascii();
  // Each character beyond code page 437 is one column in the buffer too.
  codes_ = utf8_ ? classifier.Codes() : TextCodes{};

  // The ranges leave out the line end. "ab\r\ncd\n" gives 0 to 2 and 4 to 6; the empty remainder
  // at 7 is no line, though an empty file still gets one.
  size_t start = 0;
  while (start <= bytes_.size()) {
    const void* lf = std::memchr(bytes_.data() + start, '\n', bytes_.size() - start);
    size_t next =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes_.data()) : bytes_.size();
    size_t end = next > start && bytes_[next - 1] == '\r' ? next - 1 : next;
    if (!lf && start == bytes_.size() && !starts_.empty()) break;  // the file's last line end
    starts_.push_back(start);
    ends_.push_back(end);
    if (!lf) break;
    start = next + 1;
  }
  valid_ = true;
  return true;
}

void SourceLines::Forget() {
  path_.clear();
  valid_ = false;
  utf8_ = false;
  codes_ = TextCodes{};
  bytes_.clear();
  starts_.clear();
  ends_.clear();
}

// A byte that does not decode counts as one character. Locate steps by the same rule, because it
// uses up this count.
uint32_t SourceLines::Characters(size_t from, size_t to) const {
  if (!utf8_) return static_cast<uint32_t>(to - from);
  uint32_t chars = 0;
  for (size_t i = from; i < to;) {
    uint8_t c;
    int k =
        DecodeCp437Char(reinterpret_cast<const uint8_t*>(bytes_.data()) + i, to - i, &c, &codes_);
    i += k <= 0 ? 1 : static_cast<size_t>(k);
    ++chars;
  }
  return chars;
}

// Returns the byte offset, from the line's start, just after the text TeX had read, or -1. The
// index must be that of a recorded line.
long SourceLines::MatchContext(uint32_t index, const TexLogEntry& entry) const {
  // TeX drops the blanks that end an input line.
  size_t start = starts_[index], end = ends_[index];
  while (end > start && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\t')) --end;
  std::string_view line(bytes_.data() + start, end - start);
  std::string read = TexShownBytes(entry.read, entry.readLength);
  std::string rest = TexShownBytes(entry.rest, entry.restLength);
  auto restFits = [&](size_t at) {
    std::string_view after = line.substr(at);
    if (entry.restElided) return after.substr(0, rest.size()) == rest;
    return after == rest;
  };
  if (!entry.readElided) {
    if (line.substr(0, read.size()) == read) return static_cast<long>(read.size());
    return -1;
  }
  // The start was cut: the text read ends somewhere after the line's start.
  long first = -1;
  // The search begins at 1 because something was cut before the text. In "a \x b \x c" with "\x"
  // read and " c" as the rest, the first match ends at 4 and does not fit, the second ends at 9
  // and does. If none fits, the first match is used.
  for (size_t at = line.find(read, 1); at != std::string_view::npos; at = line.find(read, at + 1)) {
    size_t after = at + read.size();
    if (restFits(after)) return static_cast<long>(after);
    if (first < 0) first = static_cast<long>(after);
  }
  return first;
}

SourcePosition SourceLines::Locate(const TexLogEntry& entry) const {
  SourcePosition position;
  // TeX counts lines from 1; an entry without a line has 0 and goes to the first line.
  uint32_t index = entry.texLine > 0 ? entry.texLine - 1 : 0;
  // A line of the file is a line of the buffer.
  position.line = index;
  if (!valid_ || index >= starts_.size()) return position;
  if (!entry.hasContext) return position;
  long offset = MatchContext(index, entry);
  if (offset < 0) return position;

  // The character the cursor goes to, then its column.
  size_t start = starts_[index];
  uint32_t chars = Characters(start, start + static_cast<size_t>(offset));
  uint32_t column = 0, seen = 0;
  // No test against the line's end is needed, as chars was counted from bytes of this same line.
  for (size_t i = start; seen < chars;) {
    uint8_t c = static_cast<uint8_t>(bytes_[i]);
    int k = 1;
    if (utf8_) {
      k = DecodeCp437Char(reinterpret_cast<const uint8_t*>(bytes_.data()) + i, ends_[index] - i,
                          &c, &codes_);
      if (k <= 0) k = 1;
    }
    // A tab moves to the next multiple of kTabStop: if that were 8, a tab at column 3 would lead
    // to 8 and one at column 8 to 16.
    column = c == '\t' ? (column / kTabStop + 1) * kTabStop : column + 1;
    i += static_cast<size_t>(k);
    ++seen;
  }
  position.column = column;
  return position;
}
