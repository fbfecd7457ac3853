/*
 * Draws check boxes and radio buttons as three bracketed cells and handles their keys. The handler
 * waits for one event, updates G_SELECTED, reports HOOK_CHANGED and returns the event to the
 * dialog loop, whose next call shows the new mark.
 */
#include "ui/check_box.h"

#include "core/console/bios_keys.h"
#include "ui/draw.h"
#include "ui/toolkit.h"

void CheckDraw(Gadget* g, int dx, int dy) {
  int x = g->x + dx, y = g->y + dy;
  if (g->label) {
    DrawHotText(g->label->text, x + g->label->x, y + g->label->y, Toolkit.windowColour,
                Toolkit.hotColour);
  }
  bool radio = g->flags & G_RADIO;
  uint8_t mark = ' ';
  // 0x07 is the bullet in code page 437.
  if (g->flags & G_SELECTED) mark = radio ? 0x07 : 'X';
  ScreenPutChar(Toolkit.buttonColour, radio ? '(' : '[', x, y);
  ScreenPutChar(Toolkit.buttonColour, mark, x + 1, y);
  ScreenPutChar(Toolkit.buttonColour, radio ? ')' : ']', x + 2, y);
}

ConsoleEvent* CheckHandler(Gadget* first, Gadget* g, int dx, int dy) {
  GadgetDraw(g, dx, dy, true);
  CursorSetShape(7, 8);
  CursorSetPosition(g->x + dx + 1, g->y + dy);
  ConsoleEvent* ev = EventGet();
  uint16_t key = ev->key;
  bool space = (key & 0xFF) == ' ';
  bool latch = g->flags & G_LATCH;
  if (space && (g->flags & G_TOGGLE) && (g->flags & G_SELECTED) && !latch) {
    DialogReport(first, g, dx, dy, HOOK_CHANGED);
    g->flags &= ~G_SELECTED;
  } else if ((space || key == KEY_INS) && !(g->flags & G_ENDS)) {
    // Without G_TOGGLE, Space on a gadget that is already selected comes here: it stays selected
    // and the hook is told once more.
    GadgetExclude(first, g, dx, dy, true);
    g->flags |= G_SELECTED;
    DialogReport(first, g, dx, dy, HOOK_CHANGED);
  } else if ((space || key == KEY_INS || key == KEY_DEL) && !latch) {
    g->flags &= ~G_SELECTED;
    DialogReport(first, g, dx, dy, HOOK_CHANGED);
  }
  CursorHide();
  return ev;
}
