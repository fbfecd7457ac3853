#include "editor/slot_switching.h"

#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/msgbox.h"

namespace {

bool IsPseudoFile() {
  return BufferFlags & BUF_PSEUDO_FILE;
}

void NoAlternateBuffer() {
  ErrorBox(HELP_NOALTBUF, "No Alternate Buffer");
}

int Wrap(int slot) {
  if (slot > kFileSlots - 1) return 0;
  if (slot < 0) return kFileSlots - 1;
  return slot;
}

// Tries the slots from first on in steps of step (+1 or -1): every other
// slot once, or all twenty from a visited file, which stands in none.
bool SwitchInOrder(int first, int step) {
  int slot = first;
  const int tries = IsPseudoFile() ? kFileSlots : kFileSlots - 1;
  for (int tried = 0; tried < tries; ++tried, slot += step) {
    slot = Wrap(slot);
    if (!SlotInUse(slot)) continue;
    if (!SaveFile(SAVE_IF_MODIFIED)) return false;
    if (OpenSlotOrAny(slot)) return true;
    FreeSlot(slot);
  }
  NoAlternateBuffer();
  return false;
}

}  // namespace

bool NextFile() {
  return SwitchInOrder(IsPseudoFile() ? 0 : currentSlot + 1, 1);
}

bool PreviousFile() {
  return SwitchInOrder(IsPseudoFile() ? kFileSlots - 1 : currentSlot - 1, -1);
}

bool AlternateFile() {
  int target = IsPseudoFile() ? currentSlot : previousSlot;
  // Going back to the slot already shown, or to a free one, would only
  // reload the buffer.
  if (!SlotInUse(target) || (!IsPseudoFile() && target == currentSlot)) {
    NoAlternateBuffer();
    return false;
  }
  if (!SaveFile(SAVE_IF_MODIFIED)) return false;
  SaveViewState();
  return OpenSlotOrAny(target);
}
