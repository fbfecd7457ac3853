/*
 * Runs a modal dialog over a linked list of gadgets. DialogRun prepares and draws the gadgets,
 * picks the initial focus and starts a Dialog, whose loop lets the focused gadget's handler fetch
 * an event and then acts on what comes back: clicks, focus keys, Return, Esc and hot keys.
 * Selection lives in the gadgets' flags, and changes made by activation are reported to the hook.
 * The hook, the cursor and the current event are shared with the caller, so DialogRun restores the
 * first two and clears the third when it ends.
 */
#include "ui/dialog.h"

#include "core/console/bios_keys.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/dropdown.h"
#include "ui/list.h"
#include "ui/standard_buttons.h"
#include "ui/text_entry.h"

namespace {

bool Enabled(const Gadget* g) {
  return !(g->attributes & GA_DISABLED);
}

bool SameKind(const Gadget* a, const Gadget* b) {
  return (a->flags & G_KINDS) == (b->flags & G_KINDS);
}

// An event that carries a key is treated as a key even if the button is down.
bool IsLeftPress(const ConsoleEvent* ev) {
  return ev->key == 0 && (ev->buttons & BUTTON_LEFT);
}

// What the dialog's main loop keeps between events.
class Dialog {
 public:
  Dialog(Gadget* first, int dx, int dy, Gadget* focus)
      : first_(first), dx_(dx), dy_(dy), focus_(focus) {}

  // Runs until a gadget ends the dialog; null for Esc.
  Gadget* Run();

 private:
  ConsoleEvent* RunHandler(Gadget* g);
  // Gives the focus to g, redrawing the old focus unfocused.
  void MoveFocus(Gadget* g);
  // Activates g (null: empty space) by key or by mouse; true when that ends
  // the dialog, with the ending gadget in *ending.
  bool Activate(Gadget* g, bool mouse, Gadget** ending);
  bool ActivateOrFocus(Gadget* g, Gadget** ending);
  Gadget* ArrowTarget(bool backward) const;

