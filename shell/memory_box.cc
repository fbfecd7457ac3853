/*
 * Collects the memory figures as text once, then shows them in a window on two pages that the More
 * button switches between. MemoryBox fills one array of allocated strings; the page tables pick
 * from it by index and give each entry its place, and DrawPage turns a table into a chain of text
 * items. The strings must outlive the dialog loop and are freed after it.
 */
#include <cstdio>

#include "core/heap.h"
#include "editor/clipboard_keep.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/info_boxes.h"
#include "storage/memory/statistics.h"
#include "ui/dialog.h"
#include "ui/items.h"
#include "ui/palette.h"
#include "ui/window.h"

namespace {

constexpr int kTexts = 9;  // the heap, the clipboard, the seven arena figures
constexpr int kHeapText = 0;
constexpr int kClipboardText = 1;
constexpr int kFirstFigure = 2;

const char kLine[] =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

struct Placed {
  int text;  // index into the texts, -1 for the line
  int16_t x, y;
};
constexpr Placed kPage1[] = {
    {kFirstFigure + 0, 10, 2}, {kFirstFigure + 1, 10, 3}, {-1, 10, 4},
    {kFirstFigure + 2, 5, 5},  {kFirstFigure + 3, 2, 7},  {kClipboardText, 2, 9}};
constexpr Placed kPage2[] = {{kFirstFigure + 4, 7, 2},
                             {kFirstFigure + 5, 9, 3},
                             {kFirstFigure + 6, 2, 5},
                             {-1, 10, 7},
                             {kHeapText, 7, 8}};

TextItem moreLabel{nullptr, nullptr, "&More", 1, 0, 0, 0};
Gadget helpButton{nullptr, nullptr, 35, 10, 0, 0, G_HELP, 0, nullptr, 0};
Gadget moreButton{&helpButton, &moreLabel, 25, 10, 8, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
Gadget okButton{&moreButton, nullptr, 2, 10, 0, 0, G_OK, GA_FOCUS, nullptr, 0};

template <size_t N>
void DrawPage(const Placed (&page)[N], char* const* texts, int x, int y) {
  TextItem items[N];
  for (size_t i = 0; i < N; ++i) {
    // The chain follows the table's order and ends with null at the last item; it lives on the
    // stack for this one drawing.
    items[i] = TextItem{i + 1 < N ? &items[i + 1] : nullptr,
                        nullptr,
                        page[i].text < 0 ? kLine : texts[page[i].text],
                        page[i].x,
                        page[i].y,
                        0,
                        0};
  }
  DrawTexts(items, x, y);
}

}  // namespace

void MemoryBox() {
  char* texts[kTexts] = {};
  char buffer[100];
  // Measured before any of the nine strings is allocated, so they do not lower the figure.
  std::snprintf(buffer, sizeof buffer, "Available Heap Memory: %lu",
                static_cast<unsigned long>(MeasureFreeMemory()));
  texts[kHeapText] = MemStrDup(buffer);
  ClipboardSummary(buffer, sizeof buffer);
  texts[kClipboardText] = MemStrDup(buffer);
  ArenaFigures figures = ArenaStatistics();
  for (int i = 0; i < kArenaFigureCount; ++i) {
    ArenaFigureText(figures, i, buffer, sizeof buffer);
    texts[kFirstFigure + i] = MemStrDup(buffer);
  }
  bool complete = true;
  // A failed copy leaves a null that DrawPage would pass on as text, so a single one keeps the box
  // from opening.
  for (char* text : texts) complete = complete && text;

  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 45;
  window.height = 14;
  window.title = "Memory";
  if (complete && WindowOpen(&window, HELP_MEMORY)) {
    int x = window.placedX, y = window.placedY;
    bool first = true;
    for (;;) {
      if (first)
        DrawPage(kPage1, texts, x, y);
      else
        DrawPage(kPage2, texts, x, y);
      Gadget* end;
      while ((end = DialogRun(&okButton, x, y, nullptr)) == &helpButton) ShowHelp(-1);
      if (end != &moreButton) break;
      // Page 2 writes nothing in row 4, where page 1's line would otherwise remain. The buttons in
      // row 10 are not redrawn here.
      ScreenFillRect(Palette::Window, x + 1, y + 1, x + 43, y + 9);
      first = !first;
    }
    WindowClose(&window);
  }
  // Reached on each path, also when a copy failed or the window did not open.
  for (char* text : texts) MemFree(text);
}

int MemoryItem(int) {
  MemoryBox();
  return 1;
}
