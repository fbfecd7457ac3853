#include "tex/log_reader.h"

#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/heap.h"
#include "editor/full_path.h"

namespace {

constexpr char kEndMarker = static_cast<char>(0xFF);
// The longest file name taken from the log.
constexpr size_t kNameMax = 4096;
// TeX Live's default max_print_line: a log written with it cuts file names
// at this column, and the rest continues on the next line.
constexpr size_t kWrapColumn = 79;

const char* const kBoxWarnings[] = {"Underfull \\hbox", "Overfull \\hbox", "Underfull \\vbox",
                                    "Overfull \\vbox"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A name also ends at the next "(", so that the names read never overlap
// and the log is read in time linear in its size.
bool EndsName(char c) {
  return c == ' ' || c == '(' || c == ')' || c == '\r' || c == '\n' || c == kEndMarker || c == '\0';
}

// A decimal number; saturates instead of wrapping.
uint32_t ReadNumber(const char* p) {
  uint64_t value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  return static_cast<uint32_t>(value);
}

// The name as the editor names files: relative names from the directory of
// the TeX run, "." parts and doubled '/' dropped. Empty when it cannot be.
std::string ResolveName(const std::string& name, const char* runDirectory) {
  std::string path = name;
  if (name[0] != '/' && runDirectory[0]) {
    path = runDirectory;
    if (path.back() != '/') path += '/';
    path += name;
  }
  char full[kNameMax + 1];
  if (!MakeFullPath(path.c_str(), full, sizeof full)) return {};
  return full;
}

// Only ordinary files are files TeX read: a directory or a device never is.
bool IsOrdinaryFile(const std::string& path) {
  int attributes = DosGetAttributes(path.c_str());
  return attributes >= 0 && (attributes & DOS_ATTR_ARCHIVE);
}

}  // namespace

std::string EntryText(const TexLogEntry& entry) {
  std::string text;
  if (entry.lineErrorForm) text = "! ";
  const char* p = entry.text;
  const char* end = entry.text + entry.textLength;
  const char* lineStart = p;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf ? lf : end;
    const char* cut = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
    text.append(p, static_cast<size_t>(cut - p));
    if (!lf) break;
    size_t length = static_cast<size_t>(cut - lineStart);
    p = lf + 1;
    lineStart = p;
    // A line the log wrapped goes on directly; a continuation line's mark
    // and indent become one blank.
    if (length == kWrapColumn) continue;
    if (p < end && *p == '(') {
      const char* close =
          static_cast<const char*>(std::memchr(p, ')', static_cast<size_t>(end - p)));
      if (close) p = close + 1;
    }
    while (p < end && *p == ' ') ++p;
    text += ' ';
  }
  return text;
}

bool TexLog::Load(const char* path) {
  Free();
  DosHandle file(DosOpen(path, DOS_READ));
  if (!file.valid()) return false;
  int32_t size = DosSeek(file.get(), 0, DOS_SEEK_END);
  if (size < 0 || DosSeek(file.get(), 0, DOS_SEEK_SET) != 0) return false;
  char* copy = static_cast<char*>(MemAlloc(static_cast<size_t>(size) + 2));
  if (!copy) {
    LastDosError = DOS_ERR_NO_MEMORY;
    return false;
  }
  uint32_t got = 0;
  while (got < static_cast<uint32_t>(size)) {
    int32_t n = DosRead(file.get(), copy + 1 + got, static_cast<uint32_t>(size) - got);
    if (n < 0) {
      MemFree(copy);
      return false;
    }
    if (n == 0) break;  // the file became shorter meanwhile
    got += static_cast<uint32_t>(n);
  }
  copy[0] = '\n';
  copy[1 + got] = kEndMarker;
  copy_ = copy;
  size_ = 1 + got;
  return true;
}

bool TexLog::LoadBytes(const char* data, size_t size) {
  Free();
  char* copy = static_cast<char*>(MemAlloc(size + 2));
  if (!copy) return false;
  copy[0] = '\n';
  if (size) std::memcpy(copy + 1, data, size);
  copy[1 + size] = kEndMarker;
  copy_ = copy;
  size_ = 1 + size;
  return true;
}

void TexLog::Free() {
  MemFree(copy_);
  copy_ = nullptr;
  size_ = position_ = quietEnd_ = 0;
  lineFeeds_ = openCount_ = 0;
  ChainFreeAll(fileStack_);
  fileStack_ = nullptr;
}

const char* TexLog::TopFile() const {
  return static_cast<const char*>(fileStack_);
}

