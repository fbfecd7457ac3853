/*
 * Shows what is known of one slot's file, reading attributes, size and time from the disk at each
 * opening. The texts are drawn straight into the window; the dialog itself has only OK and Help.
 * SetMarks has to run before DrawTexts, since it writes the marks into the static rows that are
 * then drawn.
 */
#include <cstdio>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/info_boxes.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/items.h"
#include "ui/text_at.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

constexpr int kNameColumn = 17;
constexpr int kNameWidth = 40;
constexpr uint8_t kTick = 0xFB;

// The static texts; the four marks are written into them before each
// opening.
char attributeRow[] = "Attributes:   [?] Read Only     [?] System";
char secondRow[] = "[?] Hidden        [?] Archive";
TextItem lastUpdate{nullptr, nullptr, "Last Update:", 4, 11, 0, 0};
TextItem sizeText{&lastUpdate, nullptr, "Size:", 11, 10, 0, 0};
TextItem secondText{&sizeText, nullptr, secondRow, 19, 8, 0, 0};
TextItem attributeText{&secondText, nullptr, attributeRow, 5, 7, 0, 0};
TextItem virtualText{&attributeText, nullptr, "Virtual File:", 3, 5, 0, 0};
TextItem nameText{&virtualText, nullptr, "File Name:", 6, 2, 0, 0};

Gadget helpButton{nullptr, nullptr, 50, 14, 0, 0, G_HELP, 0, nullptr, 0};
Gadget okButton{&helpButton, nullptr, 2, 14, 0, 0, G_OK, GA_FOCUS, nullptr, 0};

// The mark's character: the tick, a blank, or '?' without a file.
void SetMarks(int attributes, bool known) {
  auto mark = [&](int bit) -> char {
    if (!known) return '?';
    return static_cast<char>((attributes & bit) ? kTick : ' ');
  };
  // The indexes are the places of the question marks in the two rows, 15 and 33 here, 1 and 19
  // below; they must move with any change to the wording.
  attributeRow[15] = mark(DOS_ATTR_READONLY);
  attributeRow[33] = mark(DOS_ATTR_SYSTEM);
  secondRow[1] = mark(DOS_ATTR_HIDDEN);
  secondRow[19] = mark(DOS_ATTR_ARCHIVE);
}

}  // namespace

// A slot without a path is allowed: no file is touched, and the marks, name, size and date show
// question marks.
void FileInfoBox(int slot) {
  const char* path = VarGetString(kVarSlotPath + slot);
  const char* image = VarGetString(kVarSlotVirtualFile + slot);
  int attributes = *path ? DosGetAttributes(path) : 0;
  // A negative result is shown as no attributes; used as a mask, -1 would tick all four boxes.
  SetMarks(attributes < 0 ? 0 : attributes, *path != '\0');

  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 60;
  window.height = 18;
  window.title = "File/Buffer Info";
  if (!WindowOpen(&window, HELP_FILEINFO)) return;
  int x = window.placedX, y = window.placedY;
  DrawTexts(&nameText, x, y);
  // The fill comes first because the path and the virtual file's name are drawn over it.
  for (int row = 2; row <= 5; ++row) {
    DrawRepeat(0xFA, kNameWidth, Toolkit.windowTextColour, x + kNameColumn, y + row);
  }
  DrawTextAt(*path ? path : "???", x + kNameColumn, y + 2, kNameWidth);
  DrawTextAt(*image ? image : "<no virtual file>", x + kNameColumn, y + 5, kNameWidth);

  // These stay as they are when the slot has no path or the file can't be opened.
  char size[32] = "???", stamp[32] = "???";
  int handle = *path ? DosOpen(path, DOS_READ) : -1;
  if (handle >= 0) {
    // The size is the offset DosSeek reports at the end of the file.
    std::snprintf(size, sizeof size, "%ld Bytes",
                  static_cast<long>(DosSeek(handle, 0, DOS_SEEK_END)));
    FormatDosDateTime(DosGetFileTime(handle), stamp);
    DosClose(handle);
  }
  DrawTextAt(size, x + kNameColumn, y + 10, 30);
  DrawTextAt(stamp, x + kNameColumn, y + 11, 30);

  while (DialogRun(&okButton, x, y, nullptr) == &helpButton) ShowHelp(-1);
  WindowClose(&window);
}