  Gadget* first_;
  int dx_, dy_;
  // Null while nothing has the focus, as after a click on empty space.
  Gadget* focus_;
};

// Returns the event that the gadget left for the loop. G_CUSTOM is tested first, so it overrides
// the kind bits.
ConsoleEvent* Dialog::RunHandler(Gadget* g) {
  if (g->flags & G_CUSTOM) {
    if (!DialogCurrentHook()) return EventGet();
    // The hook has to fetch an event itself; otherwise the loop would act on the previous one
    // again.
    DialogReport(first_, g, dx_, dy_, HOOK_CUSTOM);
    return EventCurrent();
  }
  if (g->flags & G_BUTTON) return ButtonHandler(first_, g, dx_, dy_);
  if (g->flags & G_LIST) return ListHandler(first_, g, dx_, dy_);
  if (g->flags & G_DROPDOWN) return DropDownHandler(first_, g, dx_, dy_);
  if (g->flags & G_STRING) return TextEntryHandler(first_, g, dx_, dy_);
  if (g->flags & (G_CHECK | G_RADIO)) return CheckHandler(first_, g, dx_, dy_);
  GadgetDraw(g, dx_, dy_, true);
  return EventGet();
}

// Does not draw the new focus: the next pass of Run does that through the gadget's handler.
void Dialog::MoveFocus(Gadget* g) {
  if (focus_ && focus_ != g) GadgetDraw(focus_, dx_, dy_, false);
  focus_ = g;
}

// The loop repeats when the mouse is dragged off a gadget: the one under the pointer is then
// activated in its place.
bool Dialog::Activate(Gadget* g, bool mouse, Gadget** ending) {
  for (;;) {
    if (!g) {
      if (focus_) {
        Gadget* old = focus_;
        focus_ = nullptr;
        GadgetDraw(old, dx_, dy_, false);
      }
      return false;
    }
    MoveFocus(g);
    // Custom gadgets, lists and entry fields merely take the focus here; they have no pressed
    // state to change.
    if ((g->flags & G_CUSTOM) || !(g->flags & (G_BUTTON | G_CHECK | G_RADIO))) return false;

    // A selected gadget that ends the dialog or latches is not switched off by a second
    // activation.
    bool stays = g->flags & (G_ENDS | G_LATCH);
    if (!(g->flags & G_SELECTED)) {
      GadgetExclude(first_, g, dx_, dy_, true);
      g->flags |= G_SELECTED;
      DialogReport(first_, g, dx_, dy_, HOOK_CHANGED);
    } else if (!stays) {
      g->flags &= ~G_SELECTED;
      DialogReport(first_, g, dx_, dy_, HOOK_CHANGED);
    }
    GadgetDraw(g, dx_, dy_, true);

    if (mouse) {
      // The button shows pressed while the mouse button is held over it.
      ConsoleEvent* ev = EventCurrent();
      // Keeps polling while the button is held over the gadget, so the decision below waits for a
      // release or for the pointer to leave.
      while ((ev->buttons & BUTTON_LEFT) &&
             GadgetContains(g, dx_, dy_, ev->mouseColumn, ev->mouseRow)) {
        ev = EventPoll();
      }
      if (!GadgetContains(g, dx_, dy_, ev->mouseColumn, ev->mouseRow)) {
        if (!(g->flags & G_LATCH)) g->flags &= ~G_SELECTED;
        // Gadget positions are relative to the dialog: with dx_ 10, mouse column 14 is gadget
        // column 4. Over empty space this gives null, and the next pass drops the focus.
        g = GadgetAt(first_, ev->mouseColumn - dx_, ev->mouseRow - dy_);
        continue;
      }
    }
    if (g->flags & G_ENDS) {
      // Cleared so that a gadget used again in a later run does not start out pressed; G_TOGGLE
      // gadgets keep their state.
      if (!(g->flags & G_TOGGLE)) g->flags &= ~G_SELECTED;
      *ending = g;
      return true;
    }
    return false;
  }
}

// Used for hot keys. A GA_FOCUSONLY gadget is focused without being selected; a mouse click goes
// to Activate directly and does select it.
bool Dialog::ActivateOrFocus(Gadget* g, Gadget** ending) {
  if (g->attributes & GA_FOCUSONLY) {
    MoveFocus(g);
    return false;
  }
  return Activate(g, false, ending);
}

// Up and Left move within the run of gadgets of the focus's kind, from its
// first to its last; Down and Right the other way round.
Gadget* Dialog::ArrowTarget(bool backward) const {
  if (backward) {
    Gadget* previous = GadgetPreviousFocusable(first_, focus_);
    if (previous && SameKind(previous, focus_)) return previous;
    // Nothing of the same kind comes before, so go round to the end of the run: with three radios,
    // Up on the first lands on the third. A disabled gadget ends the run.
    Gadget* last = focus_;
    while (last->next && SameKind(last->next, focus_) && Enabled(last->next)) last = last->next;
    return last;
  }
  Gadget* next = focus_->next;
  if (next && SameKind(next, focus_) && Enabled(next)) return next;
  // Restarts at each gadget that is disabled or of another kind, so on reaching the focus it holds
  // the start of the focus's own run.
  Gadget* runStart = nullptr;
  for (Gadget* g = first_; g; g = g->next) {
    if (SameKind(g, focus_) && Enabled(g)) {
      if (!runStart) runStart = g;
    } else {
      runStart = nullptr;
    }
    if (g == focus_) break;
  }
  return runStart ? runStart : focus_;
}

Gadget* Dialog::Run() {
  for (;;) {
    ConsoleEvent* ev;
    if (focus_) {
      ev = RunHandler(focus_);
      // A list signals its own end through result, which is checked before the event so that the
      // key or click behind it is not handled twice.
      if ((focus_->flags & G_LIST) && focus_->special) {
        int16_t result = static_cast<ListInfo*>(focus_->special)->result;
        if (result == LIST_ESC) return nullptr;
        if (result == LIST_ENTER || result == LIST_CHOSEN) return focus_;
      }
    } else {
      ev = EventGet();
      if (ev->key == KEY_RETURN || ev->key == KEY_ESC) return nullptr;
      if (ev->key) {
        Gadget* ending = nullptr;
        // With no focus, a key that is not a hot key just brings the focus to the first gadget
        // that can take it, and is used up by that.
        if (Gadget* hot = GadgetByHotKey(first_, ev->key)) {
          if (ActivateOrFocus(hot, &ending)) return ending;
        } else if (Gadget* g = GadgetNextFocusable(first_, nullptr)) {
          focus_ = g;
          GadgetDraw(g, dx_, dy_, true);
        }
        continue;
      }
    }

    if (IsLeftPress(ev)) {
      Gadget* ending = nullptr;
      if (Activate(GadgetAt(first_, ev->mouseColumn - dx_, ev->mouseRow - dy_), true, &ending)) {
        return ending;
      }
      continue;
    }
    if (!ev->key || !focus_) continue;

    switch (ev->key) {
      case KEY_ESC:
        return nullptr;
      case KEY_TAB:
        MoveFocus(GadgetNextFocusable(first_, focus_));
        continue;
      case KEY_BACK_TAB:
        MoveFocus(GadgetPreviousFocusable(first_, focus_));
        continue;
      case KEY_RETURN:
        // A button that ends the dialog is shown pressed first. Any other gadget is returned as it
        // is, so callers must expect gadgets without G_ENDS.
        if ((focus_->flags & G_BUTTON) && (focus_->flags & G_ENDS)) {
          GadgetExclude(first_, focus_, dx_, dy_, false);
          focus_->flags |= G_SELECTED;
          GadgetDraw(focus_, dx_, dy_, true);
          if (!(focus_->flags & G_TOGGLE)) focus_->flags &= ~G_SELECTED;
        }
        return focus_;
      case KEY_UP:
      case KEY_LEFT:
        MoveFocus(ArrowTarget(true));
        continue;
      case KEY_DOWN:
      case KEY_RIGHT:
        MoveFocus(ArrowTarget(false));
        continue;
      default:
        // Reached last, so a key that moves the focus or ends the dialog cannot serve as a hot
        // key.
        if (Gadget* hot = GadgetByHotKey(first_, ev->key)) {
          Gadget* ending = nullptr;
          if (ActivateOrFocus(hot, &ending)) return ending;
        }
        continue;
    }
  }
}

void ResetList(Gadget* g) {
  auto* info = static_cast<ListInfo*>(g->special);
  if (!info) return;
  // Without this, a LIST_ENTER or LIST_ESC left from an earlier run could end the new dialog at
  // once.
  info->result = LIST_LEFT;
  // L_RESETMARKS is a one-time request: the marks are cleared on this run, then the flag itself.
  if (!(info->flags & L_RESETMARKS)) return;
  if (info->entries) {
    int count = ListCount(info);
    for (int i = 0; i < count; ++i) info->entries[i]->flags &= ~I_MARK;
  }
  info->flags &= ~L_RESETMARKS;
}

// Has to come before the gadget's first draw: it turns an integer field's value into text and
// completes standard buttons.
void Prepare(Gadget* g) {
  if ((g->flags & G_STRING) && (g->flags & G_INTEGER)) TextEntryWriteValue(g);
  if (g->flags & G_LIST) ResetList(g);
  CompleteStandardButton(g);
}

}  // namespace

