#include "tex/problem_message.h"

#include <cstring>

#include "core/shorten_path.h"
#include "storage/encoding.h"

namespace {

// The file name in a message at most, and the whole message.
constexpr size_t kMessageFileMax = 20;
constexpr size_t kMessageMax = 79;

// Log text in the code page the screen shows, where it converts.
void AppendShown(std::string& out, const char* text, size_t length) {
  for (size_t i = 0; i < length;) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    int k = 1;
    if (c >= 0x80) {
      k = DecodeCp437Char(reinterpret_cast<const uint8_t*>(text) + i, length - i, &c);
      if (k <= 0) k = 1, c = static_cast<uint8_t>(text[i]);
    }
    out += c < 0x20 ? ' ' : static_cast<char>(c);
    i += static_cast<size_t>(k);
  }
}

}  // namespace

std::string ProblemMessage(const std::string& file, const uint32_t* line, const std::string& text) {
  std::string shownText;
  AppendShown(shownText, text.data(), text.size());
  std::string number;
  if (line) number = "(" + std::to_string(*line) + ")";
  size_t fixed = number.size() + 1 + shownText.size();
  if (!file.empty() && fixed < kMessageMax) {
    size_t room = kMessageMax - fixed;
    if (room > kMessageFileMax) room = kMessageFileMax;
    // A name shorter than this says too little to be worth the room.
    if (room >= 8) {
      char shown[kMessageFileMax + 1];
      ShortenName(shown, file.c_str(), room);
      std::string name;
      AppendShown(name, shown, std::strlen(shown));
      return name + number + ":" + shownText;
    }
  }
  std::string message = number.empty() ? shownText : number + ":" + shownText;
  if (message.size() > kMessageMax) message = message.substr(0, kMessageMax - 3) + "...";
  return message;
}
