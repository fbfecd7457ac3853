/*
 * Draws a push button as a block or a frame and handles its keys while it has the focus. The
 * handler draws the button, waits for one event, adjusts G_SELECTED and hands the event back. It
 * does not redraw after a change; the new look appears when the dialog loop calls it again.
 */
#include "ui/button.h"

#include "core/console/bios_keys.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

void DrawLabel(const Gadget* g, int x, int y, int colour, int hotColour) {
  if (g->label)
    DrawHotText(g->label->text, x + g->label->x + 1, y + g->label->y + 1, colour, hotColour);
}

}  // namespace

void ButtonDraw(Gadget* g, int dx, int dy, bool focused) {
  int x = g->x + dx, y = g->y + dy;
  if (g->flags & G_SELECTED) {
    int colour = Toolkit.pressedColour;
    DrawRepeat(0xDF, g->width, colour, x, y);
    for (int row = y + 1; row < y + g->height - 1; ++row) DrawRepeat(' ', g->width, colour, x, row);
    DrawRepeat(0xDC, g->width, colour, x, y + g->height - 1);
    DrawLabel(g, x, y, colour, Toolkit.pressedHotColour);
    return;
  }
  int frame = (g->attributes & GA_DISABLED) ? static_cast<int>(Palette::GadgetDisable)
                                            : Toolkit.buttonColour;
  DrawFrame(x, y, g->width, g->height, focused ? 1 : 0, g->attributes & GA_CORNERS, frame, 0, 0);
  // The outermost columns belong to the frame, so the fill is two cells narrower than the button.
  for (int row = y + 1; row < y + g->height - 1; ++row) {
    DrawRepeat(' ', g->width - 2, Toolkit.buttonColour, x + 1, row);
  }
  DrawLabel(g, x, y, Toolkit.buttonColour, Toolkit.hotColour);
}

ConsoleEvent* ButtonHandler(Gadget* first, Gadget* g, int dx, int dy) {
  GadgetDraw(g, dx, dy, true);
  int labelX = g->label ? g->label->x : 0, labelY = g->label ? g->label->y : 0;
  CursorSetShape(7, 8);
  CursorSetPosition(g->x + dx + 1 + labelX, g->y + dy + 1 + labelY);
  ConsoleEvent* ev = EventGet();
  uint16_t key = ev->key;
  // The low byte is the character, so Space matches whatever scan code comes with it.
  bool select = (key & 0xFF) == ' ' || key == KEY_INS;
  if (select && !(g->flags & G_ENDS)) {
    GadgetExclude(first, g, dx, dy, false);
    g->flags |= G_SELECTED;
  } else if ((select || key == KEY_DEL) && !(g->flags & G_LATCH)) {
    // Space and Ins also land here for a button that ends the dialog, since the branch above
    // refuses it.
    g->flags &= ~G_SELECTED;
  }
  CursorHide();
  return ev;
}