size_t TexLog::LineEnd(size_t p) const {
  const void* lf = std::memchr(copy_ + p, '\n', size_ - p);
  return lf ? static_cast<size_t>(static_cast<const char*>(lf) - copy_) : size_;
}

bool TexLog::StartsWith(size_t p, const char* text) const {
  size_t n = std::strlen(text);
  return p + n <= size_ && std::memcmp(copy_ + p, text, n) == 0;
}

void TexLog::Advance(size_t to) {
  for (size_t p = position_; p < to; ++p) {
    if (copy_[p] == '\n' && p > 0) ++lineFeeds_;
  }
  position_ = to;
}

bool TexLog::Next(const TexLogOptions& options, TexLogEntry* entry) {
  if (!copy_) return false;
  size_t p = position_;
  while (p < size_) {
    char c = copy_[p];
    if (c == '\n') {
      TexLogEntry found;
      if (Examine(p, options, &found) && found.weight > options.errorLevel) {
        found.logLine = p == 0 ? 0 : lineFeeds_ + 1;
        if (options.trackFiles) found.file = found.lineErrorForm ? prefixFile_.c_str() : TopFile();
        *entry = found;
        position_ = p;
        Advance(p + 1);
        return true;
      }
      if (p > 0) ++lineFeeds_;
      ++p;
    } else if (options.trackFiles && p >= quietEnd_ && (c == '(' || c == ')')) {
      size_t end = p + 1;
      if (c == '(') {
        end = OpenParenthesis(p, options);
        for (size_t q = p + 1; q < end; ++q) {
          if (copy_[q] == '\n') ++lineFeeds_;
        }
      } else {
        CloseParenthesis();
      }
      p = end;
    } else {
      // Nothing but line feeds and parentheses matters: skip to the next.
      const char* from = copy_ + p + 1;
      const char* stop = copy_ + size_;
      while (from < stop && *from != '\n' && *from != '(' && *from != ')') ++from;
      p = static_cast<size_t>(from - copy_);
    }
  }
  position_ = size_;
  return false;
}

bool TexLog::Examine(size_t p, const TexLogOptions& options, TexLogEntry* entry) {
  size_t start = p + 1;
  if (start >= size_) return false;
  if (copy_[start] == '!') {
    ExamineError(start, options.trackLines, entry);
    return true;
  }
  for (const char* warning : kBoxWarnings) {
    if (StartsWith(start, warning)) {
      ExamineBoxWarning(start, options.trackLines, entry);
      return true;
    }
  }
  std::string continuation;
  if (WarningPrefix(start, &continuation)) {
    ExamineWarning(start, continuation, options.trackLines, entry);
    return true;
  }
  uint32_t line = 0;
  size_t after = LineErrorPrefix(start, options, &line);
  if (after) {
    size_t end = StartEntry(after, TEX_WEIGHT_ERROR, entry);
    quietEnd_ = end > quietEnd_ ? end : quietEnd_;
    entry->lineErrorForm = true;
    size_t context = FindContextLine(end);
    if (context < size_) ReadContext(context, options.trackLines, entry);
    // The prefix names the line; the context's column counts only when it
    // shows that same line.
    if (entry->hasLine && entry->texLine != line) entry->hasContext = false;
    entry->hasLine = options.trackLines;
    entry->texLine = line;
    return true;
  }
  return false;
}

size_t TexLog::StartEntry(size_t start, uint16_t weight, TexLogEntry* entry) const {
  size_t end = LineEnd(start);
  entry->weight = weight;
  entry->text = copy_ + start;
  entry->textLength = end - start;
  if (entry->textLength && entry->text[entry->textLength - 1] == '\r') --entry->textLength;
  return end;
}

size_t TexLog::FindContextLine(size_t end) const {
  size_t line = end;
  while (line < size_) {
    size_t next = line + 1;
    if (next >= size_) return size_;
    if (copy_[next] == '!' && !StartsWith(next, "! Emergency stop.")) return size_;
    if (StartsWith(next, "l.") && IsDigit(copy_[next + 2])) return next;
    line = LineEnd(next);
  }
  return size_;
}

void TexLog::ExamineError(size_t start, bool trackLines, TexLogEntry* entry) {
  size_t end = StartEntry(start, TEX_WEIGHT_ERROR, entry);
  quietEnd_ = end > quietEnd_ ? end : quietEnd_;
  // The context line "l.NN" comes before the next error, if at all; an
  // error that stopped TeX (a missing file) has it after the emergency stop.
  size_t line = FindContextLine(end);
  if (line < size_) ReadContext(line, trackLines, entry);
}

