/*
 * Runs a list's keyboard and mouse interaction and returns the event that ended it. Run copies the
 * position out of ListInfo, then hands one event at a time to Key, Press or the wheel scrolling,
 * which move just the copies. Update compares the copies with what was last shown, stores them,
 * reports a change and redraws. RepeatArrow and DragKnob read events in loops of their own while
 * the button is held, and call Update themselves.
 */
#include "core/console/bios_keys.h"
#include "ui/hot_key.h"
#include "ui/list.h"
#include "ui/list_draw.h"
#include "ui/list_knob.h"
#include "ui/palette.h"

namespace {

// Auto-repeat of the arrows: the first repeat after more than 7 ticks, then
// one whenever more than 1 tick has passed since the last.
constexpr uint32_t kRepeatDelay = 7;
constexpr uint32_t kRepeatInterval = 1;

// One run of the list handler: the list's position and what the screen and
// the dialog hook last saw of it.
class ListRun {
 public:
  // The entry count is taken once, so the list must keep its length while the run lasts.
  ListRun(Gadget* first, Gadget* g, int dx, int dy)
      : first_(first),
        g_(g),
        info_(static_cast<ListInfo*>(g->special)),
        dx_(dx),
        dy_(dy),
        x_(g->x + dx),
        y_(g->y + dy),
        w_(g->width),
        h_(g->height),
        rows_(ListRows(g)),
        count_(ListCount(info_)) {}

  ConsoleEvent* Run();

 private:
  // What one event did.
  enum Outcome { STAY, LEAVE };
  Outcome Key(ConsoleEvent* ev);
  Outcome Press(ConsoleEvent* ev);
  void Search(int typed);
  void ToggleMark(int index);
  void ScrollUp();
  void ScrollDown();
  void RepeatArrow(bool up);
  void DragKnob(int grab);
  void JumpKnob(int trackRow);
  // Keeps the current entry inside the window after top moved.
  void PullCurrent();
  // Stores the position, reports a change made by a key or click, and
  // redraws entries and bar when anything changed (or force, or a mark).
  void Update(bool force, int knobColour = Palette::ListKnob, int knobPos = -1);
  const TextItem* Entry(int index) const {
    return info_->entries ? info_->entries[index] : nullptr;
  }

