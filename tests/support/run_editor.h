// Runs the whole editor in the test's process on a console back end, with
// its standard output (start-up messages) caught instead of printed.
#pragma once

#include <string>
#include <vector>

#include "core/console/console.h"

struct EditorResult {
  int code;            // what the editor's main would return
  std::string output;  // what it printed
};

// words are the command line, program name first.
EditorResult RunEditorWords(std::vector<std::string> words, ConsoleBackend* backend);
