/*
 * Lets the user edit menu entries on a copy in memory and writes them to the store on
 * confirmation. CustomizeMenuDialog fills the copy, then alternates between running the list
 * window and changing the copy through the add, edit, remove and move functions, and at the end
 * frees it. The entries in use always fill positions 0 to count - 1 without a gap, and the
 * functions rely on that. The copy, the gadgets and their infos are shared by the whole file, so
 * only one such dialog can be open at a time.
 */
#include "options/customize_menu.h"

#include <cstring>
#include <utility>

#include "config/expand_template.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "options/option_dialog.h"
#include "ui/list.h"
#include "ui/msgbox.h"
#include "ui/strip_blanks.h"
#include "ui/window.h"

namespace {

// Distance between the first slots of two entries: entry 2 starts 8 ids after
// kVarUserEntryTemplate, with its help text at 9, its name at 10 and its flags at 11.
constexpr int kStride = 4;
constexpr size_t kTextSize = kCommandLineSize;
constexpr int16_t kHelpLength = 124;
constexpr int16_t kNameLength = 47;
constexpr uint32_t kCheckProject = 0x0001;
constexpr uint32_t kRequestOnReturn = 0x0002;
constexpr uint32_t kSection = 0x0004;
constexpr const char* kSectionLine = "---------------------";

// The open dialog's copy: heap strings or null, and the flags.
struct Entries {
  char* command[kMenuEntries];
  char* help[kMenuEntries];
  char* name[kMenuEntries];
  uint32_t flags[kMenuEntries];
  int count;
};
Entries copy;

// Nulls the pointers after freeing, so that the FreeCopy at the end of the dialog does not free
// the same strings again.
void FreeEntry(int k) {
  MemFree(copy.command[k]);
  MemFree(copy.help[k]);
  MemFree(copy.name[k]);
  copy.command[k] = copy.help[k] = copy.name[k] = nullptr;
  copy.flags[k] = 0;
}

void FreeCopy() {
  for (int k = 0; k < kMenuEntries; ++k) FreeEntry(k);
  copy.count = 0;
}

// A heap copy of the store's text of id, or null when the slot is empty;
// false when the copy failed.
bool CopyText(int id, char** out) {
  *out = nullptr;
  // A stored empty string and an empty slot both become null, which is a success; only a failed
  // copy returns false.
  const char* text = VarGetString(id, nullptr);
  if (!text || !*text) return true;
  *out = MemStrDup(text);
  return *out != nullptr;
}

bool CopyFromStore() {
  // Every pointer must be null before the loop: when a copy fails half way, FreeCopy goes over all
  // entries, including those not yet read.
  copy = Entries{};
  for (int k = 0; k < kMenuEntries; ++k) {
    int base = kVarUserEntryTemplate + kStride * k;
    if (!CopyText(base, &copy.command[k]) || !CopyText(base + 1, &copy.help[k]) ||
        !CopyText(base + 2, &copy.name[k])) {
      FreeCopy();
      return false;
    }
    copy.flags[k] = VarGetLong(base + 3);
  }
  while (copy.count < kMenuEntries && copy.name[copy.count]) ++copy.count;
  return true;
}

void StoreOrClear(int id, const char* text) {
  if (text && *text) {
    VarSetString(id, text);
  } else {
    VarSet(id, nullptr, 0);
  }
}

// Covers all the slots, not just those in use: when five entries shrink to three, the slots of
// entries 3 and 4 must be cleared or the store would keep the old texts.
void WriteToStore() {
  for (int k = 0; k < kMenuEntries; ++k) {
    int base = kVarUserEntryTemplate + kStride * k;
    bool used = k < copy.count;
    StoreOrClear(base, used ? copy.command[k] : nullptr);
    StoreOrClear(base + 1, used ? copy.help[k] : nullptr);
    StoreOrClear(base + 2, used ? copy.name[k] : nullptr);
    if (used) {
      VarSetLong(base + 3, copy.flags[k]);
    } else {
      VarSet(base + 3, nullptr, 0);
    }
  }
}

// The item window.
StringInfo nameInfo{nullptr, kNameLength, 0};
// The buffers of the three infos are null except while EditMenuItem runs, which lends them its
// temporary blocks.
StringInfo commandInfo{nullptr, kTemplateMax, 0};
StringInfo helpInfo{nullptr, kHelpLength, 0};
TextItem nameLabel = AboveLabel("Command &Name:");
TextItem commandLabel = AboveLabel("&Command Line:");
TextItem helpLabel = AboveLabel("&Help Message:");
TextItem returnLabel = BoxLabel("&Request On Return");
TextItem projectLabel = BoxLabel("Check &Project Directory");
TextItem sectionLabel = BoxLabel("&Menu Section");
Gadget nameField = FocusedField(TextField(&nameLabel, 2, 3, 47, &nameInfo));
Gadget commandField = TextField(&commandLabel, 2, 6, 47, &commandInfo);
Gadget helpField = TextField(&helpLabel, 2, 9, 47, &helpInfo);
Gadget returnBox = CheckBox(&returnLabel, 2, 11, 21);
Gadget projectBox = CheckBox(&projectLabel, 2, 12, 27);
Gadget sectionBox = CheckBox(&sectionLabel, 2, 13, 16);
Gadget itemOk = StandardButton(G_OK, 2, 15);
Gadget itemCancel = StandardButton(G_CANCEL, 30, 15);
Gadget itemHelp = StandardButton(G_HELP, 42, 15);
Gadget* const kItemOrder[] = {&nameField,  &commandField, &helpField,  &returnBox, &projectBox,
                              &sectionBox, &itemOk,       &itemCancel, &itemHelp};

// The Customize Menu window.
TextItem listItems[kMenuEntries];
// One place more than there are entries, for the null that ends the list when all are in use.
TextItem* listEntries[kMenuEntries + 1];
ListInfo listInfo{};
TextItem addLabel = ButtonLabel("&Add", 10);
TextItem removeLabel = ButtonLabel("&Remove", 10);
TextItem editLabel = ButtonLabel("&Edit", 10);
TextItem moveLabel = ButtonLabel("&Move", 10);
Gadget entryList{nullptr, nullptr, 2, 2, 21, 9, G_LIST, GA_FOCUS, &listInfo, 0};
Gadget addButton = EndButton(&addLabel, 24, 3, 10);
Gadget removeButton = EndButton(&removeLabel, 24, 6, 10);
Gadget editButton = EndButton(&editLabel, 34, 3, 10);
Gadget moveButton = EndButton(&moveLabel, 34, 6, 10);
Gadget okButton = StandardButton(G_OK, 2, 13);
Gadget cancelButton = StandardButton(G_CANCEL, 24, 13);
Gadget helpButton = StandardButton(G_HELP, 36, 13);
Gadget* const kOrder[] = {&entryList,  &addButton, &removeButton, &editButton,
                          &moveButton, &okButton,  &cancelButton, &helpButton};

void SetDisabled(Gadget& g, bool disabled) {
  if (disabled) {
    g.attributes |= GA_DISABLED;
  } else {
    g.attributes &= static_cast<uint16_t>(~GA_DISABLED);
  }
}

// One line per entry in use; the entry to move stands out.
void FillList(int moving) {
  for (int k = 0; k < copy.count; ++k) {
    bool section = copy.flags[k] & kSection;
    // The item borrows the name from the copy instead of duplicating it, so the list has to be
    // filled again after any change and before it is next shown. This also drops all earlier
    // marks.
    listItems[k] = {nullptr, nullptr, section ? kSectionLine : copy.name[k], 0, 0, 0, 0};
    if (k == moving) listItems[k].flags = I_HILITE;
    listEntries[k] = &listItems[k];
  }
  listEntries[copy.count] = nullptr;
  listInfo.entries = listEntries;
  listInfo.flags = L_MULTI;
  // Keeps the selection on an entry after removals: with current 4 and three entries left it
  // becomes 2. An empty list gives -1 here, which the next line raises to 0.
  if (listInfo.current >= copy.count) listInfo.current = static_cast<int16_t>(copy.count - 1);
  if (listInfo.current < 0) listInfo.current = 0;
  SetDisabled(moveButton, copy.count < 2);
  SetDisabled(editButton, copy.count == 0);
  // In move mode a single click chooses the place.
  if (moving >= 0) {
    entryList.attributes |= GA_CLICKENDS;
  } else {
    entryList.attributes &= static_cast<uint16_t>(~GA_CLICKENDS);
  }
}

// Polls until the three lowest button bits are clear, so that the click which ended the list is
// over before the next window or list run begins.
void WaitForRelease() {
  while (EventCurrent()->buttons & 7) EventPoll();
}

}  // namespace