  Gadget* first_;
  Gadget* g_;
  ListInfo* info_;
  int dx_, dy_;
  int x_, y_, w_, h_, rows_, count_;
  int current_ = 0, top_ = 0;
  int shownCurrent_ = 0, shownTop_ = 0;
  bool unreported_ = false;  // a key or click moved the current entry since the last report
  bool redraw_ = false;      // a mark changed
};

void ListRun::Update(bool force, int knobColour, int knobPos) {
  if (!force && !redraw_ && current_ == shownCurrent_ && top_ == shownTop_) return;
  redraw_ = false;
  // Stored before the report, so that the hook finds the new position in ListInfo.
  info_->current = static_cast<int16_t>(current_);
  info_->top = static_cast<int16_t>(top_);
  if (unreported_) {
    unreported_ = false;
    DialogReport(first_, g_, dx_, dy_, HOOK_CHANGED);
  }
  ListDrawEntries(g_, dx_, dy_);
  // A drag passes the knob position under the pointer, since the one computed from top_ may be
  // another row.
  ListDrawBar(g_, dx_, dy_, knobPos >= 0 ? knobPos : KnobPos(top_, rows_, count_), knobColour);
  shownCurrent_ = current_;
  shownTop_ = top_;
}

void ListRun::ToggleMark(int index) {
  if (!(info_->flags & L_MULTI) || !info_->entries) return;
  TextItem* entry = info_->entries[index];
  entry->flags ^= I_MARK;
  // Unmarking does not clear L_MARKED here, so the flag tells that something was marked, not that
  // a mark remains.
  if (entry->flags & I_MARK) info_->flags |= L_MARKED;
}

// The first later entry that starts with the typed letter, else the first
// later one that starts with something sorting after it; never wraps.
void ListRun::Search(int typed) {
  if (!info_->entries) return;
  typed = FoldLetter(typed);
  int hit = -1;
  for (int i = current_ + 1; i < count_ && hit < 0; ++i) {
    // The cast keeps characters above 0x7F positive, so that they compare properly with the typed
    // code.
    if (FoldLetter(static_cast<unsigned char>(Entry(i)->text[0])) == typed) hit = i;
  }
  for (int i = current_ + 1; i < count_ && hit < 0; ++i) {
    if (FoldLetter(static_cast<unsigned char>(Entry(i)->text[0])) > typed) hit = i;
  }
  if (hit < 0) return;
  current_ = hit;
  // A hit below the window becomes its last row: with 5 rows, hit 12 gives top 8 and shows 8 to
  // 12.
  if (current_ >= top_ + rows_) top_ = current_ - rows_ + 1;
}

// Moves the window, not the current entry, unless that entry would drop off the last row: with 5
// rows, top 3 and current 7 become 2 and 6.
void ListRun::ScrollUp() {
  if (top_ <= 0) return;
  if (current_ == top_ + rows_ - 1) --current_;
  --top_;
}

void ListRun::ScrollDown() {
  // A list shorter than the window makes the limit negative, so it does not scroll.
  if (top_ >= count_ - rows_) return;
  if (current_ == top_) ++current_;
  ++top_;
}

void ListRun::PullCurrent() {
  if (current_ < top_)
    current_ = top_;
  else if (current_ > top_ + rows_ - 1)
    current_ = top_ + rows_ - 1;
}

// Press has already made the first step, which is drawn here before the waiting starts. Pressed at
// tick 100, the arrow can repeat at 108, then 110, 112 and so on. Only the button is watched, so
// scrolling goes on when the pointer slips off the arrow.
void ListRun::RepeatArrow(bool up) {
  uint32_t start = ClockTicks(), last = start;
  Update(false);
  for (;;) {
    ConsoleEvent* ev = EventPoll();
    if (!(ev->buttons & BUTTON_LEFT)) return;
    uint32_t now = ClockTicks();
    if (now - start > kRepeatDelay && now - last > kRepeatInterval) {
      last = now;
      int was = current_;
      up ? ScrollUp() : ScrollDown();
      if (current_ != was) unreported_ = true;
      Update(false);
    }
  }
}

// grab is the row within the knob where it was pressed. Subtracting it keeps the knob from jumping
// under the pointer: a knob at 3 pressed on track row 4 has grab 1, and moving to track row 6 puts
// it at 5.
void ListRun::DragKnob(int grab) {
  int k = KnobSize(rows_, count_);
  int pos = KnobPos(top_, rows_, count_);
  ListDrawBar(g_, dx_, dy_, pos, Palette::ListKnobSelect);
  int lastRow = -1;
  // The release may come with the last move: its row counts too.
  for (;;) {
    ConsoleEvent* ev = EventPoll();
    if (ev->mouseRow != lastRow) {
      lastRow = ev->mouseRow;
      pos = ev->mouseRow - (y_ + 1) - grab;
      if (pos > rows_ - k) pos = rows_ - k;
      if (pos < 0) pos = 0;
      int was = current_;
      top_ = TopFromKnob(pos, rows_, count_);
      PullCurrent();
      if (current_ != was) unreported_ = true;
      // Forced, because the knob can move while top_ stays: with 10 rows and 12 entries, knob
      // positions 1 and 2 both give top 2.
      Update(true, Palette::ListKnobSelect, pos);
    }
    if (!(ev->buttons & BUTTON_LEFT)) break;
  }
  // Puts the knob back in its normal colour, on the row that belongs to top_.
  Update(true);
}

void ListRun::JumpKnob(int trackRow) {
  int k = KnobSize(rows_, count_);
  // Centres the knob on the click, then clamps it to the track: size 3 and track row 6 give rows 5
  // to 7. Run's Update does the drawing.
  int pos = trackRow - k / 2;
  if (pos > rows_ - k) pos = rows_ - k;
  if (pos < 0) pos = 0;
  int was = current_;
  top_ = TopFromKnob(pos, rows_, count_);
  PullCurrent();
  if (current_ != was) unreported_ = true;
}

ListRun::Outcome ListRun::Key(ConsoleEvent* ev) {
  int was = current_;
  int ch = ev->key & 0xFF;
  switch (ev->key) {
    case KEY_ESC:
      info_->result = LIST_ESC;
      return LEAVE;
    case KEY_TAB:
    case KEY_BACK_TAB:
      info_->result = LIST_LEFT;
      return LEAVE;
    case KEY_LEFT:
      // The event itself is rewritten, so whoever receives it from Run sees Tab or Back Tab
      // instead of an arrow.
      ev->key = KEY_BACK_TAB;
      info_->result = LIST_LEFT;
      return LEAVE;
    case KEY_RIGHT:
      ev->key = KEY_TAB;
      info_->result = LIST_LEFT;
      return LEAVE;
    case KEY_RETURN:
      info_->result = LIST_ENTER;
      return LEAVE;
    case KEY_DOWN:
      if (current_ + 1 < count_ && ++current_ >= top_ + rows_) ++top_;
      break;
    case KEY_UP:
      if (current_ > 0 && --current_ < top_) --top_;
      break;
    case KEY_PGUP:
      // Pages overlap by one row: with 5 rows, top 10 becomes 6, and the old first entry is now
      // the last one shown.
      top_ = top_ - rows_ + 1 > 0 ? top_ - rows_ + 1 : 0;
      current_ = top_;
      break;
    case KEY_PGDN:
      // With 5 rows and 16 entries, top 10 would become 14 but is held at 11, and the current
      // entry becomes 15, the last.
      top_ = top_ + rows_ - 1 < count_ - rows_ ? top_ + rows_ - 1 : count_ - rows_;
      if (top_ < 0) top_ = 0;
      current_ = top_ + rows_ - 1 < count_ - 1 ? top_ + rows_ - 1 : count_ - 1;
      break;
    default:
      if (ch == ' ') {
        ToggleMark(current_);
        if (current_ + 1 < count_ && ++current_ >= top_ + rows_) ++top_;
        // On the last entry the position does not move, so the changed mark has to ask for the
        // redraw.
        redraw_ = true;
      } else if (ch >= 0x1C && ch <= 0xFE) {
        // Tested before the hot keys, so a typed letter searches and does not leave the list.
        Search(ch);
      } else if (GadgetByHotKey(first_, ev->key)) {
        return LEAVE;
      }
      break;
  }
  if (current_ != was) unreported_ = true;
  return STAY;
}

ListRun::Outcome ListRun::Press(ConsoleEvent* ev) {
  int col = ev->mouseColumn, row = ev->mouseRow;
  bool barColumns = col == x_ + w_ - 1 || col == x_ + w_;
  bool entryRows = row >= y_ + 1 && row <= y_ + h_ - 2;
  if (barColumns && entryRows) {
    int trackRow = row - (y_ + 1);
    int pos = KnobPos(top_, rows_, count_);
    if (trackRow >= pos && trackRow < pos + KnobSize(rows_, count_))
      DragKnob(trackRow - pos);
    else
      JumpKnob(trackRow);
    return STAY;
  }
  if (entryRows && col >= x_ + 1 && col <= x_ + w_ - 3) {
    int index = top_ + row - (y_ + 1);
    // A click on the blank rows below the last entry does nothing.
    if (index >= count_) return STAY;
    bool isCurrent = index == current_;
    // Choosing returns before ToggleMark, so the click that ends the list leaves the marks alone.
    if ((isCurrent && (ev->buttons & BUTTON_DOUBLE_LEFT)) || (g_->attributes & GA_CLICKENDS)) {
      if (!isCurrent) unreported_ = true;
      current_ = index;
      info_->result = LIST_CHOSEN;
      return LEAVE;
    }
    ToggleMark(index);
    current_ = index;
    // Set even for a click on the entry that is already current; redraw_ then makes Update go
    // through and report it.
    unreported_ = true;
    redraw_ = true;
    return STAY;
  }
  if (barColumns && (row == y_ + h_ - 1 || row == y_)) {
    int was = current_;
    row == y_ ? ScrollUp() : ScrollDown();
    if (current_ != was) unreported_ = true;
    RepeatArrow(row == y_);
    return STAY;
  }
  if (col >= x_ && col < x_ + w_ && row >= y_ && row < y_ + h_) return STAY;  // the frame
  info_->result = LIST_LEFT;
  return LEAVE;
}

ConsoleEvent* ListRun::Run() {
  int current = info_->current;
  // Brings a current entry below the window into view before the first draw: 5 rows, top 0 and
  // current 7 give top 3.
  if (info_->top + rows_ <= current) info_->top = static_cast<int16_t>(current - rows_ + 1);
  GadgetDraw(g_, dx_, dy_, true);
  // The shown pair starts out equal, so the first Update draws nothing unless an event changed
  // something.
  current_ = shownCurrent_ = info_->current;
  top_ = shownTop_ = info_->top;

  ConsoleEvent* ev = EventCurrent();
  // An empty list waits for a single event and returns it, so the code below can count on at least
  // one entry.
  if (count_ == 0) {
    info_->result = LIST_LEFT;
    ev = EventGet();
    if (ev->key == KEY_ESC)
      info_->result = LIST_ESC;
    else if (ev->key == KEY_RETURN)
      info_->result = LIST_ENTER;
    CursorHide();
    return ev;
  }

  // A key that is still current is not acted on again, while a mouse press is, so the click that
  // enters the list also works on it.
  if (ev->key != 0) ev = EventGet();
  for (;;) {
    if (info_->flags & L_OWNERDRAW) {
      info_->current = static_cast<int16_t>(current_);
      info_->top = static_cast<int16_t>(top_);
      // The hook runs before the event is handled and may move the list: the position is stored
      // for it and read back afterwards.
      DialogReport(g_, g_, dx_, dy_, HOOK_LISTEVENT);
      current_ = info_->current;
      top_ = info_->top;
    }
    Outcome outcome = STAY;
    if (ev->key) {
      outcome = Key(ev);
    } else if (ev->wheel) {
      // Three entries a notch; the current entry stays in view.
      int was = current_;
      for (int i = 0; i < 3 * (ev->wheel < 0 ? -ev->wheel : ev->wheel); ++i) {
        ev->wheel < 0 ? ScrollUp() : ScrollDown();
      }
      if (current_ != was) unreported_ = true;
    } else if (ev->buttons & BUTTON_LEFT) {
      outcome = Press(ev);
    }
    // Done before the test for leaving, so that a clicked choice is shown and reported too.
    Update(false);
    if (outcome == LEAVE) break;
    ev = EventGet();
  }
  info_->current = static_cast<int16_t>(current_);
  // Still set only if Update found the position back where it was last shown and returned early.
  if (unreported_) DialogReport(first_, g_, dx_, dy_, HOOK_CHANGED);
  info_->top = static_cast<int16_t>(top_);
  CursorHide();
  return ev;
}

}  // namespace

ConsoleEvent* ListHandler(Gadget* first, Gadget* list, int dx, int dy) {
  // A list without data is just drawn, and the next event goes straight back to the caller.
  if (!list->special) {
    GadgetDraw(list, dx, dy, true);
    return EventGet();
  }
  return ListRun(first, list, dx, dy).Run();
}
