// INTERIM, until the editor's view, status line and key map land: the
// names of the keys the menu tree uses, and an editor that takes every
// key and draws nothing, so that the menus and the shell can be built and
// tested. The editor's files replace this one (a second definition of any
// of these will not link).
#include <cstdio>
#include <cstring>

#include "editor/editor_event.h"
#include "editor/key_map.h"
#include "editor/status_line.h"
#include "editor/view.h"

int EditorEvent(ConsoleEvent* event) {
  return event->key != 0;
}
void UpdateScreen() {}
void ShowStatus(bool) {}

void KeyName(KeyCode key, char* destination) {
  int scan = key >> 8, ch = key & 0xFF;
  const char* fixed = nullptr;
  switch (key) {
    case 0x0000:
      fixed = "Break";
      break;
    case 0x0E7F:
      fixed = "ctrl+Backsp";
      break;
    case 0x4A2D:
      fixed = "num-";
      break;
    case 0x4E2B:
      fixed = "num+";
      break;
    case 0x5200:
      fixed = "shift+Ins";
      break;
    case 0x1000:
      fixed = "alt+q";
      break;
    case 0x1E00:
      fixed = "alt+a";
      break;
    default:
      break;
  }
  if (fixed) {
    std::snprintf(destination, kKeyNameSize, "%s", fixed);
  } else if (ch >= 1 && ch <= 26) {
    std::snprintf(destination, kKeyNameSize, "ctrl+%c", 'a' + ch - 1);
  } else if (ch == 0 && scan >= 0x3B && scan <= 0x44) {
    std::snprintf(destination, kKeyNameSize, "f%d", scan - 0x3A);
  } else if (ch == 0 && scan >= 0x54 && scan <= 0x71) {
    static const char* const kPrefix[] = {"shift+", "ctrl+", "alt+"};
    int n = scan - 0x54;
    std::snprintf(destination, kKeyNameSize, "%sf%d", kPrefix[n / 10], n % 10 + 1);
  } else if (ch == 0 && scan >= 0x78 && scan <= 0x81) {
    std::snprintf(destination, kKeyNameSize, "alt+%d", (scan - 0x77) % 10);
  } else if (ch >= 32) {
    std::snprintf(destination, kKeyNameSize, "%c", ch);
  } else {
    std::snprintf(destination, kKeyNameSize, "<unknown key>");
  }
}