Gadget* DialogRun(Gadget* first, int dx, int dy, DialogHook hook) {
  // Dialogs can nest, for instance when a hook opens one; the outer hook is put back at the end.
  DialogHook previous = DialogSetHook(hook);
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  CursorHide();

  Gadget* focus = nullptr;
  // The last enabled gadget with GA_FOCUS wins. It is drawn after the loop, so its HOOK_START
  // comes before its first focused draw.
  for (Gadget* g = first; g; g = g->next) {
    Prepare(g);
    if ((g->attributes & GA_FOCUS) && Enabled(g)) {
      // A candidate that loses to a later one still has to be seen.
      if (focus) GadgetDraw(focus, dx, dy, false);
      focus = g;
    } else {
      GadgetDraw(g, dx, dy, false);
    }
    DialogReport(first, g, dx, dy, HOOK_START);
  }
  if (focus) GadgetDraw(focus, dx, dy, true);

  Gadget* ending = Dialog(first, dx, dy, focus).Run();

  CursorSetShape(cursor[0], cursor[1]);
  CursorSetPosition(cursor[2], cursor[3]);
  DialogSetHook(previous);
  ConsoleEvent* ev = EventCurrent();
  // The key or click that closed the dialog is wiped, so the caller does not act on it as well.
  ev->key = 0;
  ev->buttons = 0;
  return ending;
}
