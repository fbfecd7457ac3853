// Reading a TeX log: the errors ("!" lines, or "file:line: " lines of a
// run with -file-line-error), box warnings and LaTeX, package and class
// warnings it reports, each with the source line TeX names and the file
// TeX was reading then.
//
// The log is held whole in one heap block: a line feed, the log's bytes,
// then the end marker 0xFF. The leading line feed makes the first line
// look like every other one. The file stack follows the parentheses TeX
// writes around the names of the files it reads: "(" and an existing file
// name pushes it, ")" pops it unless it closes a "(" that named no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum : uint16_t {
  TEX_WEIGHT_BOX = 10000,      // Overfull and Underfull box warnings
  TEX_WEIGHT_WARNING = 15000,  // LaTeX, package and class warnings
  TEX_WEIGHT_ERROR = 20000,    // TeX and LaTeX errors ("!" lines)
};

struct TexLogOptions {
  bool trackLines = true;   // take line numbers from the log
  bool trackFiles = true;   // follow the file stack
  uint16_t errorLevel = 0;  // an entry is reported when its weight exceeds it
  // Names in the log that do not start with '/' are taken relative to this
  // directory (the directory of the TeX run); "" is the current directory.
  const char* runDirectory = "";
};

// Text pointers point into the log copy and stay valid until it is freed
// (file until the next call of Next).
struct TexLogEntry {
  uint16_t weight = 0;
  bool hasLine = false;
  uint32_t texLine = 0;        // as TeX counts, from 1
  const char* text = nullptr;  // from the '!' or the warning's first letter
  // To the end of that log line; a warning's text goes on over the lines
  // that continue it (EntryText joins them).
  size_t textLength = 0;
  // The error was written "file:line: text" (-file-line-error): text is
  // what follows the prefix, file and line are the prefix's.
  bool lineErrorForm = false;
  const char* file = nullptr;  // top of the file stack, null when empty
  uint32_t logLine = 0;        // the log line of text, from 0
  // An error's context line "l.NN <read>" and the line after it: the text
  // TeX had read when it stopped, and what follows on the source line.
  // readElided: TeX cut the start of the text read and wrote "..." there;
  // restElided: the same at the end of the rest.
  bool hasContext = false;
  const char* read = nullptr;
  size_t readLength = 0;
  bool readElided = false;
  const char* rest = nullptr;
  size_t restLength = 0;
  bool restElided = false;
};

// The entry's text as one line: an error of either form as "! text", a
// warning's continuation lines joined to its first.
std::string EntryText(const TexLogEntry& entry);

class TexLog {
 public:
  TexLog() = default;
  TexLog(const TexLog&) = delete;
  TexLog& operator=(const TexLog&) = delete;
  ~TexLog() { Free(); }

  // Reads the file whole; false when it cannot be opened or read
  // (LastDosError tells why) or when no memory is left for it.
  bool Load(const char* path);
  // The same from bytes in memory.
  bool LoadBytes(const char* data, size_t size);
  bool Loaded() const { return copy_ != nullptr; }
  // The log's bytes (after the leading line feed).
  std::string_view Bytes() const {
    return copy_ ? std::string_view(copy_ + 1, size_ - 1) : std::string_view();
  }
  // Frees the copy and the file stack.
  void Free();

  // The next entry from the reading position on whose weight exceeds the
  // error level; the position then stands one byte further, so the next
  // call continues after it. False at the end of the log.
  bool Next(const TexLogOptions& options, TexLogEntry* entry);

  // The file on top of the stack, null when it is empty.
  const char* TopFile() const;

 private:
  // Whether the log line starting at p (after a line feed) opens an entry;
  // fills entry when it does. Marks where its parentheses stop counting.
  bool Examine(size_t p, const TexLogOptions& options, TexLogEntry* entry);
  // The entry's weight and text (the log line from start); returns the
  // position of the line's end.
  size_t StartEntry(size_t start, uint16_t weight, TexLogEntry* entry) const;
  void ExamineError(size_t start, bool trackLines, TexLogEntry* entry);
  void ExamineBoxWarning(size_t start, bool trackLines, TexLogEntry* entry);
  // A LaTeX, package or class warning at start: the length of its
  // "... Warning: " and the mark its continuation lines start with.
  size_t WarningPrefix(size_t start, std::string* continuation) const;
  void ExamineWarning(size_t start, const std::string& continuation, bool trackLines,
                      TexLogEntry* entry);
  // "name:NN: " at start naming an existing file: the position after it.
  size_t LineErrorPrefix(size_t start, const TexLogOptions& options, uint32_t* line);
  // The error's context line "l.NN": its position, or size_ when the next
  // error (other than an emergency stop) or the end comes first.
  size_t FindContextLine(size_t end) const;
  void ReadContext(size_t line, bool trackLines, TexLogEntry* entry);
  // "(" at p: reads the name after it and pushes it when it names a file;
  // returns the position of the name's last byte.
  size_t OpenParenthesis(size_t p, const TexLogOptions& options);
  void CloseParenthesis();
  size_t LineEnd(size_t p) const;
  bool StartsWith(size_t p, const char* text) const;
  void Advance(size_t to);

  char* copy_ = nullptr;  // '\n', the log, 0xFF
  size_t size_ = 0;       // bytes of copy_ before the end marker
  size_t position_ = 0;
  uint32_t lineFeeds_ = 0;  // line feeds of the log before position_
  void* fileStack_ = nullptr;
  uint32_t openCount_ = 0;  // "(" that named no file and is not closed yet
  // Parentheses before this position are text, not file events: the box
  // display after a box warning and the lines of an error's context.
  size_t quietEnd_ = 0;
  // The file of a "file:line: " prefix.
  std::string prefixFile_;
};
