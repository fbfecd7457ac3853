#include "editor/editor_event.h"

#include "editor/current_line.h"
#include "editor/key_map.h"
#include "editor/paste_text.h"
#include "editor/status_line_mouse.h"
#include "editor/text_mouse.h"
#include "editor/view.h"
#include "help/context.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/undo.h"
#include "ui/message_line.h"

namespace {

constexpr int kWheelLines = 3;

}  // namespace

int RunEditorCommand(CommandHandler command, KeyCode key, int count) {
  UndoBeginCommand(View.cursorColumn);
  int result = command(key, count);
  if (result) RedrawStatus = 1;
  // A command that recorded changes closes its group with the cursor line
  // stored, so that one Undo takes the whole command back. A command that
  // only edited the cursor line leaves it dirty, and a run of typing stays
  // one change of that line.
  if (Undos.pending == 0 && (BufferFlags & BUF_LINE_DIRTY)) StoreCurrentLine();
  UndoEndCommand();
  return result;
}

int EditorEvent(ConsoleEvent* event) {
  if (event->key == 0 && event->paste) {
    PasteText(event->paste, event->pasteLength);
    UpdateScreen();
    return 1;
  }
  if (event->key == 0 && event->wheel) {
    // Three lines a notch, when the pointer is over the text.
    if (event->mouseRow < 1 || event->mouseRow > View.textRows) return 1;
    ScrollText(kWheelLines * event->wheel);
    UpdateScreen();
    return 1;
  }
  if (event->key == 0) return TextRowsMouse(*event) || StatusLineMouse(*event);
  const KeyMapEntry* entry = KeyLookup(event->key);
  if (entry && entry->command) {
    RunEditorCommand(entry->command, event->key, 1);
  } else {
    char name[kKeyNameSize];
    KeyName(event->key, name);
    PushHelpContext(HELP_UNASSIGNED);
    if (DisplayEnable > 0) ShowMessage(MSG_KIND_ERROR, "%s is unassigned", name);
  }
  UpdateScreen();
  return 1;
}
