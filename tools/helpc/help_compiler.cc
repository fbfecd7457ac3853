// helpc: compiles the help sources into the help database.
//
//   helpc [--plain] OUTPUT SOURCE...
//
// The KEYS and MOUSE topics are written from the program's key map and
// menu tree; every topic the program names must have a text. --plain
// compiles the sources alone (small databases for tests and fuzzing). Errors name
// the source file and line; the output is replaced only when all is well.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help/topics.h"
#include "tools/helpc/help_generated.h"
#include "tools/helpc/help_source.h"
#include "tools/helpc/help_writer.h"

namespace {

bool ReadAll(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "helpc: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = argc > 1 && std::string(argv[1]) == "--plain";
  if (plain) {
    --argc;
    ++argv;
  }
  if (argc < 3) return Fail("usage: helpc [--plain] OUTPUT SOURCE...");
  std::vector<HelpSourceTopic> topics;
  std::string error;
  for (int i = 2; i < argc; ++i) {
    std::string text;
    if (!ReadAll(argv[i], text)) return Fail(std::string("cannot read ") + argv[i]);
    if (!HelpParseSource(text, argv[i], topics, error)) return Fail(error);
  }
  std::vector<std::string> required;
  if (!plain) {
    if (!HelpParseSource(HelpKeysSource(), "<key map>", topics, error) ||
        !HelpParseSource(HelpMouseSource(), "<menu tree>", topics, error))
      return Fail(error);
    for (int t = 0; t < kHelpTopicCount; ++t) required.emplace_back(HelpTopicName(t));
  }
  HelpCompiled compiled;
  if (!HelpCompile(topics, required, compiled, error)) return Fail(error);
  std::string image;
  if (!HelpWriteDatabase(compiled, image, error)) return Fail(error);

  std::string temporary = std::string(argv[1]) + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (!out) return Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), argv[1]) != 0)
    return Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