void TexLog::ReadContext(size_t line, bool trackLines, TexLogEntry* entry) {
  // TeX shows the source line in two parts: "l.NN " and what it had read,
  // then, indented by the length of the first, the rest of the line. Their
  // parentheses are the document's text, not file events.
  size_t lineEnd = LineEnd(line);
  size_t restStart = lineEnd + 1 < size_ ? lineEnd + 1 : size_;
  size_t restEnd = restStart < size_ ? LineEnd(restStart) : size_;
  if (line > quietEnd_) {
    // An emergency stop between: its lines are quiet up to the context.
    quietEnd_ = line;
  }
  quietEnd_ = restEnd > quietEnd_ ? restEnd : quietEnd_;
  if (!trackLines) return;

  entry->hasLine = true;
  entry->texLine = ReadNumber(copy_ + line + 2);
  size_t read = line + 2;
  while (IsDigit(copy_[read])) ++read;
  if (copy_[read] != ' ') return;
  ++read;
  size_t readEnd = lineEnd;
  if (readEnd > read && copy_[readEnd - 1] == '\r') --readEnd;
  entry->hasContext = true;
  if (StartsWith(read, "...") && read + 3 <= readEnd) {
    entry->readElided = true;
    read += 3;
  }
  entry->read = copy_ + read;
  entry->readLength = readEnd - read;

  size_t indent = readEnd - line;
  size_t rest = restStart + indent;
  if (restEnd > restStart && copy_[restEnd - 1] == '\r') --restEnd;
  if (rest > restEnd) rest = restEnd;
  entry->rest = copy_ + rest;
  entry->restLength = restEnd - rest;
  if (entry->restLength >= 3 && std::memcmp(copy_ + restEnd - 3, "...", 3) == 0) {
    entry->restElided = true;
    entry->restLength -= 3;
  }
}

void TexLog::ExamineBoxWarning(size_t start, bool trackLines, TexLogEntry* entry) {
  size_t end = StartEntry(start, TEX_WEIGHT_BOX, entry);

  // The box display follows up to the next empty line; a parenthesis
  // typeset in it is text.
  size_t blank = end;
  while (blank < size_ && !(copy_[blank] == '\n' && copy_[blank + 1] == '\n')) {
    blank = LineEnd(blank + 1);
  }
  quietEnd_ = blank > quietEnd_ ? blank : quietEnd_;
  if (!trackLines) return;

  // "... in paragraph at lines 40--42", "... detected at line 12"; the
  // badness and the amount come first and hold no "line".
  std::string_view line(entry->text, entry->textLength);
  for (size_t at = line.find("line"); at != std::string_view::npos;
       at = line.find("line", at + 4)) {
    size_t number = at + 4;
    if (number < line.size() && line[number] == 's') ++number;
    if (number < line.size() && line[number] == ' ' && number + 1 < line.size() &&
        IsDigit(line[number + 1])) {
      entry->hasLine = true;
      entry->texLine = ReadNumber(entry->text + number + 1);
      return;
    }
  }
}

size_t TexLog::WarningPrefix(size_t start, std::string* continuation) const {
  static const char kWarning[] = " Warning: ";
  constexpr size_t kWarningLength = sizeof kWarning - 1;
  if (StartsWith(start, "LaTeX Warning: ")) {
    *continuation = " ";  // LaTeX's own warnings go on indented by blanks
    return 15;
  }
  if (StartsWith(start, "LaTeX Font Warning: ")) {
    *continuation = "(Font)";
    return 20;
  }
  size_t word = 0;
  if (StartsWith(start, "Package ")) {
    word = start + 8;
  } else if (StartsWith(start, "Class ")) {
    word = start + 6;
  } else {
    return 0;
  }
  size_t end = LineEnd(start);
  size_t q = word;
  while (q < end && copy_[q] != ' ') ++q;
  if (q == word || !StartsWith(q, kWarning)) return 0;
  *continuation = "(" + std::string(copy_ + word, q - word) + ")";
  return q + kWarningLength - start;
}

