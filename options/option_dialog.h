// What every option dialog shares: its window, the gadget records it is
// made of, and moving values between the variable store and the records.
// A dialog copies the store into its fields, runs, and writes back only
// what the user confirmed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/dialog.h"
#include "ui/items.h"

// Characters a label shows: its '&' marks are not drawn ("&&" shows one).
constexpr int16_t LabelLength(const char* text) {
  int16_t n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '&') {
      if (p[1] != '&') continue;
      ++p;
    }
    ++n;
  }
  return n;
}

// Labels: to the left of a field, ending right before it; above a field;
// to the right of a check box's mark; centred in a button of width columns.
constexpr TextItem LeftLabel(const char* text) {
  return {nullptr, nullptr, text, static_cast<int16_t>(-LabelLength(text)), 0, 0, 0};
}
constexpr TextItem AboveLabel(const char* text) {
  return {nullptr, nullptr, text, 0, -1, 0, 0};
}
constexpr TextItem BoxLabel(const char* text) {
  return {nullptr, nullptr, text, 4, 0, 0, 0};
}
constexpr TextItem ButtonLabel(const char* text, int width) {
  return {nullptr, nullptr, text, static_cast<int16_t>((width - 2 - LabelLength(text)) / 2),
          0,       0,       0};
}

// The gadgets. Text fields have no frame; check boxes toggle with Space;
// radio buttons of one group share exclude bit 1 and latch.
constexpr Gadget TextField(TextItem* label, int x, int y, int width, StringInfo* info) {
  return {nullptr,
          label,
          static_cast<int16_t>(x),
          static_cast<int16_t>(y),
          static_cast<int16_t>(width),
          1,
          G_STRING | G_NOFRAME,
          0,
          info,
          0};
}
constexpr Gadget NumberField(TextItem* label, int x, int y, int width, StringInfo* info) {
  return {nullptr,
          label,
          static_cast<int16_t>(x),
          static_cast<int16_t>(y),
          static_cast<int16_t>(width),
          1,
          G_STRING | G_INTEGER | G_NOFRAME,
          0,
          info,
          0};
}
constexpr Gadget CheckBox(TextItem* label, int x, int y, int width) {
  return {nullptr,
          label,
          static_cast<int16_t>(x),
          static_cast<int16_t>(y),
          static_cast<int16_t>(width),
          1,
          G_CHECK | G_TOGGLE,
          0,
          nullptr,
          0};
}
constexpr Gadget RadioButton(TextItem* label, int x, int y, int width) {
  return {nullptr,
          label,
          static_cast<int16_t>(x),
          static_cast<int16_t>(y),
          static_cast<int16_t>(width),
          1,
          G_RADIO | G_LATCH,
          0,
          nullptr,
          1};
}
constexpr Gadget EndButton(TextItem* label, int x, int y, int width, int height = 3) {
  return {nullptr,
          label,
          static_cast<int16_t>(x),
          static_cast<int16_t>(y),
          static_cast<int16_t>(width),
          static_cast<int16_t>(height),
          G_BUTTON | G_ENDS,
          0,
          nullptr,
          0};
}
// The standard OK, Cancel and Help buttons: the toolkit completes them.
constexpr Gadget StandardButton(uint16_t kind, int x, int y) {
  return {nullptr, nullptr, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0, kind, 0,
          nullptr, 0};
}

// The gadget the dialog starts in: the first field, so that typing goes
// there and Return confirms.
constexpr Gadget FocusedField(Gadget g) {
  g.attributes |= GA_FOCUS;
  return g;
}

// Links the gadgets in the order given (the tab order).
void ChainGadgets(Gadget* const* gadgets, size_t count);
template <size_t N>
void ChainGadgets(Gadget* const (&gadgets)[N]) {
  ChainGadgets(gadgets, N);
}

struct OptionWindow {
  const char* title;
  int16_t width, height;
  int helpTopic;
  const BorderItem* frames;  // drawn inside the window, or null
};

// A button that opens a dialog of its own on top (the Pages button of the
// print dialogs): the dialog under it goes on afterwards.
struct SideDialog {
  Gadget* button;
  void (*run)();
};

// Opens the window centred, draws its frames and runs the chain with hook
// until a gadget other than Help ends it (Help shows the dialog's topic
// and the dialog goes on; so does side's button, which runs side's
// dialog), then closes the window. Returns the ending gadget; null for
// Esc, and when the window could not be opened.
Gadget* RunOptionDialog(const OptionWindow& window, Gadget* first, DialogHook hook = nullptr,
                        SideDialog side = {nullptr, nullptr});
// Whether the dialog ended with something that confirms it: any gadget
// but Cancel (Esc gives null).
bool Confirmed(const Gadget* ending);

inline bool IsSelected(const Gadget& g) {
  return g.flags & G_SELECTED;
}
void SetSelected(Gadget& g, bool selected);

// The store's text of id (def when the slot is empty) in buffer, cut to
// size - 1 characters.
void LoadText(char* buffer, size_t size, int id, const char* def = "");
// Removes the leading blanks of text; an empty text empties the slot,
// any other is stored with its terminator.
void StoreText(int id, char* text);
// A command template: a blank one becomes def again before it is stored.
void StoreTemplate(int id, char* text, const char* def);
// A number field's value as the store keeps it: its low 16 bits.
void StoreNumber(int id, int32_t value);

// The text buffers of one opening of a dialog, from the heap, all or none:
// Get returns false (after the out-of-memory box) when one is missing.
class DialogBuffers {
 public:
  DialogBuffers() = default;
  DialogBuffers(const DialogBuffers&) = delete;
  DialogBuffers& operator=(const DialogBuffers&) = delete;
  ~DialogBuffers();
  // Each pointer of slots gets a zeroed block of size bytes.
  bool Get(char** slots, size_t count, size_t size);

 private:
  static constexpr size_t kMax = 16;
  void* blocks_[kMax] = {};
  size_t used_ = 0;
};
