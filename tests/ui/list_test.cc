/*
 * Drives a list gadget inside a running dialog with scripted keys, clicks, drags and wheel turns,
 * then checks the position, marks and result it leaves and the cells it drew. A typical test
 * creates a UiScreen, builds a ListDialog, queues input and Then callbacks on ui.console, and
 * calls Run, which works through the script until something ends the dialog. Queueing has to come
 * first because Run does not return before that. Then callbacks see the state at their place in
 * the script, while checks after Run see the final ListInfo. The knob arithmetic and
 * ListEnsureMark are called directly, without running a dialog.
 */
#include "ui/list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/console/bios_keys.h"
#include "tests/support/ui_screen.h"
#include "ui/dialog.h"
#include "ui/list_knob.h"
#include "ui/palette.h"

namespace {

// The dialog's origin on the screen. Gadget positions are relative to it, so the list covers
// columns 12 to 41 and rows 4 to 15, and Apply at (40, 14) is clicked at (kDx + 42, kDy + 15).
constexpr int kDx = 10, kDy = 3;
// The list gadget sits at (2, 1) of the dialog, 30 x 12: ten rows.
constexpr int X = kDx + 2, Y = kDy + 1, W = 30, H = 12;
// The bar takes the gadget's last column, 41. Its arrows are at rows Y and Y + H - 1, with the ten
// track rows between them.
constexpr int kBar = X + W - 1;
// Counts visible rows, not entries: with top at 15, EntryRow(0) shows entry 15. The added 1 steps
// over the top frame row.
int EntryRow(int i) {
  return Y + 1 + i;
}

// The leading zero keeps names seven characters long for n up to 100 (Entry06, Entry15), so tests
// can compare text of a fixed width.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    names.push_back("Entry" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return names;
}

// A dialog of a button, the list and OK.
struct ListDialog {
  explicit ListDialog(std::vector<std::string> entryNames, uint16_t listFlags = 0)
      : names(std::move(entryNames)) {
    for (const std::string& n : names)
      items.push_back(TextItem{nullptr, nullptr, n.c_str(), 0, 0, 0, 0});
    // Addresses are taken in a second loop, once items has its final size. Taking them while
    // push_back still grows the vector could leave pointers to elements that have since moved.
    for (TextItem& t : items) entries.push_back(&t);
    // The null pointer ends the array, as no count is set here. For an empty list it is the sole
    // element.
    entries.push_back(nullptr);
    info.entries = entries.data();
    info.flags = listFlags;
    list.special = &info;
    // The chain runs Apply, list, OK, so moving back from the list lands on Apply and moving
    // forward lands on OK.
    apply.next = &list;
    list.next = &ok;
  }
  // Starts at the head of the chain, but the focus begins on the list because of its GA_FOCUS. The
  // return value is the gadget that ended the dialog, or null after Esc.
  Gadget* Run(DialogHook hook = nullptr) { return DialogRun(&apply, kDx, kDy, hook); }

  // Each of these three vectors points into the one before it: items hold c_str() of names,
  // entries hold addresses of items. Changing the size of names or items after construction, or
  // copying the struct, would break those links or leave them aimed at the other object.
  std::vector<std::string> names;
  std::vector<TextItem> items;
  std::vector<TextItem*> entries;
  ListInfo info{};
  TextItem applyLabel{nullptr, nullptr, "&Apply", 1, 0, 0, 0};
  Gadget apply{nullptr, &applyLabel, 40, 14, 9, 3, G_BUTTON, 0, nullptr, 0};
  Gadget list{nullptr, nullptr, 2, 1, W, H, G_LIST, GA_FOCUS, nullptr, 0};
  Gadget ok{nullptr, nullptr, 50, 14, 0, 0, G_OK, 0, nullptr, 0};
};

std::pair<int, int> Cursor() {
  uint8_t c[4];
  // CursorRead fills four bytes; the tests use the last two, column then row.
  CursorRead(0xFF, c);
  return {c[2], c[3]};
}

