/*
 * Wraps the text in a temporary TextItem; the zero offsets make its coordinates screen cells.
 */
#include "ui/text_at.h"

#include "ui/items.h"

void DrawTextAt(const char* text, int x, int y, int width) {
  TextItem item{nullptr,
                nullptr,
                text,
                static_cast<int16_t>(x),
                static_cast<int16_t>(y),
                static_cast<int16_t>(width),
                0};
  DrawTexts(&item, 0, 0);
}
