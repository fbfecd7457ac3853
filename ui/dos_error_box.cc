#include <cstring>

#include "core/dos/dos.h"
#include "ui/msgbox.h"

namespace {

constexpr size_t kShownNameMax = 73;

// The first three characters, "..." and the end: exactly max characters.
// (The file commands' ShortenPath makes the same cut.)
void CutName(char* dest, const char* path, size_t max) {
  size_t length = std::strlen(path);
  if (length <= max) {
    std::memcpy(dest, path, length + 1);
    return;
  }
  std::memcpy(dest, path, 3);
  std::memcpy(dest + 3, "...", 3);
  std::memcpy(dest + 6, path + length - (max - 6), max - 6 + 1);
}

}  // namespace

uint16_t DosErrorBox(int code, const char* fileName) {
  char name[kShownNameMax + 1] = "";
  const char* format = "%s";
  if (fileName) {
    CutName(name, fileName, kShownNameMax);
    format = "%s\n'%s'";
  }
  const DosErrorRecord* info = DosErrorInfo(code);
  uint16_t style = static_cast<uint16_t>(info->buttons | MSG_STACKSAVE);
  if (info->code) return MessageBoxF(style, 0, "DOS Error", format, info->text, name);
  return MessageBoxF(style, 0, "DOS Error", "File '%s'", name);
}