// The track from top to bottom: 'k' for a knob cell, '.' for the track.
std::string Track(const UiScreen& ui, int rows = 10) {
  std::string track;
  for (int i = 0; i < rows; ++i) track.push_back(ui.Char(kBar, Y + 1 + i) == 0xB1 ? 'k' : '.');
  return track;
}

TEST(ListKnob, SizeAndPositionFor41EntriesInTenRows) {
  struct Case {
    int rows, count, top;
    int size, pos;
  };
  // Size is rows * rows / count rounded down, at least 1: 100 / 41 gives 2, 100 / 200 gives 1.
  // Position follows top * rows / count: 150 / 41 gives 3, 300 / 41 gives 7. Top 31 would also
  // give 7 that way, but it is the last page, so 8 is expected and the two knob cells reach the
  // bottom row. A list that fits has a full-height knob at 0.
  const Case cases[] = {
      {10, 41, 0, 2, 0}, {10, 41, 31, 2, 8}, {10, 41, 15, 2, 3},   {10, 41, 30, 2, 7},
      {10, 3, 0, 10, 0}, {10, 0, 0, 10, 0},  {10, 200, 100, 1, 5}, {10, 10, 0, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KnobSize(c.rows, c.count), c.size) << c.count;
    EXPECT_EQ(KnobPos(c.top, c.rows, c.count), c.pos) << c.count << " top " << c.top;
  }
  EXPECT_EQ(TopFromKnob(8, 10, 41), 31) << "the last knob position shows the last page";
  // 3 * 41 / 10 is 12.3 and the result is rounded up. Entry 13 maps back to knob position 3 (130 /
  // 41), whereas 12 would map to 2 and the knob would jump after a drag.
  EXPECT_EQ(TopFromKnob(3, 10, 41), 13);
  EXPECT_EQ(TopFromKnob(0, 10, 41), 0);
  EXPECT_EQ(TopFromKnob(9, 10, 200), 190);
  EXPECT_EQ(TopFromKnob(0, 10, 3), 0);
}

TEST(ListDraw, TheBarShowsTheKnobWhereTheFormulasPutIt) {
  UiScreen ui;
  ListDialog d(Numbered(41));
  d.info.top = 15;
  d.info.current = 15;
  // Takes the focus off the list, so the frame is expected single and the knob in its resting
  // colour.
  d.list.attributes = 0;
  ui.console.Then([&] {
    EXPECT_EQ(Track(ui), "...kk.....");
    EXPECT_EQ(ui.Char(kBar, Y), 0x18);
    EXPECT_EQ(ui.Char(kBar, Y + H - 1), 0x19);
    EXPECT_EQ(ui.Attribute(kBar, Y + 2), UiScreen::Attr(Palette::ListKnob));
    EXPECT_EQ(ui.Text(EntryRow(0), X + 1, W - 3), " Entry15" + std::string(W - 11, ' '));
    EXPECT_TRUE(ui.RowHas(Palette::ListBar, X + 1, EntryRow(0), W - 3)) << "the current entry";
    EXPECT_TRUE(ui.RowHas(Palette::List, X + 1, EntryRow(1), W - 3));
    EXPECT_EQ(ui.Char(X, Y), 0xDA) << "an unfocused single frame, w-1 wide";
    EXPECT_EQ(ui.Char(X + W - 2, Y), 0xBF);
  });
  // Without this Esc the dialog would go on waiting after the callback, and Run would not return.
  ui.console.Key(KEY_ESC);
  d.Run();
}