void TexLog::ExamineWarning(size_t start, const std::string& continuation, bool trackLines,
                            TexLogEntry* entry) {
  size_t end = StartEntry(start, TEX_WEIGHT_WARNING, entry);
  // The lines that go on: those the log wrapped at 79 columns and those
  // the warning starts with its mark.
  for (;;) {
    size_t lineStart = end;
    while (lineStart > 0 && copy_[lineStart - 1] != '\n') --lineStart;
    size_t lineLength = end - lineStart;
    if (lineLength && copy_[end - 1] == '\r') --lineLength;
    size_t next = end + 1;
    if (next >= size_) break;
    bool wrapped = lineLength == kWrapColumn && copy_[next] != '\n' && copy_[next] != '\r';
    bool marked =
        continuation == " " ? StartsWith(next, "        ") : StartsWith(next, continuation.c_str());
    if (!wrapped && !marked) break;
    end = LineEnd(next);
  }
  entry->textLength = end - start;
  if (entry->textLength && entry->text[entry->textLength - 1] == '\r') --entry->textLength;
  quietEnd_ = end > quietEnd_ ? end : quietEnd_;
  if (!trackLines) return;
  std::string text = EntryText(*entry);
  static const char kOnLine[] = "on input line ";
  size_t at = text.rfind(kOnLine);
  if (at == std::string::npos) return;
  size_t number = at + sizeof kOnLine - 1;
  if (number < text.size() && IsDigit(text[number])) {
    entry->hasLine = true;
    entry->texLine = ReadNumber(text.c_str() + number);
  }
}

size_t TexLog::LineErrorPrefix(size_t start, const TexLogOptions& options, uint32_t* line) {
  // "name:NN: text" with a name that is a file: the first ":NN: " of the
  // line whose name exists.
  size_t end = LineEnd(start);
  if (end - start > kNameMax) end = start + kNameMax;
  for (size_t colon = start + 1; colon < end; ++colon) {
    const void* found = std::memchr(copy_ + colon, ':', end - colon);
    if (!found) return 0;
    colon = static_cast<size_t>(static_cast<const char*>(found) - copy_);
    size_t digits = colon + 1;
    while (digits < end && IsDigit(copy_[digits])) ++digits;
    if (digits == colon + 1 || digits + 1 >= end || copy_[digits] != ':' ||
        copy_[digits + 1] != ' ') {
      continue;
    }
    std::string path = ResolveName(std::string(copy_ + start, colon - start), options.runDirectory);
    if (path.empty() || !IsOrdinaryFile(path)) continue;
    *line = ReadNumber(copy_ + colon + 1);
    prefixFile_ = path;
    return digits + 2;
  }
  return 0;
}

size_t TexLog::OpenParenthesis(size_t p, const TexLogOptions& options) {
  // Later TeX Lives quote a name that holds blanks: ("./my chapter.tex".
  size_t from = p + 1;
  bool quoted = copy_[from] == '"';
  if (quoted) ++from;
  std::string name;
  size_t q = from;
  size_t lineStart = SIZE_MAX;  // found when a name reaches the line's end
  for (;;) {
    size_t partStart = q;
    if (quoted) {
      while (copy_[q] != '"' && copy_[q] != '\n' && copy_[q] != kEndMarker && q - from < kNameMax)
        ++q;
    } else {
      while (!EndsName(copy_[q]) && q - from < kNameMax) ++q;
    }
    name.append(copy_ + partStart, q - partStart);
    if (name.empty()) break;
    std::string path = ResolveName(name, options.runDirectory);
    if (!path.empty() && IsOrdinaryFile(path)) {
      void* pushed = ChainPush(fileStack_, path.c_str(), path.size() + 1);
      if (!pushed) break;
      fileStack_ = pushed;
      openCount_ = 0;
      return quoted && copy_[q] == '"' ? q + 1 : q;
    }
    // TeX Live 2022 writes a name with blanks as it stands ("(./my dir/a
    // b.tex"): a name that is no file may go on after the blank.
    if (!quoted && copy_[q] == ' ' && q - from < kNameMax) {
      name += ' ';
      ++q;
      continue;
    }
    // A log wrapped at 79 columns cuts a long name at the line's end: the
    // name may go on at the start of the next line.
    if (copy_[q] != '\n' || q + 1 >= size_) break;
    if (lineStart == SIZE_MAX) {
      lineStart = p;
      while (lineStart > 0 && copy_[lineStart - 1] != '\n') --lineStart;
    }
    if (q - lineStart < kWrapColumn) break;
    lineStart = q + 1;
    q = lineStart;
  }
  ++openCount_;
  return p + 1;
}

void TexLog::CloseParenthesis() {
  if (openCount_ > 0) {
    --openCount_;
  } else if (fileStack_) {
    fileStack_ = ChainPop(fileStack_);
  }
}
