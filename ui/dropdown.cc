/*
 * Draws a one-line choice field and runs it while it has the focus, as a loop over two steps: one
 * reads keys in the text zone, the other opens or closes the pop-up list from the arrow zone. Both
 * steps leave their last event in ev_, from which the loop picks the next zone or which it returns
 * as unused. The field and the pop-up's list gadget share one ListInfo, so an entry chosen in the
 * list shows in the field at the next draw.
 */
#include "ui/dropdown.h"

#include "core/console/bios_keys.h"
#include "ui/draw.h"
#include "ui/hot_key.h"
#include "ui/list.h"
#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

// Includes the list's frame: ListRows takes off two, which leaves four entries visible.
constexpr int kPopupHeight = 6;

const char* CurrentText(const ListInfo* info) {
  if (!info || !info->entries) return "";
  int count = ListCount(info);
  if (info->current < 0 || info->current >= count) return "";
  return info->entries[info->current]->text;
}

// Relies on EventPoll refreshing the record that EventCurrent returns.
void WaitForButtonsUp() {
  while (EventCurrent()->buttons & 7) EventPoll();
}

// The field's two zones on its row: the text (all but the last column) and
// the arrow (the last column).
enum Zone { NO_ZONE, TEXT_ZONE, ARROW_ZONE };

class DropDownRun {
 public:
  DropDownRun(Gadget* first, Gadget* g, int dx, int dy)
      : first_(first),
        g_(g),
        info_(static_cast<ListInfo*>(g->special)),
        dx_(dx),
        dy_(dy),
        x_(g->x + dx),
        y_(g->y + dy),
        popup_{static_cast<int16_t>(x_),
               static_cast<int16_t>(y_ + 1),
               g->width,
               kPopupHeight,
               0,
               0,
               nullptr,
               W_NOFRAME | W_NOSHADOW,
               0,
               nullptr},
        list_{nullptr,
              nullptr,
              static_cast<int16_t>(x_),
              static_cast<int16_t>(y_ + 1),
              g->width,
              kPopupHeight,
              G_LIST | G_ENDS,
              GA_CLICKENDS,
              info_,
              0} {}

  ConsoleEvent* Run();

 private:
  // With x_ = 10 and width 12 the text zone is columns 10 to 20 and the arrow is column 21.
  Zone ZoneAt(int column, int row) const {
    if (row != y_) return NO_ZONE;
    if (column >= x_ && column <= x_ + g_->width - 2) return TEXT_ZONE;
    if (column == x_ + g_->width - 1) return ARROW_ZONE;
    return NO_ZONE;
  }
  void Close() {
    if (!open_) return;
    WindowClose(&popup_);
    open_ = false;
  }
  // Steps in the text zone and the arrow zone; false to leave with ev_.
  bool TextStep();
  bool ArrowStep();
  void ReportChange() { DialogReport(first_, g_, dx_, dy_, HOOK_CHANGED); }

  Gadget* first_;
  Gadget* g_;
  ListInfo* info_;
  // Must stay declared before popup_ and list_: members are initialized in declaration order, and
  // both records are built from x_ and y_.
  int dx_, dy_, x_, y_;
  WindowRecord popup_;
  Gadget list_;
  bool open_ = false;
  ConsoleEvent* ev_ = nullptr;
  // Set by F4. Without it Run would see a nonzero key and go back to the text zone.
  bool toArrow_ = false;
};

bool DropDownRun::TextStep() {
  CursorSetShape(7, 8);
  CursorSetPosition(x_, y_);
  ev_ = EventGet();
  uint16_t key = ev_->key;
  int count = ListCount(info_);
  switch (key) {
    case 0:
      return true;
    case KEY_ESC:
    case KEY_BACK_TAB:
    case KEY_TAB:
    case KEY_RETURN:
      return false;
    case KEY_F4:
      toArrow_ = true;
      return true;
    case KEY_UP:
      if (info_->current > 0) {
        --info_->current;
        ReportChange();
      }
      return true;
    case KEY_DOWN:
      if (info_->current + 1 < count) {
        ++info_->current;
        ReportChange();
      }
      return true;
    default: {
      // Its own hot letter is ignored; any other key is the dialog's.
      int hot = g_->label ? HotLetterOf(g_->label->text) : 0;
      // True stays in the field; false ends Run, which hands the key back.
      return hot && FoldLetter(hot) == FoldLetter(HotKeyLetter(key));
    }
  }
}