TEST(ListDraw, ShortListsStartAtTheTopAndEmptyOnesSaySo) {
  UiScreen ui;
  ListDialog three({"one", "two", "three"});
  // A top of 2 is out of range for three entries in ten rows; drawing has to bring it back to 0.
  three.info.top = 2;
  three.list.attributes = 0;
  ui.console.Then([&] {
    EXPECT_EQ(three.info.top, 0);
    EXPECT_EQ(Track(ui), "kkkkkkkkkk") << "a full-height knob";
    EXPECT_EQ(ui.Text(EntryRow(3), X + 1, W - 3), std::string(W - 3, ' '));
  });
  ui.console.Key(KEY_ESC);
  three.Run();

  ListDialog none({});
  none.list.attributes = 0;
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(EntryRow(0), X + 1, W - 3), std::string(W - 3, ' '));
    // The message belongs on the second entry row, with the first left blank. The text is 18
    // characters and W - 21 adds 9 blanks, which fills the 27 columns inside the frame.
    EXPECT_EQ(ui.Text(EntryRow(1), X + 1, W - 3), " No Entries found." + std::string(W - 21, ' '));
    EXPECT_TRUE(ui.RowHas(Palette::List, X + 1, EntryRow(1), W - 3));
  });
  ui.console.Key(KEY_ESC);
  none.Run();
  // Focused, an empty list still answers Enter and Esc.
  none.list.attributes = GA_FOCUS;
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(none.Run(), &none.list);
  EXPECT_EQ(none.info.result, LIST_ENTER);
}

TEST(ListDraw, ACurrentEntryBelowTheWindowIsBroughtIntoIt) {
  UiScreen ui;
  ListDialog d(Numbered(41));
  d.list.attributes = 0;
  d.info.top = 0;
  d.info.current = 10;  // one past the last visible row
  ui.console.Then([&] {
    // The entry becomes the top row rather than the bottom one. Scrolling just far enough would
    // have given top 1; that is what the Down key does, not the first drawing.
    EXPECT_EQ(d.info.top, 10);
    EXPECT_EQ(ui.Text(EntryRow(0), X + 2, 7), "Entry10");
  });
  ui.console.Key(KEY_ESC);
  d.Run();
}

TEST(ListHandler, LetterSearchLooksOnlyBelowTheCurrentEntry) {
  UiScreen ui;
  ListDialog d({"Alpha", "Mark", "Menu", "MenuBar", "Option"});
  d.info.current = 1;
  std::vector<int> seen;
  // Runs once after each letter, so seen gets six values, including those for letters that move
  // nothing.
  auto note = [&] { seen.push_back(d.info.current); };
  for (char c : std::string("mMznaM")) ui.console.Keys(std::string(1, c)).Then(note);
  ui.console.Key(KEY_ESC);
  EXPECT_EQ(d.Run(), nullptr);
  EXPECT_EQ(d.info.result, LIST_ESC);
  // m: Menu; M: MenuBar; z: nothing at or after it; n: the first entry
  // sorting after it; a, M: nothing below, and no wrap.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 3, 4, 4, 4}));
}

TEST(ListHandler, LeftAndRightLeaveTheListAsShiftTabAndTab) {
  UiScreen ui;
  ListDialog d(Numbered(5));
  ui.console.Key(KEY_LEFT).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 42, kDy + 15)); });
  ui.console.Key(KEY_TAB).Key(KEY_RIGHT).Then(
      [] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 52, kDy + 15)) << "Right goes on to OK"; });
  ui.console.Key(KEY_ESC);
  d.Run();
  // Right was the last way out of the list and Esc was pressed on OK, yet the result is LIST_LEFT.
  // It tells that the list was left, not in which direction.
  EXPECT_EQ(d.info.result, LIST_LEFT);
}

