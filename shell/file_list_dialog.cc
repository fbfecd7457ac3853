#include "shell/file_list_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "filereq/name_text.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/info_boxes.h"
#include "shell/slot_order.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "storage/virtual_file.h"
#include "tex/master_document.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/msgbox.h"
#include "ui/window.h"

namespace {

constexpr int kShownPath = 41;
// Before the master document's name: a right-pointing triangle.
constexpr const char* kMasterMark = "\x10 ";

// The template keeps its state between openings; the entries are made
// anew whenever the list is rebuilt.
ListInfo listInfo{0, nullptr, L_MULTI, 0, 0, 0, 0, 0, 0};
TextItem closeLabel{nullptr, nullptr, "&Close", 1, 0, 0, 0};
TextItem sortLabel{nullptr, nullptr, "&Sort", 1, 0, 0, 0};
TextItem infoLabel{nullptr, nullptr, "&Info...", 1, 0, 0, 0};
TextItem moveLabel{nullptr, nullptr, "&Move", 1, 0, 0, 0};
TextItem masterLabel{nullptr, nullptr, "Mas&ter", 1, 0, 0, 0};
constexpr uint16_t kButton = G_BUTTON | G_ENDS;
Gadget masterButton{nullptr, &masterLabel, 35, 17, 10, 3, kButton, 0, nullptr, 0};
Gadget moveButton{&masterButton, &moveLabel, 25, 17, 8, 3, kButton, 0, nullptr, 0};
Gadget infoButton{&moveButton, &infoLabel, 12, 17, 11, 3, kButton, 0, nullptr, 0};
Gadget sortButton{&infoButton, &sortLabel, 2, 17, 8, 3, kButton, 0, nullptr, 0};
Gadget helpButton{&sortButton, nullptr, 33, 14, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 21, 14, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget closeButton{&cancelButton, &closeLabel, 10, 14, 9, 3, kButton, 0, nullptr, 0};
Gadget okButton{&closeButton, nullptr, 2, 14, 0, 0, G_OK, 0, nullptr, 0};
Gadget slotList{&okButton, nullptr, 2, 1, 48, 13, G_LIST, GA_FOCUS, &listInfo, 0};

void Enable(Gadget* g, bool enabled) {
  if (enabled)
    g->attributes &= ~GA_DISABLED;
  else
    g->attributes |= GA_DISABLED;
}

bool Changed() {
  return BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
}

// The entries of one opening of the dialog.
class SlotEntries {
 public:
  // One entry per slot up to the last one in use; selected is current.
  void Build(int selected, int moving) {
    int count = 0;
    for (int s = 0; s < kFileSlots; ++s) {
      if (SlotInUse(s)) count = s + 1;
    }
    texts_.assign(count, std::string());
    items_.assign(count, TextItem{});
    pointers_.assign(count + 1, nullptr);
    const char* master = VarGetString(kVarMasterFile);
    for (int s = 0; s < count; ++s) {
      // The master document is marked; its name gives way to the mark. A
      // slot with unsaved edits (the buffer's, or those its image keeps)
      // ends in a '*', as the status line marks them.
      bool marked = master[0] && std::strcmp(SlotPath(s), master) == 0;
      bool buffer = s == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE);
      bool unsaved = buffer ? Changed() : SlotInUse(s) && VirtualFileModified(s);
      size_t room = kShownPath - (marked ? 2 : 0) - (unsaved ? 2 : 0);
      char shown[kShownPath + 1];
      ShortenPath(shown, NameToScreen(SlotPath(s)).c_str(), room);
      texts_[s] = marked ? std::string(kMasterMark) + shown : std::string(shown);
      if (unsaved) texts_[s] += " *";
      items_[s].text = texts_[s].c_str();
      if (s == moving) items_[s].flags = I_HILITE;
      pointers_[s] = &items_[s];
    }
    listInfo.entries = pointers_.data();
    listInfo.current = static_cast<int16_t>(selected < count ? selected : 0);
    listInfo.flags |= L_RESETMARKS;
    Enable(&moveButton, count >= 2);
    Enable(&sortButton, count >= 2);
    Enable(&closeButton, count >= 1);
    Enable(&infoButton, count >= 1);
    Enable(&masterButton, count >= 1);
    // A move is chosen by one click.
    slotList.attributes = GA_FOCUS | (moving >= 0 ? GA_CLICKENDS : 0);
  }
  int count() const { return static_cast<int>(items_.size()); }
  bool Marked(int s) const { return items_[s].flags & I_MARK; }

 private:
  std::vector<std::string> texts_;
  std::vector<TextItem> items_;
  std::vector<TextItem*> pointers_;
};

// Marks the slot's file as the master document, or takes the mark away
// when it has it already.
void ToggleMaster(int slot) {
  if (!SlotInUse(slot)) return;
  if (std::strcmp(VarGetString(kVarMasterFile), SlotPath(slot)) == 0) {
    VarSet(kVarMasterFile, nullptr, 0);
  } else {
    VarSetString(kVarMasterFile, SlotPath(slot));
  }
}

// Every marked entry (or the selected one) is closed; a closed current
// slot gives way to the alternate one.
void CloseMarked(const SlotEntries& entries) {
  // This works on the items that listInfo points to, the same ones Marked reads below.
  ListEnsureMark(&listInfo);
  bool closedCurrent = false;
  for (int s = 0; s < entries.count(); ++s) {
    if (!entries.Marked(s) || !SlotInUse(s)) continue;
    // With a pseudo file in the buffer, closing the current slot doesn't take away the text on
    // show, so no replacement is needed.
    bool current = s == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE);
    if (CloseSlot(s) && current) closedCurrent = true;
  }
  // Done after the loop, so that no slot is opened only to be closed by a later mark.
  if (closedCurrent) OpenSlotOrAny(previousSlot);
}

