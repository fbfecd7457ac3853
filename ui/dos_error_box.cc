/*
 * Shows a DOS error in a message box, with the shortened file name if there is one.
 */
#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "ui/msgbox.h"

namespace {

constexpr size_t kShownNameMax = 73;

}  // namespace

uint16_t DosErrorBox(int code, const char* fileName) {
  char name[kShownNameMax + 1] = "";
  const char* format = "%s";
  if (fileName) {
    ShortenName(name, fileName, kShownNameMax);
    format = "%s\n'%s'";
  }
  const DosErrorRecord* info = DosErrorInfo(code);
  uint16_t style = static_cast<uint16_t>(info->buttons | MSG_STACKSAVE);
  // A record with code 0 supplies no text here, so only the file name is shown.
  if (info->code) return MessageBoxF(style, 0, "System Error", format, info->text, name);
  return MessageBoxF(style, 0, "System Error", "File '%s'", name);
}
