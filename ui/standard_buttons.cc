/*
 * Turns a gadget carrying only a position and a kind flag into a full button, leaving x, y and the
 * chain link alone. The labels are static and shared by every button of a kind.
 */
#include "ui/standard_buttons.h"

namespace {

TextItem okLabel{nullptr, nullptr, "OK", 1, 0, 0, 0};
TextItem cancelLabel{nullptr, nullptr, "Cancel", 1, 0, 0, 0};
TextItem helpLabel{nullptr, nullptr, "&Help", 1, 0, 0, 0};

void Complete(Gadget* g, TextItem* label, int width, uint16_t flags) {
  g->label = label;
  g->width = static_cast<int16_t>(width);
  g->height = 3;
  // Replaces the flags outright, so other bits the template set are lost.
  g->flags = flags;
  g->attributes = 0;
  g->special = nullptr;
  g->exclude = 0;
}

}  // namespace

bool CompleteStandardButton(Gadget* g) {
  if (g->flags & G_OK)
    Complete(g, &okLabel, 6, G_OK | G_BUTTON | G_ENDS);
  else if (g->flags & G_CANCEL)
    Complete(g, &cancelLabel, 10, G_CANCEL | G_BUTTON | G_ENDS);
  else if (g->flags & G_HELP)
    Complete(g, &helpLabel, 8, G_HELP | G_BUTTON | G_ENDS);
  else
    return false;
  return true;
}
