#include "shell/dispatch.h"

#include "core/console/bios_keys.h"
#include "editor/clipboard.h"
#include "editor/editor_event.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/outside_commands.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "storage/memory/pack.h"
#include "storage/save_file.h"

// Stand-in until the menus and the command table exist. Alt+F4 (Exit)
// leaves, Shift+F4 (Save & Exit) saves and leaves when the save worked,
// and the hot keys of the Edit menu's items run their editor commands;
// every other event goes to the editor. The help topics of the last event
// are dropped first, so that a help key read after an unassigned key
// still explains it.
namespace {

constexpr KeyCode kShiftF4 = 0x5700;

struct HotKey {
  KeyCode key;
  CommandHandler command;
};

int PackCommand(KeyCode, int) {
  return PackArena();
}

const HotKey kEditHotKeys[] = {
    {KEY_PAD_MINUS, Cut},  {KEY_PAD_PLUS, Copy}, {KEY_CTRL_BACKSPACE, UndoCommand},
    {0x180F, RedoCommand}, {0x1312, GotoMark},   {0x1E00, SetMark},
    {0x1910, PackCommand},
};

CommandHandler HotKeyCommand(const ConsoleEvent& event) {
  if (event.key == KEY_INS) return (event.shift & SHIFT_ANY_SHIFT) ? Paste : ToggleOverwrite;
  for (const HotKey& hot : kEditHotKeys) {
    if (hot.key == event.key) return hot.command;
  }
  return nullptr;
}

}  // namespace

int Dispatch(ConsoleEvent* event) {
  if (event->key == KEY_ALT_F4) return 0;
  ClearHelpContext();
  if (event->key == kShiftF4) {
    if (SaveFile(SAVE_ALWAYS)) {
      if (SaveViewStateHook) SaveViewStateHook();
      return 0;
    }
    UpdateScreen();
    return 1;
  }
  if (CommandHandler command = HotKeyCommand(*event)) {
    RunEditorCommand(command, event->key, 1);
    UpdateScreen();
    return 1;
  }
  EditorEvent(event);
  return 1;
}
