#include "shell/edit_commands.h"

#include "core/console/key_codes.h"
#include "editor/clipboard.h"
#include "editor/command.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/pack_command.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "ui/menu.h"

namespace {

// An editor command chosen in the menus gets the item's hot key, as if it
// had been typed; like a typed command it refreshes the status text when
// it did something.
int RunEditorItem(CommandHandler command) {
  MenuItem* item = MenuChosenItem();
  if (command(item ? item->hotKey : 0, 1)) RedrawStatus = 1;
  return 1;
}

}  // namespace

int CutItem(int) {
  return RunEditorItem(Cut);
}

int CopyItem(int) {
  return RunEditorItem(Copy);
}

int PasteItem(int id) {
  // Ins alone (the designed key) toggles; Ctrl+V of the Common keys pastes.
  bool shifted = EventCurrent()->shift & SHIFT_ANY_SHIFT;
  bool ins = EventCurrent()->key == KEY_INS;
  if ((id & MENU_BY_HOTKEY) && ins && !shifted) return RunEditorItem(ToggleOverwrite);
  return RunEditorItem(Paste);
}

int GotoMarkItem(int) {
  return RunEditorItem(GotoMark);
}

int SetMarkItem(int) {
  return RunEditorItem(SetMark);
}

int UndoItem(int) {
  return RunEditorItem(UndoCommand);
}

int RedoItem(int) {
  return RunEditorItem(RedoCommand);
}

int PackItem(int) {
  PackArena();
  return 1;
}