// Swaps the entry with its neighbour until it arrives, which keeps the order of the others: moving
// 0 to 2 turns A B C into B A C and then B C A. Neither position is checked here; both must lie
// within the arrays.
void MoveMenuItem(int from, int to) {
  while (from != to) {
    int next = from < to ? from + 1 : from - 1;
    std::swap(copy.command[from], copy.command[next]);
    std::swap(copy.help[from], copy.help[next]);
    std::swap(copy.name[from], copy.name[next]);
    std::swap(copy.flags[from], copy.flags[next]);
    from = next;
  }
}

// The freed entry travels to the last used position before the count drops, so no gap is left:
// removing 1 from A B C D gives A C D and an empty fourth entry.
void RemoveMenuItem(int index) {
  if (index < 0 || index >= copy.count) return;
  FreeEntry(index);
  MoveMenuItem(index, copy.count - 1);
  --copy.count;
}

// Edits temporary buffers and replaces the entry only at the end. The index may equal the count,
// which is how a new entry is made; raising the count is then left to the caller.
bool EditMenuItem(int index, const char* title) {
  if (index < 0 || index >= kMenuEntries) return false;
  char* texts[3];
  DialogBuffers buffers;
  if (!buffers.Get(texts, 3, kTextSize)) return false;
  char* name = texts[0];
  char* command = texts[1];
  char* help = texts[2];
  std::strncpy(name, copy.name[index] ? copy.name[index] : "", kNameLength);
  // The blocks from DialogBuffers are zeroed, so a command cut off at kTextSize - 1 characters
  // still ends in a 0.
  std::strncpy(command, copy.command[index] ? copy.command[index] : "", kTextSize - 1);
  std::strncpy(help, copy.help[index] ? copy.help[index] : "", kHelpLength);
  nameInfo.buffer = name;
  commandInfo.buffer = command;
  helpInfo.buffer = help;
  SetSelected(returnBox, copy.flags[index] & kRequestOnReturn);
  SetSelected(projectBox, copy.flags[index] & kCheckProject);
  SetSelected(sectionBox, copy.flags[index] & kSection);

  ChainGadgets(kItemOrder);
  OptionWindow window{title, 52, 19, HELP_CUSTOMMENU, nullptr};
  // An entry without a name would end the menu there and lose the ones
  // after it: it is refused, and the dialog stays. A section gets one.
  Gadget* end;
  for (;;) {
    end = RunOptionDialog(window, &nameField);
    // Cancelling is tested first, so it works with an empty name too. The strspn call skips
    // blanks: a name of blanks only lands on the final 0 and is refused, while one with a letter
    // after the blanks passes.
    if (!Confirmed(end) || IsSelected(sectionBox) || name[std::strspn(name, " ")]) break;
    MessageBoxF(MSG_OK | MSG_BEEP, HELP_CUSTOMMENU, "Message", "The entry needs a name.");
  }
  // The temporary blocks are freed when this function returns, so the static infos must not keep
  // pointing at them, whether or not the dialog was confirmed.
  nameInfo.buffer = commandInfo.buffer = helpInfo.buffer = nullptr;
  if (!Confirmed(end)) return false;

  StripLeadingBlanks(command);
  bool section = IsSelected(sectionBox);
  // A section needs a name too: an empty name ends the menu there.
  if (section && !*name) std::strcpy(name, "-");
  // All three copies are made before any old string is freed; if one fails, the entry is still
  // complete and unchanged.
  char* copies[3] = {MemStrDup(name), MemStrDup(command), MemStrDup(help)};
  if (!copies[0] || !copies[1] || !copies[2]) {
    for (char* c : copies) MemFree(c);
    return false;
  }
  MemFree(copy.name[index]);
  MemFree(copy.command[index]);
  MemFree(copy.help[index]);
  copy.name[index] = copies[0];
  copy.command[index] = copies[1];
  copy.help[index] = copies[2];
  copy.flags[index] = (IsSelected(projectBox) ? kCheckProject : 0) |
                      (IsSelected(returnBox) ? kRequestOnReturn : 0) | (section ? kSection : 0);
  return true;
}