// OK or a choice in the list: the selected slot becomes the buffer.
void Switch(int slot) {
  if (!SlotInUse(slot)) return;
  RedrawAll = 1;
  if (slot == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE)) {
    if (!Changed()) return;
    uint16_t answer = MessageBoxF(MSG_YES | MSG_CANCEL, HELP_SETFILE2, "Warning",
                                  "Refresh buffer?\nChanges will be lost!");
    // From the image of the saved text or the disk; an image of edits kept
    // unsaved goes first. A slot that cannot be shown is freed and another
    // one opened.
    if (answer == MSG_YES) {
      if (VirtualFileModified(slot)) {
        DeleteTempFile(VarGetString(kVarSlotVirtualFile + slot));
        VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
      }
      OpenSlotOrAny(slot);
    }
    return;
  }
  if (!SaveFile(SAVE_IF_MODIFIED)) return;
  SaveViewState();
  OpenSlotOrAny(slot);
}

// Keeps the click that picked a move's target from reaching the dialog when it is run again.
void WaitForRelease() {
  while (EventPoll()->buttons & BUTTON_LEFT) {
  }
}

}  // namespace

void FileListDialog() {
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 52;
  window.height = 21;
  window.title = "Set File";
  if (!WindowOpen(&window, HELP_SETFILE)) return;
  int dx = window.placedX, dy = window.placedY;
  SlotEntries entries;
  int selected = currentSlot, moving = -1;
  for (;;) {
    entries.Build(selected, moving);
    Gadget* end = DialogRun(&slotList, dx, dy, nullptr);
    selected = listInfo.current;
    if (end == &helpButton) {
      ShowHelp(-1);
    } else if (end == &sortButton) {
      SortSlots();
      selected = currentSlot;
    } else if (end == &closeButton) {
      CloseMarked(entries);
      selected = currentSlot;
    } else if (end == &infoButton) {
      FileInfoBox(selected);
    } else if (end == &masterButton) {
      ToggleMaster(selected);
    } else if (end == &moveButton) {
      moving = selected;
    } else if (end == &slotList && moving >= 0) {
      MoveSlot(moving, selected);
      WaitForRelease();
      moving = -1;
    } else {
      WindowClose(&window);
      if (end == &okButton || end == &slotList) Switch(selected);
      RedrawAll = 1;
      return;
    }
  }
}

int FileListCommand(int) {
  FileListDialog();
  return 1;
}
