// List boxes: a scrollable column of entries with a current entry, optional
// marks, letter search and a scroll bar. The same record and handler serve
// the pop-up list of drop-downs.
#pragma once

#include <cstdint>

#include "core/console/console.h"
#include "ui/gadget.h"

// The list gadget's special record.
struct ListInfo {
  uint32_t reserved0;
  TextItem** entries;  // null-terminated; only text and flags are read
  uint16_t flags;
  uint16_t reserved1;
  int16_t result;   // written by the handler, see below
  int16_t current;  // the current entry
  uint32_t reserved2;
  int16_t top;    // the first visible entry
  int16_t count;  // number of entries of an owner-drawn list
};

enum : uint16_t {
  L_MULTI = 0x0002,       // Space and clicks toggle marks
  L_RESETMARKS = 0x0004,  // DialogRun clears every mark at the start, then this flag
  L_MARKED = 0x0008,      // set whenever an entry gets marked
  L_CURSOR = 0x0010,      // the text cursor shows the current entry instead of the bar colour
  L_OWNERDRAW = 0x0020,   // the dialog hook draws the entries; count gives their number
};

// Entry flags (TextItem flags).
enum : uint16_t {
  I_MARK = 0x0020,
  I_HILITE = 0x0040,
  I_ITALIC = 0x0080,
};

// ListInfo result.
enum : int16_t {
  LIST_ESC = -1,    // the dialog ends with null
  LIST_LEFT = 0,    // the list was left to the rest of the dialog
  LIST_ENTER = 1,   // the dialog ends with the list
  LIST_CHOSEN = 2,  // an entry was chosen by the mouse; the dialog ends with the list
};

// Number of entries (the count field of an owner-drawn list).
int ListCount(const ListInfo* info);
// The frame, entries, arrows and scroll bar.
void ListDraw(Gadget* list, int dx, int dy, bool focused);
// Owns the keyboard and mouse while the list has the focus; returns the
// event it did not use and leaves result, current and top in the ListInfo.
ConsoleEvent* ListHandler(Gadget* first, Gadget* list, int dx, int dy);
// With a marked entry: whether the list takes marks. Without one: marks the
// current entry and returns false.
bool ListEnsureMark(ListInfo* info);
