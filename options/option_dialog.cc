/*
 * Helpers shared by the option dialogs: they link gadgets, run a window, move values between the
 * store and the fields, and own the temporary buffers. A dialog gets its buffers and loads them,
 * chains its gadgets, calls RunOptionDialog, and stores the values only if Confirmed accepts the
 * result.
 */
#include "options/option_dialog.h"

#include <cstring>

#include "core/heap.h"
#include "core/varstore.h"
#include "help/show_help.h"
#include "ui/strip_blanks.h"
#include "ui/window.h"

void ChainGadgets(Gadget* const* gadgets, size_t count) {
  for (size_t i = 0; i < count; ++i) gadgets[i]->next = i + 1 < count ? gadgets[i + 1] : nullptr;
}

// Help and the side button restart the dialog in the same open window. Any other ending closes it
// and is returned; null also stands for a window that did not open.
Gadget* RunOptionDialog(const OptionWindow& options, Gadget* first, DialogHook hook,
                        SideDialog side) {
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = options.width;
  window.height = options.height;
  window.title = options.title;
  if (!WindowOpen(&window, options.helpTopic)) return nullptr;
  if (options.frames) DrawBorders(options.frames, window.placedX, window.placedY);
  Gadget* end;
  for (;;) {
    end = DialogRun(first, window.placedX, window.placedY, hook);
    if (end && (end->flags & G_HELP)) {
      ShowHelp(options.helpTopic);
    } else if (end && end == side.button) {
      side.run();
    } else {
      break;
    }
  }
  WindowClose(&window);
  return end;
}

// Null counts as cancelled, so a failed window never leads to storing.
bool Confirmed(const Gadget* ending) {
  return ending && !(ending->flags & G_CANCEL);
}

void SetSelected(Gadget& g, bool selected) {
  if (selected) {
    g.flags |= G_SELECTED;
  } else {
    g.flags &= static_cast<uint16_t>(~G_SELECTED);
  }
}

void LoadText(char* buffer, size_t size, int id, const char* def) {
  const char* text = VarGetString(id, nullptr);
  if (!text || !*text) text = def;
  // Copies at most size - 1 characters; the next line ends a text that was cut.
  std::strncpy(buffer, text, size - 1);
  buffer[size - 1] = '\0';
}

void StoreText(int id, char* text) {
  // A negative result is treated as no text, and the slot is cleared.
  if (StripLeadingBlanks(text) < 0) {
    VarSet(id, nullptr, 0);
  } else {
    VarSetString(id, text);
  }
}

void StoreTemplate(int id, char* text, const char* def) {
  if (StripLeadingBlanks(text) < 0) {
    VarSetString(id, def);
  } else {
    VarSetString(id, text);
  }
}

void StoreNumber(int id, int32_t value) {
  VarSetWord(id, static_cast<uint16_t>(value));
}

DialogBuffers::~DialogBuffers() {
  for (size_t i = 0; i < used_; ++i) MemFree(blocks_[i]);
}

bool DialogBuffers::Get(char** slots, size_t count, size_t size) {
  for (size_t i = 0; i < count; ++i) {
    // On failure the blocks obtained so far stay registered and are freed by the destructor.
    if (used_ == kMax) return false;
    void* block = MemAlloc(size);
    if (!block) return false;
    std::memset(block, 0, size);
    blocks_[used_++] = block;
    slots[i] = static_cast<char*>(block);
  }
  return true;
}
