// Static decoration records that dialogs chain together: texts and titled
// frames. Gadget labels and list entries are TextItems too.
#pragma once

#include <cstdint>

struct BorderItem {
  BorderItem* next;
  const char* title;            // or null
  int16_t x, y, width, height;  // relative to the origin
  uint16_t style;               // bit 0: double lines
  uint16_t corners;             // bits 12-15: corner set
};

struct TextItem {
  TextItem* next;
  BorderItem* border;  // drawn before the text, or null
  const char* text;
  int16_t x, y;    // relative to the origin
  int16_t width;   // characters per row, 0: the whole text on one row
  uint16_t flags;  // T_VERTICAL; list entries use the other bits
};

enum : uint16_t { T_VERTICAL = 0x0010 };

// Each frame of the chain in borderColour, its title centred on the top row.
void DrawBorders(const BorderItem* first, int dx, int dy);
// Each text of the chain in windowTextColour, broken into rows of its width
// (one character per row with T_VERTICAL). An item's border is drawn in
// windowColour at the item's own x and y, without the origin. Returns the
// number of rows of the last item.
int DrawTexts(const TextItem* first, int dx, int dy);
// item.x = (width - text length) / 2, computed unsigned.
void CenterText(TextItem* item, int width);
