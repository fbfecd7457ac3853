// A child program on two pipes: the editor writes its standard input and
// reads its standard output, line by line, with a time limit on every read,
// so that a program that hangs or dies never stops the editor.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class DosPipeChild {
 public:
  DosPipeChild() = default;
  ~DosPipeChild() { Stop(); }
  DosPipeChild(const DosPipeChild&) = delete;
  DosPipeChild& operator=(const DosPipeChild&) = delete;

  // Starts program (searched on PATH when it has no '/') with argv, its
  // standard error thrown away. False when the program cannot be run (the
  // child's exec failed: nothing was started).
  bool Start(const char* program, char* const argv[]);
  bool Running() const { return pid_ > 0; }
  // Writes all of text; false when the child is gone.
  bool Write(const std::string& text);
  // The next line without its end; false at end of file, after timeoutMs
  // milliseconds without a complete line, or for a line longer than
  // maxLength (the child is then taken for broken).
  bool ReadLine(std::string* line, int timeoutMs, size_t maxLength = 1 << 20);
  // Writes all of input, then ends the child's input, while reading what
  // it writes until it closes its output (no deadlock however much each
  // side sends). progress, when given, gets the bytes written so far now
  // and then. False when the child stops reading or writing for timeoutMs
  // or its output passes maxOutput.
  bool Exchange(const std::string& input, std::string* output, int timeoutMs,
                const std::function<void(size_t)>& progress = nullptr,
                size_t maxOutput = 64u << 20);
  // Closes both pipes and collects the child, killing it when it does not
  // end within a short time. Returns its exit status, or -1 when a signal
  // ended it (or it had to be killed) or nothing was running.
  int Stop();

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
};