bool DropDownRun::ArrowStep() {
  if (open_) {
    bool click = ev_->buttons & BUTTON_LEFT;
    Close();
    if (click) WaitForButtonsUp();
    return true;
  }
  // On failure the event that asked for the list goes back to the caller.
  if (!WindowOpen(&popup_, 0)) return false;
  open_ = true;
  WaitForButtonsUp();
  EventCurrent()->key = KEY_TAB;  // used: the list reads a fresh event
  int remembered = info_->current;
  info_->result = LIST_LEFT;
  // The origin is 0, 0 because list_ already holds screen coordinates.
  ev_ = ListHandler(first_, &list_, 0, 0);
  switch (info_->result) {
    case LIST_ESC:
      return false;
    case LIST_LEFT:
      // Moving through the list changes current, so leaving without a choice puts it back: from
      // entry 3 to 5 and then a click outside gives 3 again.
      info_->current = static_cast<int16_t>(remembered);
      // Tab, Shift+Tab (also from Left and Right) and another gadget's hot
      // letter leave; a click is looked at below.
      return ev_->key == 0;
    case LIST_CHOSEN:
      WaitForButtonsUp();
      [[fallthrough]];
    default:
      Close();
      ReportChange();
      return true;
  }
}

ConsoleEvent* DropDownRun::Run() {
  ev_ = EventCurrent();
  Zone zone = TEXT_ZONE;
  if (ev_->buttons & BUTTON_LEFT) zone = ZoneAt(ev_->mouseColumn, ev_->mouseRow);
  if (zone != NO_ZONE) {
    GadgetDraw(g_, dx_, dy_, true);
    for (;;) {
      toArrow_ = false;
      bool stay = zone == TEXT_ZONE ? TextStep() : ArrowStep();
      if (!stay) break;
      if (toArrow_) {
        zone = ARROW_ZONE;
        continue;
      }
      // Only a fresh mouse press can select the arrow or leave the field; after a key or a release
      // the text zone is next.
      bool pressed = ev_->key == 0 && (ev_->buttons & BUTTON_LEFT);
      if (pressed && !GadgetContains(g_, dx_, dy_, ev_->mouseColumn, ev_->mouseRow)) break;
      zone = pressed ? ZoneAt(ev_->mouseColumn, ev_->mouseRow) : TEXT_ZONE;
      if (zone == NO_ZONE) zone = TEXT_ZONE;
      GadgetDraw(g_, dx_, dy_, true);
    }
  }
  // A step may leave the pop-up open when it ends the loop, so it is closed here on every way out.
  Close();
  CursorHide();
  return ev_;
}

}  // namespace

void DropDownDraw(Gadget* g, int dx, int dy) {
  int x = g->x + dx, y = g->y + dy;
  if (g->label) {
    DrawHotText(g->label->text, x + g->label->x, y + g->label->y, Toolkit.windowColour,
                Toolkit.hotColour);
  }
  ScreenPutChar(Toolkit.windowColour, 0xB3, x, y);
  ScreenPutChar(Palette::List, ' ', x + 1, y);
  // The bars, the blank and the arrow take four cells: width 12 leaves 8 for the text.
  DrawTextPadded(CurrentText(static_cast<const ListInfo*>(g->special)), g->width - 4, Palette::List,
                 x + 2, y);
  ScreenPutChar(Toolkit.windowColour, 0xB3, x + g->width - 2, y);
  ScreenPutChar(Palette::ListKnob, 0x19, x + g->width - 1, y);
}

ConsoleEvent* DropDownHandler(Gadget* first, Gadget* g, int dx, int dy) {
  // Without a ListInfo there is nothing to choose, so the next event goes straight back.
  if (!g->special) {
    GadgetDraw(g, dx, dy, true);
    return EventGet();
  }
  return DropDownRun(first, g, dx, dy).Run();
}
