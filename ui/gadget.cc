/*
 * Draws gadgets by kind, finds them by position, hot letter or tab order, and carries reports to
 * the dialog's hook. The hook is a single pointer shared by the whole process, so whoever replaces
 * it must put back the previous one that DialogSetHook returns.
 */
#include "ui/gadget.h"

#include "core/console/console.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/dropdown.h"
#include "ui/hot_key.h"
#include "ui/list.h"
#include "ui/text_entry.h"

namespace {

DialogHook dialogHook = nullptr;

bool Enabled(const Gadget* g) {
  return !(g->attributes & GA_DISABLED);
}

}  // namespace

DialogHook DialogSetHook(DialogHook hook) {
  DialogHook previous = dialogHook;
  dialogHook = hook;
  return previous;
}

DialogHook DialogCurrentHook() {
  return dialogHook;
}

void DialogReport(Gadget* first, Gadget* gadget, int dx, int dy, int reason) {
  if (dialogHook) dialogHook(first, gadget, dx, dy, reason);
}

void GadgetDraw(Gadget* g, int dx, int dy, bool focused) {
  MouseHide();
  // The hook runs before the kind is tested, so it can still change the record that is about to be
  // drawn. A gadget with none of the kinds below gets no drawing but the hook's.
  DialogReport(g, g, dx, dy, HOOK_DRAW);
  if (g->flags & G_BUTTON)
    ButtonDraw(g, dx, dy, focused);
  else if (g->flags & G_LIST)
    ListDraw(g, dx, dy, focused);
  else if (g->flags & G_DROPDOWN)
    DropDownDraw(g, dx, dy);
  else if (g->flags & G_STRING)
    TextEntryDraw(g, dx, dy);
  else if (g->flags & (G_CHECK | G_RADIO))
    CheckDraw(g, dx, dy);
  MouseShow();
}

bool GadgetContains(const Gadget* g, int dx, int dy, int column, int row) {
  int x = g->x + dx, y = g->y + dy;
  return column >= x && column < x + g->width && row >= y && row < y + g->height;
}

Gadget* GadgetAt(Gadget* first, int x, int y) {
  for (Gadget* g = first; g; g = g->next) {
    if (Enabled(g) && GadgetContains(g, 0, 0, x, y)) return g;
  }
  return nullptr;
}

Gadget* GadgetByHotKey(Gadget* first, uint16_t key) {
  int letter = FoldLetter(HotKeyLetter(key));
  if (!letter) return nullptr;
  for (Gadget* g = first; g; g = g->next) {
    if (!Enabled(g) || !g->label) continue;
    int hot = HotLetterOf(g->label->text);
    if (hot && FoldLetter(hot) == letter) return g;
  }
  return nullptr;
}

Gadget* GadgetNextFocusable(Gadget* first, Gadget* gadget) {
  for (Gadget* g = gadget ? gadget->next : first; g; g = g->next) {
    if (Enabled(g)) return g;
  }
  // Wraps round to the start and stops at gadget, since everything after it has been tried. With
  // A, B and C enabled, C leads to A.
  for (Gadget* g = first; g; g = g->next) {
    if (Enabled(g)) return g;
    if (g == gadget) break;
  }
  return nullptr;
}

Gadget* GadgetPreviousFocusable(Gadget* first, Gadget* gadget) {
  Gadget* before = nullptr;  // the last enabled one before gadget
  Gadget* last = nullptr;    // the last enabled one of the chain
  bool passed = false;
  for (Gadget* g = first; g; g = g->next) {
    if (g == gadget) passed = true;
    if (!Enabled(g)) continue;
    if (!passed) before = g;
    last = g;
  }
  // Nothing enabled before gadget means wrapping to the end: from A in A, B, C this gives C. A
  // null gadget is never passed, so it gives the last enabled one too.
  return before ? before : last;
}

void GadgetExclude(Gadget* first, Gadget* gadget, int dx, int dy, bool report) {
  for (Gadget* g = first; g; g = g->next) {
    // A zero exclude mask matches nothing, not even the gadget itself.
    if (!(g->exclude & gadget->exclude)) continue;
    // Cleared before the report and the drawing so that both see the new state. The gadget itself
    // is cleared too, so a caller wanting it selected must set the flag after this call.
    g->flags &= ~G_SELECTED;
    if (report) DialogReport(first, g, dx, dy, HOOK_CHANGED);
    GadgetDraw(g, dx, dy, false);
  }
}
