// Reading a TeX log: the errors ("!" lines) and box warnings it reports,
// each with the source line TeX names and the file TeX was reading then.
//
// The log is held whole in one heap block: a line feed, the log's bytes,
// then the end marker 0xFF. The leading line feed makes the first line
// look like every other one. The file stack follows the parentheses TeX
// writes around the names of the files it reads: "(" and an existing file
// name pushes it, ")" pops it unless it closes a "(" that named no file.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint16_t {
  TEX_WEIGHT_BOX = 10000,    // Overfull and Underfull box warnings
  TEX_WEIGHT_ERROR = 20000,  // TeX and LaTeX errors ("!" lines)
};

struct TexLogOptions {
  bool trackLines = true;   // take line numbers from the log
  bool trackFiles = true;   // follow the file stack
  uint16_t errorLevel = 0;  // an entry is reported when its weight exceeds it
  // Names in the log that do not start with '/' are taken relative to this
  // directory (the directory of the TeX run); "" is the current directory.
  const char* runDirectory = "";
};

// Text pointers point into the log copy and stay valid until it is freed.
struct TexLogEntry {
  uint16_t weight = 0;
  bool hasLine = false;
  uint32_t texLine = 0;        // as TeX counts, from 1
  const char* text = nullptr;  // from the '!' or the warning's first letter
  size_t textLength = 0;       // to the end of that log line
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
};
