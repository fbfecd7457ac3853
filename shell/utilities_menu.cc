/*
 * Rebuilds the user part of the Utilities menu from the store by linking static items behind the
 * menu's fixed end. The items and the copies of their texts are reused from build to build.
 */
#include "shell/utilities_menu.h"

#include "core/console/key_codes.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "shell/menu_tree.h"

namespace {

constexpr int kEntryKeys = 10;

MenuItem separator{nullptr, nullptr, nullptr, kMenuNoTopic, 0, MI_SEPARATOR, 0, 0};
MenuItem entries[kUserEntries];
// The menu's own copies of the texts: the store's may change before the
// menu is rebuilt.
char* names[kUserEntries];
char* statuses[kUserEntries];

void ForgetEntries() {
  for (int k = 0; k < kUserEntries; ++k) {
    MemFree(names[k]);
    MemFree(statuses[k]);
    names[k] = statuses[k] = nullptr;
    entries[k] = MenuItem{};
  }
}

}  // namespace

void BuildUtilitiesMenu() {
  MenuItem* last = UtilitiesFixedEnd();
  // The chain is cut first, so that the menu no longer reaches the items when ForgetEntries frees
  // their texts.
  last->next = nullptr;
  separator.next = nullptr;
  ForgetEntries();
  // Counts real entries only, so separators use up no key: program, separator, program get Alt+1,
  // none and Alt+2. An eleventh program gets no key.
  int keys = 0;
  for (int k = 0; k < kUserEntries; ++k) {
    int base = k * kUserEntryStride;
    const char* name = VarGetString(kVarUserEntryName + base);
    if (!*name) break;
    MenuItem& item = entries[k];
    item.helpTopic = HELP_DEFAULT;
    if (VarGetWord(kVarUserEntryFlags + base) & USER_SEPARATOR) {
      item.flags = MI_SEPARATOR;
    } else {
      names[k] = MemStrDup(name);
      statuses[k] = MemStrDup(VarGetString(kVarUserEntryStatus + base));
      // Without memory the menu ends at the entry before; a copy already made for this one is
      // freed by the next build.
      if (!names[k] || !statuses[k]) break;
      item.text = names[k];
      item.status = statuses[k];
      // Alt+1 ... Alt+9, Alt+0 follow each other in steps of 0x100.
      if (keys < kEntryKeys) item.hotKey = static_cast<uint16_t>(KEY_ALT_1 + 0x100 * keys++);
    }
    if (k == 0) {
      last->next = &separator;
      last = &separator;
    }
    last->next = &item;
    last = &item;
  }
}
