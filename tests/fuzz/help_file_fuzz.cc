// The help database reader on arbitrary bytes: it must never read outside
// the file's image, and every line it accepts must be walkable by the
// viewer's line reader.
#include <cstdint>
#include <string>

#include "help/help_file.h"
#include "shell/help_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HelpDatabase db;
  if (db.Open(std::string(reinterpret_cast<const char*>(data), size)) != HelpError::OK) return 0;
  db.Find("DEFAULT");
  HelpTopicText topic;
  for (int i = 0; i < db.TopicCount() && i < 256; ++i) {
    if (db.Load(i, topic) != HelpError::OK) continue;
    for (std::string_view line : topic.lines) {
      for (int column = -1; column < 62; ++column) {
        int next = HelpNextButton(line, column);
        int target = HelpButtonAt(line, column);
        if (next >= 0 && next <= column) __builtin_trap();
        if (target >= db.TopicCount()) __builtin_trap();
      }
    }
  }
  return 0;
}
