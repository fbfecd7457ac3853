/*
 * Runs the editor on argv pointers into the by-value words, which stay alive for the call, and
 * returns its code with the caught output.
 */
#include "tests/support/run_editor.h"

#include <gtest/gtest.h>

#include "app/startup.h"

EditorResult RunEditorWords(std::vector<std::string> words, ConsoleBackend* backend) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  testing::internal::CaptureStdout();
  int code = EditorRun(static_cast<int>(argv.size()), argv.data(), backend);
  return {code, testing::internal::GetCapturedStdout()};
}