// Each turn of the loop fills the list from the copy, runs the dialog and acts on the gadget that
// ended it. Only OK and Enter on the list outside move mode set confirmed; the other exits discard
// the copy.
bool CustomizeMenuDialog() {
  if (!CopyFromStore()) return false;
  ChainGadgets(kOrder);
  // The list info outlives the dialog, so the position from the last time is reset.
  listInfo.current = listInfo.top = 0;

  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 46;
  window.height = 17;
  window.title = "Customize Menu";
  if (!WindowOpen(&window, HELP_CUSTOMMENU)) {
    FreeCopy();
    return false;
  }
  int moving = -1;
  bool confirmed = false;
  for (;;) {
    FillList(moving);
    Gadget* end = DialogRun(&entryList, window.placedX, window.placedY, nullptr);
    if (end == &helpButton) {
      ShowHelp(HELP_CUSTOMMENU);
      continue;
    }
    // Move mode lasts for one dialog run: the place is taken out of moving here, and any button
    // other than Help ends the mode. Help continues above this point and so leaves it on.
    int from = moving;
    moving = -1;
    if (!end || end == &cancelButton) break;
    if (end == &okButton) {
      confirmed = true;
      break;
    }
    int current = listInfo.current;
    if (end == &addButton) {
      if (copy.count == kMenuEntries) {
        MessageBoxF(MSG_OK, HELP_CUSTOM2, "Message",
                    "There are no more free slots.\nChoose 'Remove' to remove one\nor more items "
                    "and try again...\n");
      } else if (EditMenuItem(copy.count, "Customize Menu/Add")) {
        // The count rises only after EditMenuItem succeeded, so a cancelled entry never becomes
        // part of the list. With three entries, the new one is 3, becomes the current one, and the
        // count goes to 4.
        listInfo.current = static_cast<int16_t>(copy.count++);
      }
    } else if (end == &removeButton) {
      if (copy.count > 0) {
        ListEnsureMark(&listInfo);
        // Runs backwards because listItems still has the old positions: with 1 and 3 marked,
        // removing 3 first leaves 1 in place, whereas removing 1 first would shift the other
        // marked entry to 2.
        for (int k = copy.count - 1; k >= 0; --k) {
          if (listItems[k].flags & I_MARK) RemoveMenuItem(k);
        }
      }
    } else if (end == &editButton) {
      if (current >= 0 && current < copy.count) EditMenuItem(current, "Customize Menu/Edit");
    } else if (end == &moveButton) {
      // Nothing moves yet. The next turn highlights this entry, and the list then reports the
      // destination.
      if (current >= 0 && current < copy.count) moving = current;
    } else if (end == &entryList) {
      if (from >= 0) {
        // The destination is the position the entry ends up at, in either direction.
        if (current >= 0 && current < copy.count) MoveMenuItem(from, current);
        WaitForRelease();
      } else if (listInfo.result == LIST_ENTER) {
        // Enter confirms the whole dialog like OK; another way of ending the list outside move
        // mode opens the entry for editing.
        confirmed = true;
        break;
      } else if (current >= 0 && current < copy.count) {
        WaitForRelease();
        EditMenuItem(current, "Customize Menu/Edit");
      }
    }
  }
  WindowClose(&window);
  // Has to come before FreeCopy, which empties the strings and the count that WriteToStore reads.
  if (confirmed) WriteToStore();
  FreeCopy();
  return confirmed;
}
