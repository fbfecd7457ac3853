/*
 * Walks chains of frames and texts and draws each record at its own position plus the dialog's
 * origin. Texts are cut into rows by character count, not at word ends.
 */
#include "ui/items.h"

#include <cstring>

#include "core/console/console.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/toolkit.h"

namespace {

// Centring is unsigned 16-bit: a text wider than its space lands far to the
// right, off the screen, and shows nothing.
int CentreOffset(int width, const char* text) {
  // Width 10 with a text of 14 gives 65532 / 2 = 32766.
  return static_cast<uint16_t>(width - static_cast<int>(std::strlen(text))) / 2;
}

}  // namespace

void DrawBorders(const BorderItem* first, int dx, int dy) {
  for (const BorderItem* b = first; b; b = b->next) {
    DrawFrame(b->x, b->y, b->width, b->height, b->style, b->corners, Toolkit.borderColour, dx, dy);
    if (b->title) {
      ScreenPutString(Toolkit.borderColour, b->title, b->x + dx + CentreOffset(b->width, b->title),
                      b->y + dy);
    }
  }
}

int DrawTexts(const TextItem* first, int dx, int dy) {
  MouseHide();
  int pieces = 0;
  for (const TextItem* t = first; t; t = t->next) {
    if (const BorderItem* b = t->border) {
      DrawFrame(b->x, b->y, b->width, b->height, b->style, b->corners, Toolkit.windowColour, t->x,
                t->y);
    }
    int n = static_cast<int>(std::strlen(t->text));
    int rowLength = (t->flags & T_VERTICAL) ? 1 : (t->width ? t->width : (n ? n : 1));
    // A negative width would keep the row loop from advancing.
    if (rowLength < 1) rowLength = 1;
    // Reset for each item, so the result counts the last one alone. A text of 10 characters with
    // width 4 makes rows of 4, 4 and 2 and gives 3; an empty text gives 0.
    pieces = 0;
    for (int start = 0; start < n; start += rowLength, ++pieces) {
      DrawTextN(t->text + start, rowLength, Toolkit.windowTextColour, t->x + dx,
                t->y + dy + pieces);
    }
  }
  MouseShow();
  return pieces;
}

void CenterText(TextItem* item, int width) {
  item->x = static_cast<int16_t>(CentreOffset(width, item->text));
}