TEST(ListHandler, KeysMoveScrollAndMarkTheCurrentEntry) {
  struct Case {
    const char* name;
    uint16_t flags;
    std::vector<KeyCode> keys;
    int current, top;
    std::vector<int> marked;
    bool markedFlag;  // L_MARKED: set whenever an entry got marked
  };
  // A page is nine entries, so one stays in view: PgDn from 0 gives top 9 and puts current on the
  // last row, 18. PgUp from top 18 gives top 9 with current on the first row. At the end, current
  // stops at 40 and top at 41 - 10 = 31. The vectors with a repeat count need parentheses, since
  // braces would make a two-element list of the count and the key.
  const Case cases[] = {
      {"Space without L_MULTI moves down", 0, {KEY_SPACE, KEY_SPACE}, 2, 0, {}, false},
      {"Space with L_MULTI marks and moves down",
       L_MULTI,
       {KEY_SPACE, KEY_DOWN, KEY_SPACE},
       3,
       0,
       {0, 2},
       true},
      {"Space twice on one entry unmarks it",
       L_MULTI,
       {KEY_SPACE, KEY_UP, KEY_SPACE},
       1,
       0,
       {},
       true},
      {"Down past the window scrolls by one",
       0,
       std::vector<KeyCode>(11, KEY_DOWN),
       11,
       2,
       {},
       false},
      {"Up at the top stays", 0, {KEY_UP}, 0, 0, {}, false},
      {"PgDn", 0, {KEY_PGDN}, 18, 9, {}, false},
      {"PgDn twice", 0, {KEY_PGDN, KEY_PGDN}, 27, 18, {}, false},
      {"PgDn to the end", 0, {KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN}, 40, 31, {}, false},
      {"PgUp", 0, {KEY_PGDN, KEY_PGDN, KEY_PGUP}, 9, 9, {}, false},
      {"the last entry", 0, std::vector<KeyCode>(45, KEY_DOWN), 40, 31, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen and dialog for each case keep marks, flags and unused script entries from
    // reaching the next one.
    UiScreen ui;
    ListDialog d(Numbered(41), c.flags);
    for (KeyCode k : c.keys) ui.console.Key(k);
    ui.console.Key(KEY_RETURN);
    EXPECT_EQ(d.Run(), &d.list) << "Enter ends the dialog with the list";
    EXPECT_EQ(d.info.result, LIST_ENTER);
    EXPECT_EQ(d.info.current, c.current);
    EXPECT_EQ(d.info.top, c.top);
    std::vector<int> marked;
    for (int i = 0; i < 41; ++i) {
      if (d.items[i].flags & I_MARK) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(bool(d.info.flags & L_MARKED), c.markedFlag);
  }
}

TEST(ListHandler, TheWheelScrollsThreeEntriesANotch) {
  UiScreen ui;
  ListDialog d(Numbered(41));
  // Two notches move top by 6. Current was 0, now above the window, so it is pulled to 6. One
  // notch back gives top 3, and the window 3 to 12 still holds 6.
  ui.console.Wheel(2, X + 5, EntryRow(3)).Then([&] {
    EXPECT_EQ(ui.Text(EntryRow(0), X + 1, 8), " Entry06");
  });
  ui.console.Wheel(-1, X + 5, EntryRow(3)).Key(KEY_ESC);
  d.Run();
  EXPECT_EQ(d.info.top, 3);
  EXPECT_EQ(d.info.current, 6) << "pulled along by the top edge, then kept while in view";
}

TEST(ListHandler, DraggingTheKnobToTheLastTrackRowShowsTheLastPage) {
  UiScreen ui;
  ListDialog d(Numbered(41));
  // Presses on the first knob cell without letting go; the knob covers track rows 0 and 1 at top
  // 0. The idle tick lets the pressed state be drawn before the callback looks.
  ui.console.Mouse(BUTTON_LEFT, kBar, EntryRow(0)).Idle(1).Then([&] {
    EXPECT_EQ(ui.Attribute(kBar, EntryRow(0)), UiScreen::Attr(Palette::ListKnobSelect));
  });
  ui.console.Mouse(BUTTON_LEFT, kBar, EntryRow(4)).Idle(1).Then([&] {
    EXPECT_EQ(Track(ui), "....kk....");
    EXPECT_EQ(d.info.top, TopFromKnob(4, 10, 41));
  });
  // The pointer goes to track row 9, but a two-cell knob can start no lower than 8. The event with
  // button state 0 is the release, after which the knob returns to its normal colour.
  ui.console.Mouse(BUTTON_LEFT, kBar, EntryRow(9)).Mouse(0, kBar, EntryRow(9)).Then([&] {
    EXPECT_EQ(d.info.top, 31);
    EXPECT_EQ(d.info.current, 31) << "pulled into the window";
    EXPECT_EQ(ui.Text(EntryRow(0), X + 2, 7), "Entry31");
    EXPECT_EQ(ui.Text(EntryRow(9), X + 2, 7), "Entry40");
    EXPECT_EQ(Track(ui), "........kk");
    EXPECT_EQ(ui.Attribute(kBar, EntryRow(9)), UiScreen::Attr(Palette::ListKnob));
  });
  // A click in the track beside the knob centres the knob on it.
  ui.console.Click(kBar, EntryRow(3)).Then([&] {
    EXPECT_EQ(Track(ui), "..kk......");
    EXPECT_EQ(d.info.top, TopFromKnob(2, 10, 41));
    EXPECT_EQ(d.info.current, d.info.top + 9);
  });
  ui.console.Key(KEY_ESC);
  d.Run();
}

TEST(ListHandler, HoldingAnArrowRepeatsPacedByTheClock) {
  UiScreen ui;
  ListDialog d(Numbered(41));
  // One step on the press; held for 12 ticks: repeats at ticks 8, 10 and 12.
  ui.console.Mouse(BUTTON_LEFT, kBar, Y + H - 1).Idle(12).Mouse(0, kBar, Y + H - 1).Then([&] {
    EXPECT_EQ(d.info.top, 4);
    EXPECT_EQ(d.info.current, 4) << "the current entry moved down with the window";
  });
  // The up arrow, pressed once.
  ui.console.Click(kBar + 1, Y).Then([&] {
    EXPECT_EQ(d.info.top, 3);
    EXPECT_EQ(d.info.current, 4);
  });
  ui.console.Key(KEY_ESC);
  d.Run();
}

TEST(ListHandler, ADoubleClickChoosesTheEntryAndEndsTheDialog) {
  UiScreen ui;
  // Sets the double-click interval, without which the two clicks below might not be joined into a
  // double click.
  ToolkitInit(0);
  ListDialog d(Numbered(8));
  ui.console.Click(X + 5, EntryRow(3)).Then([&] { EXPECT_EQ(d.info.current, 3); });
  ui.console.Click(X + 5, EntryRow(3));
  EXPECT_EQ(d.Run(), &d.list);
  EXPECT_EQ(d.info.result, LIST_CHOSEN);
  EXPECT_EQ(d.info.current, 3);
}

TEST(ListHandler, ClicksMarkInMultiListsAndOutsideLeaveTheList) {
  UiScreen ui;
  ListDialog d(Numbered(8), L_MULTI);
  // The pause of 20 ticks keeps the two clicks on entry 6 from becoming a double click, which
  // would end the dialog. As single clicks they mark the entry and then unmark it.
  ui.console.Click(X + 5, EntryRow(2)).Click(X + 2, EntryRow(6)).Idle(20).Click(X + 2, EntryRow(6));
  ui.console.Click(X + 5, EntryRow(9)).Then([&] {  // below the last entry: ignored
    EXPECT_EQ(d.info.current, 6);
  });
  // A click on Apply leaves the list and presses the button.
  ui.console.Click(kDx + 42, kDy + 15).Then([&] { EXPECT_TRUE(d.apply.flags & G_SELECTED); });
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_TRUE(d.items[2].flags & I_MARK);
  EXPECT_FALSE(d.items[6].flags & I_MARK) << "marked and unmarked again";
  EXPECT_TRUE(d.info.flags & L_MARKED);
}

TEST(ListHandler, AClickEndsAClickEndsList) {
  UiScreen ui;
  ListDialog d(Numbered(8));
  d.list.attributes |= GA_CLICKENDS;
  ui.console.Click(X + 5, EntryRow(5));
  EXPECT_EQ(d.Run(), &d.list);
  EXPECT_EQ(d.info.result, LIST_CHOSEN);
  EXPECT_EQ(d.info.current, 5);
}

// Filled by CountChanges, which has no parameter to carry a result. It outlives a test, so it must
// be cleared before Run.
std::vector<int> changes;
void CountChanges(Gadget*, Gadget* g, int, int, int reason) {
  // The gadget type is tested before special is cast, because the dialog also holds gadgets whose
  // special is not a ListInfo.
  if (reason == HOOK_CHANGED && (g->flags & G_LIST)) {
    changes.push_back(static_cast<ListInfo*>(g->special)->current);
  }
}

TEST(ListHandler, ReportsEachChangeOfTheCurrentEntryOnce) {
  UiScreen ui;
  ListDialog d(Numbered(20));
  changes.clear();
  // The third Up finds current at 0 already and reports nothing. The letter e then searches below
  // entry 0 and stops at 1, as the names start with E.
  ui.console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_UP).Key(KEY_UP).Key(KEY_UP).Keys("e").Key(KEY_ESC);
  d.Run(CountChanges);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 0, 1}));
}

