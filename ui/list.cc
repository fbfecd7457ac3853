/*
 * Draws list boxes and keeps their scroll state valid. ListDraw first corrects current and top in
 * the ListInfo, then draws entries and scroll bar from the corrected values. Entries come from a
 * null-terminated array or, for owner-drawn lists, from the dialog hook. ListDrawEntries and
 * ListDrawBar use the record as it stands, so code calling them directly must keep it in range.
 */
#include "ui/list.h"

#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/list_draw.h"
#include "ui/list_knob.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

constexpr char kNoEntries[] = " No Entries found.";

const TextItem* Entry(const ListInfo* info, int index) {
  return info->entries ? info->entries[index] : nullptr;
}

int EntryColour(const TextItem* entry) {
  uint16_t flags = entry ? entry->flags : 0;
  // Highlight wins over italic when an entry has both flags.
  if (flags & I_HILITE) return Palette::ListHilite;
  if (flags & I_ITALIC) return Palette::ListItalic;
  return Palette::List;
}

// Brings current and top into the range of the entries and the window.
void Normalise(ListInfo* info, int rows, int count) {
  // With 20 entries, 5 rows and top 3, current 12 moves top to 12, while current 18 moves it only
  // to 15 so that the last page stays full. An empty list ends with both at 0.
  int current = info->current, top = info->top;
  if (current >= count) current = count - 1;
  if (current < 0) current = 0;
  if (current < top) top = current;
  // The current entry is kept in the window: one at top + rows would be
  // just below it.
  else if (current >= top + rows)
    top = current < count - rows ? current : count - rows;
  else if (top + rows > count)
    top = count - rows;
  if (count <= rows || top < 0) top = 0;
  info->current = static_cast<int16_t>(current);
  info->top = static_cast<int16_t>(top);
}

}  // namespace

int ListCount(const ListInfo* info) {
  if (info->flags & L_OWNERDRAW) return info->count;
  int n = 0;
  if (info->entries) {
    while (info->entries[n]) ++n;
  }
  return n;
}

void ListDrawEntries(Gadget* g, int dx, int dy) {
  auto* info = static_cast<ListInfo*>(g->special);
  // Two frame columns and the scroll bar take 3 of the width: a list 20 wide has 17 cells, one for
  // the mark and 16 for text.
  int x = g->x + dx, y = g->y + dy, rows = ListRows(g), cells = g->width - 3;
  if (info->flags & L_CURSOR) CursorSetShape(7, 8);
  // Without a hook an owner-drawn list falls through, and a null entries array then gives blank
  // rows.
  if ((info->flags & L_OWNERDRAW) && DialogCurrentHook()) {
    DialogReport(g, g, dx, dy, HOOK_DRAWLIST);
    return;
  }
  int count = ListCount(info);
  if (count == 0) {
    for (int i = 0; i < rows; ++i) {
      // The message goes on the second row, so a list with a single row stays blank.
      DrawTextPadded(i == 1 ? kNoEntries : "", cells, Palette::List, x + 1, y + 1 + i);
    }
    return;
  }
  int i = 0;
  for (; i < rows && info->top + i < count; ++i) {
    int index = info->top + i;
    const TextItem* entry = Entry(info, index);
    int colour = EntryColour(entry);
    if (index == info->current) {
      if (info->flags & L_CURSOR)
        CursorSetPosition(x + 1, y + 1 + i);
      else
        colour = Palette::ListBar;
    }
    ScreenPutChar(colour, entry && (entry->flags & I_MARK) ? 0x10 : ' ', x + 1, y + 1 + i);
    DrawTextPadded(entry ? entry->text : "", g->width - 4, colour, x + 2, y + 1 + i);
  }
  // Rows below the last entry are blanked to remove what was drawn there before.
  for (; i < rows; ++i) DrawRepeat(' ', cells, Palette::List, x + 1, y + 1 + i);
}

void ListDrawBar(Gadget* g, int dx, int dy, int knobPos, int colour) {
  auto* info = static_cast<ListInfo*>(g->special);
  int x = g->x + dx + g->width - 1, y = g->y + dy + 1, rows = ListRows(g);
  int k = KnobSize(rows, ListCount(info));
  for (int i = 0; i < rows; ++i) ScreenPutChar(Palette::ListKnob, 0xB0, x, y + i);
  // The knob is drawn over the finished track and cut off at its end.
  for (int i = knobPos; i < knobPos + k && i < rows; ++i) ScreenPutChar(colour, 0xB1, x, y + i);
}

void ListDraw(Gadget* g, int dx, int dy, bool focused) {
  auto* info = static_cast<ListInfo*>(g->special);
  int x = g->x + dx, y = g->y + dy, rows = ListRows(g);
  // One column narrower than the gadget, leaving the last column to the arrows and scroll bar.
  DrawFrame(x, y, g->width - 1, g->height, focused ? 1 : 0, g->attributes & GA_CORNERS,
            Toolkit.windowColour, 0, 0);
  if (!info) return;
  int count = ListCount(info);
  Normalise(info, rows, count);
  ListDrawEntries(g, dx, dy);
  ScreenPutChar(Palette::ListKnob, 0x18, x + g->width - 1, y);
  ScreenPutChar(Palette::ListKnob, 0x19, x + g->width - 1, y + g->height - 1);
  ListDrawBar(g, dx, dy, KnobPos(info->top, rows, count), Palette::ListKnob);
}

bool ListEnsureMark(ListInfo* info) {
  int count = ListCount(info);
  if (!info->entries) return false;
  for (int i = 0; i < count; ++i) {
    if (info->entries[i]->flags & I_MARK) return info->flags & L_MULTI;
  }
  // The range test also covers an empty list, where there is nothing to mark.
  if (info->current >= 0 && info->current < count) info->entries[info->current]->flags |= I_MARK;
  return false;
}