TEST(ListHandler, TheCursorShowsTheCurrentEntryWithLCursor) {
  UiScreen ui;
  ListDialog d(Numbered(8), L_CURSOR);
  // Highlight is expected to win over italic on entry 1. Entry 2 shows its mark although the list
  // lacks L_MULTI.
  d.items[1].flags = I_HILITE | I_ITALIC;
  d.items[2].flags = I_ITALIC | I_MARK;
  ui.console.Key(KEY_DOWN).Then([&] {
    EXPECT_EQ(Cursor(), std::make_pair(X + 1, EntryRow(1)));
    EXPECT_TRUE(ui.RowHas(Palette::ListHilite, X + 1, EntryRow(1), W - 3)) << "no bar colour";
    EXPECT_TRUE(ui.RowHas(Palette::ListItalic, X + 1, EntryRow(2), W - 3));
    EXPECT_EQ(ui.Char(X + 1, EntryRow(2)), 0x10) << "the mark";
  });
  ui.console.Key(KEY_ESC);
  d.Run();
}

TEST(ListHandler, MarksAreResetOnceOnRequest) {
  UiScreen ui;
  ListDialog d(Numbered(4), L_RESETMARKS | L_MULTI);
  d.items[1].flags = I_MARK;
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_FALSE(d.items[1].flags & I_MARK);
  // The first run clears the request along with the marks. That is why the mark set before the
  // second run survives it.
  EXPECT_FALSE(d.info.flags & L_RESETMARKS);
  d.items[1].flags = I_MARK;
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_TRUE(d.items[1].flags & I_MARK);
}

TEST(ListEnsureMark, MarksTheCurrentEntryWhenNothingIsMarked) {
  ListDialog d(Numbered(4));
  d.info.current = 2;
  // The mark is set even though the result is false. The result turns true once L_MULTI is set,
  // with the same mark in place.
  EXPECT_FALSE(ListEnsureMark(&d.info));
  EXPECT_TRUE(d.items[2].flags & I_MARK);
  EXPECT_FALSE(ListEnsureMark(&d.info)) << "a mark, but the list takes none";
  d.info.flags = L_MULTI;
  EXPECT_TRUE(ListEnsureMark(&d.info));
}

// An owner-drawn list: the hook paints rows and may move the position.
std::vector<std::pair<int, int>> drawn;  // (top, current) of each HOOK_DRAWLIST
// Acts on two reasons. Drawing records the position; a list event with F5 changes current, which
// the list has to pick up and redraw. For drawing, the hook gets the list itself as its first
// argument too.
void OwnerHook(Gadget* first, Gadget* g, int, int, int reason) {
  auto* info = static_cast<ListInfo*>(g->special);
  if (reason == HOOK_DRAWLIST) {
    EXPECT_EQ(first, g);
    drawn.push_back({info->top, info->current});
  }
  if (reason == HOOK_LISTEVENT && EventCurrent()->key == KEY_F5) info->current = 7;
}

TEST(ListHandler, AnOwnerDrawnListLetsTheHookDrawAndMove) {
  UiScreen ui;
  ListDialog d({});
  d.info.flags = L_OWNERDRAW;
  d.info.entries = nullptr;
  // Without an entries array there is no null pointer to end it, so the count has to be given.
  d.info.count = 30;
  drawn.clear();
  ui.console.Key(KEY_DOWN).Key(KEY_F5).Key(KEY_ESC);
  d.Run(OwnerHook);
  // Guards the indexing below: size() - 2 is unsigned and would wrap around on a shorter vector.
  // Three drawings are expected at least: the first one, after Down and after F5.
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[drawn.size() - 2], std::make_pair(0, 1));
  EXPECT_EQ(drawn.back(), std::make_pair(0, 7)) << "the hook's position is adopted";
  EXPECT_EQ(d.info.current, 7);
}

}  // namespace
