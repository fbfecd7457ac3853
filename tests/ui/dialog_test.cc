/*
 * Plays scripted keys, mouse events and checks against the modal dialog loop and compares the
 * gadget it returns, the flags it leaves and what it draws. Each test builds a chain of gadgets on
 * its stack, queues its input on the screen's console and then calls DialogRun, which consumes the
 * queue; a Then callback runs between two inputs, while the dialog is still open. The script must
 * therefore be queued before the run and has to end with something that closes the dialog. The
 * dialog writes into the gadgets themselves, so a second run in a test starts from the state the
 * first one left. Hooks report through globals, which a test resets before using them.
 */
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/console/bios_keys.h"
#include "tests/support/ui_screen.h"
#include "ui/hot_key.h"
#include "ui/palette.h"

namespace {

// The origin handed to DialogRun. Gadget positions are relative to it: a gadget at 2, 6 has its
// upper left corner at column 12, row 11.
constexpr int kDx = 10, kDy = 5;

// The link stays null until Chain sets it, so an unchained gadget is a complete dialog of its own.
// The casts are needed because brace initialisation refuses to narrow an int to int16_t.
Gadget MakeGadget(int x, int y, int width, int height, uint16_t flags, TextItem* label = nullptr,
                  uint16_t attributes = 0, uint32_t exclude = 0) {
  return Gadget{nullptr,
                label,
                static_cast<int16_t>(x),
                static_cast<int16_t>(y),
                static_cast<int16_t>(width),
                static_cast<int16_t>(height),
                flags,
                attributes,
                nullptr,
                exclude};
}

// The position counts from the gadget, and for a framed button from inside its frame. A check box
// or radio passes x = 4 to clear its three-cell mark: gadget column 2 plus 4 puts the text at kDx
// + 6.
TextItem Label(const char* text, int x = 1, int y = 0) {
  return TextItem{nullptr, nullptr, text, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0};
}

// Links the gadgets in the order given, which is also the Tab order. The last one's link is not
// written, so it must already be null, as MakeGadget leaves it.
void Chain(std::initializer_list<Gadget*> gadgets) {
  Gadget* previous = nullptr;
  for (Gadget* g : gadgets) {
    if (previous) previous->next = g;
    previous = g;
  }
}

// Column and row are the third and fourth bytes; the first two hold the cursor's shape. Tests use
// the cursor to find out which gadget has the focus while a dialog is running.
std::pair<int, int> Cursor() {
  uint8_t c[4];
  CursorRead(0xFF, c);
  return {c[2], c[3]};
}

// A shape whose first byte is 16 or more counts as hidden; the visible shape set by a test below
// starts at 6.
bool CursorHidden() {
  uint8_t c[4];
  CursorRead(0xFF, c);
  return c[0] >= 16;
}

// Records every report of the dialog hook.
std::vector<std::pair<Gadget*, int>> reports;
// Appends to the global list and never empties it, so a test that counts reports has to clear it
// first.
void RecordingHook(Gadget*, Gadget* g, int, int, int reason) {
  reports.push_back({g, reason});
}

// Both comparisons bind tighter than &&, so each matching report adds one and any other adds zero.
int Count(Gadget* g, int reason) {
  int n = 0;
  for (auto& r : reports) n += r.first == g && r.second == reason;
  return n;
}

// The templates hold a wrong size, a foreign label, extra flags, a focus and an exclude value, to
// show that none of these survives.
TEST(StandardButtons, AreCompletedInPlaceWhateverTheTemplateHeld) {
  UiScreen ui;
  TextItem junk = Label("&Junk");
  Gadget ok = MakeGadget(2, 6, 0, 0, G_OK, nullptr, GA_FOCUS, 3);
  Gadget cancel = MakeGadget(10, 6, 1, 1, G_CANCEL | G_CHECK, &junk);
  Gadget help = MakeGadget(22, 6, 0, 0, G_HELP);
  Chain({&ok, &cancel, &help});
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(kDy + 7, kDx + 4, 2), "OK");
    EXPECT_EQ(ui.Char(kDx + 2, kDy + 6), 0xDA) << "a 6 x 3 frame";
    EXPECT_EQ(ui.Char(kDx + 7, kDy + 8), 0xD9);
    EXPECT_EQ(ui.Text(kDy + 7, kDx + 12, 6), "Cancel");
    EXPECT_EQ(ui.Text(kDy + 7, kDx + 24, 4), "Help");
    EXPECT_EQ(ui.Attribute(kDx + 24, kDy + 7), UiScreen::Attr(Palette::GadgetHotKey));
  });
  // GA_FOCUS was dropped with the attributes: nothing has the focus, so
  // Enter ends the dialog with null.
  ui.console.Key(KEY_RETURN);
  // The first run completes the three gadgets in place; the table below and the second run use
  // them in that state.
  EXPECT_EQ(DialogRun(&ok, kDx, kDy, nullptr), nullptr);
  struct Expected {
    Gadget* g;
    const char* label;
    int width;
    uint16_t flags;
  };
  // The width is the visible text plus four: OK gives 2 + 4 = 6, Cancel 6 + 4 = 10, and Help 4 + 4
  // = 8 because the '&' is not counted. The flag words share 0x4004 and differ in a single bit
  // each, so Cancel's extra G_CHECK leaves no trace.
  for (const Expected& e : {Expected{&ok, "OK", 6, 0x4084}, Expected{&cancel, "Cancel", 10, 0x4104},
                            Expected{&help, "&Help", 8, 0x4204}}) {
    ASSERT_NE(e.g->label, nullptr);
    EXPECT_STREQ(e.g->label->text, e.label);
    EXPECT_EQ(e.g->label->x, 1);
    EXPECT_EQ(e.g->width, e.width);
    EXPECT_EQ(e.g->height, 3);
    EXPECT_EQ(e.g->flags, e.flags);
    EXPECT_EQ(e.g->attributes, 0);
    EXPECT_EQ(e.g->exclude, 0u);
  }
  // Alt+H reaches Help; OK and Cancel have no hot letter.
  ui.console.Key(BiosAltKey('o')).Key(BiosAltKey('h'));
  // Alt+O is queued first: had it triggered OK, the run would have returned that gadget instead of
  // Help.
  EXPECT_EQ(DialogRun(&ok, kDx, kDy, nullptr), &help);
}

// A radio group of four between a check box and the OK button.
struct RadioDialog {
  TextItem checkLabel = Label("&Wrap", 4), labels[4] = {Label("&Alpha", 4), Label("&Beta", 4),
                                                        Label("&Gamma", 4), Label("&Delta", 4)};
  Gadget check = MakeGadget(2, 0, 3, 1, G_CHECK | G_TOGGLE, &checkLabel);
  // Alpha starts with the focus while Beta is the selected one, so a test can tell moving the
  // focus from selecting. The four share one exclude value.
  Gadget radio[4] = {
      MakeGadget(2, 1, 3, 1, G_RADIO | G_LATCH | G_TOGGLE, &labels[0], GA_FOCUS, 1),
      MakeGadget(2, 2, 3, 1, G_RADIO | G_LATCH | G_TOGGLE | G_SELECTED, &labels[1], 0, 1),
      MakeGadget(2, 3, 3, 1, G_RADIO | G_LATCH | G_TOGGLE, &labels[2], 0, 1),
      MakeGadget(2, 4, 3, 1, G_RADIO | G_LATCH | G_TOGGLE, &labels[3], 0, 1),
  };
  // Size and label are left empty because the dialog completes a G_OK gadget itself.
  Gadget ok = MakeGadget(2, 6, 0, 0, G_OK);
  // The links point at this object's own members, so it must not be copied: a copy's chain would
  // lead into the original.
  RadioDialog() { Chain({&check, &radio[0], &radio[1], &radio[2], &radio[3], &ok}); }
  // The focused radio's row from the cursor on its mark, -1 for another gadget.
  static int FocusedRadio() {
    // The mark's column is the gadget's 2 plus 1 for the bracket, and the radios occupy rows 1 to
    // 4. A cursor at 13, 8 gives 8 - 5 - 1 = 2, which is Gamma.
    auto [x, y] = Cursor();
    return x == kDx + 3 && y >= kDy + 1 && y <= kDy + 4 ? y - kDy - 1 : -1;
  }
};

TEST(DialogRun, ArrowsWrapInsideARadioGroupOfFourAndTabLeavesIt) {
  UiScreen ui;
  RadioDialog d;
  std::vector<int> seen;
  auto note = [&] { seen.push_back(RadioDialog::FocusedRadio()); };
  ui.console.Then(note);
  for (KeyCode key : {KEY_UP, KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_LEFT}) {
    ui.console.Key(key).Then(note);
  }
  // Tab follows the chain: through the group, on to OK and round to the
  // check box; Shift+Tab back.
  ui.console.Key(KEY_TAB).Then(note).Key(KEY_TAB).Then(note);
  // OK and the check box would both be noted as -1, so these two stops compare the cursor itself.
  // On a button it stands on the first letter of the label.
  ui.console.Key(KEY_TAB).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 4, kDy + 7)); });
  ui.console.Key(KEY_TAB).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 3, kDy)); });
  ui.console.Key(KEY_BACK_TAB).Key(KEY_BACK_TAB).Then(note).Key(KEY_ESC);
  EXPECT_EQ(DialogRun(&d.check, kDx, kDy, nullptr), nullptr);
  // The start is 0; Up wraps to 3 and goes on to 2; Down gives 3, Right wraps to 0, two Downs
  // reach 2 and Left returns to 1. The two Tabs step to 2 and 3 without wrapping, and the last 3
  // is Shift+Tab entering the group from OK.
  EXPECT_EQ(seen, (std::vector<int>{0, 3, 2, 3, 0, 1, 2, 1, 2, 3, 3}));
  EXPECT_TRUE(d.radio[1].flags & G_SELECTED) << "moving the focus selects nothing";
}

TEST(DialogRun, UpFromTheFirstOfAGroupThatStartsTheChainGoesToItsLast) {
  UiScreen ui;
  RadioDialog d;
  // The group now begins at the head of the chain, so no gadget of another kind precedes it to
  // mark its start.
  d.check.flags = G_RADIO;  // the check box joins the group at the chain's start
  d.check.attributes = GA_FOCUS;
  d.radio[0].attributes = 0;
  ui.console.Key(KEY_UP).Then([] { EXPECT_EQ(RadioDialog::FocusedRadio(), 3); }).Key(KEY_ESC);
  DialogRun(&d.check, kDx, kDy, nullptr);
}

TEST(DialogRun, RadioButtonsExcludeEachOtherAndLatch) {
  UiScreen ui;
  RadioDialog d;
  // The list is global and may still hold reports from a test that ran earlier in the same
  // process.
  reports.clear();
  ui.console.Key(KEY_DEL).Then([&] { EXPECT_FALSE(d.radio[0].flags & G_SELECTED); });
  ui.console.Key(KEY_SPACE).Then([&] {
    EXPECT_TRUE(d.radio[0].flags & G_SELECTED);
    EXPECT_FALSE(d.radio[1].flags & G_SELECTED);
    // The mark is character 0x07 between the brackets. Beta's row is checked too, because losing
    // the selection has to redraw it.
    EXPECT_EQ(ui.Char(kDx + 3, kDy + 1), 0x07);
    EXPECT_EQ(ui.Char(kDx + 3, kDy + 2), ' ');
    EXPECT_EQ(ui.Text(kDy + 2, kDx + 2, 3), "( )");
  });
  ui.console.Key(KEY_DEL).Then(
      [&] { EXPECT_TRUE(d.radio[0].flags & G_SELECTED) << "Del does nothing on a latched radio"; });
  ui.console.Key(KEY_SPACE);  // latched: Space does not deselect it either
  ui.console.Keys("g");       // its hot letter selects Gamma
  ui.console.Key(KEY_ESC);
  EXPECT_EQ(DialogRun(&d.check, kDx, kDy, RecordingHook), nullptr);
  EXPECT_FALSE(d.radio[0].flags & G_SELECTED);
  EXPECT_TRUE(d.radio[2].flags & G_SELECTED);
  EXPECT_EQ(Count(&d.check, HOOK_START), 1);
  EXPECT_EQ(Count(&d.ok, HOOK_START), 1);
  EXPECT_GE(Count(&d.radio[2], HOOK_CHANGED), 1);
  // No key was aimed at Beta: it is reported because selecting Alpha deselected it.
  EXPECT_GE(Count(&d.radio[1], HOOK_CHANGED), 1);
  EXPECT_EQ(DialogCurrentHook(), nullptr) << "the previous hook is back";
}

TEST(DialogRun, SpaceTogglesACheckBoxAndAClickTogglesItBack) {
  UiScreen ui;
  RadioDialog d;
  // RadioDialog gives the focus to Alpha, so it is taken away there before the check box gets it.
  d.radio[0].attributes = 0;
  d.check.attributes = GA_FOCUS;
  ui.console.Key(KEY_SPACE).Then([&] {
    EXPECT_TRUE(d.check.flags & G_SELECTED);
    EXPECT_EQ(ui.Text(kDy, kDx + 2, 3), "[X]");
    EXPECT_EQ(ui.Text(kDy, kDx + 6, 4), "Wrap");
    EXPECT_EQ(ui.Attribute(kDx + 6, kDy), UiScreen::Attr(Palette::GadgetHotKey));
    EXPECT_EQ(ui.Attribute(kDx + 7, kDy), UiScreen::Attr(Palette::Window));
  });
  ui.console.Key(KEY_SPACE).Then([&] { EXPECT_FALSE(d.check.flags & G_SELECTED); });
  ui.console.Click(kDx + 3, kDy).Then([&] { EXPECT_TRUE(d.check.flags & G_SELECTED); });
  ui.console.Click(kDx + 3, kDy).Then([&] { EXPECT_FALSE(d.check.flags & G_SELECTED); });
  ui.console.Key(KEY_RETURN);
  // The check box has no G_ENDS, yet Enter returns it: Enter ends the dialog with whatever has the
  // focus.
  EXPECT_EQ(DialogRun(&d.check, kDx, kDy, nullptr), &d.check) << "Enter ends with the focus";
}

// A dialog of three buttons: "&Apply" keeps the dialog open, OK and
// "&Stop" end it.
struct ButtonDialog {
  TextItem applyLabel = Label("&Apply"), stopLabel = Label("&Stop");
  Gadget apply = MakeGadget(2, 0, 9, 3, G_BUTTON, &applyLabel);
  Gadget ok = MakeGadget(12, 0, 0, 0, G_OK);
  Gadget stop = MakeGadget(20, 0, 8, 3, G_BUTTON | G_ENDS, &stopLabel);
  ButtonDialog() { Chain({&apply, &ok, &stop}); }
};

TEST(DialogRun, PressingOnOkThenMovingOffBeforeTheReleaseDoesNotTriggerIt) {
  UiScreen ui;
  ButtonDialog d;
  int okX = kDx + 12, okY = kDy + 1;
  ui.console.Mouse(BUTTON_LEFT, okX + 2, okY).Then([&] {
    // A pressed button swaps its line frame for half blocks, 0xDF along the top and 0xDC along the
    // bottom. OK is six wide, so its right edge is at okX + 5.
    EXPECT_EQ(ui.Char(okX, kDy), 0xDF) << "pressed while held over it";
    EXPECT_EQ(ui.Char(okX + 5, kDy + 2), 0xDC);
    EXPECT_EQ(ui.Attribute(okX, kDy), UiScreen::Attr(Palette::BoolGadgetSelect));
    EXPECT_EQ(ui.Attribute(okX + 2, kDy + 1), UiScreen::Attr(Palette::BoolGadgetSelect));
  });
  // The first event moves with the button still down and the second releases it out there; a
  // release counts only over the button.
  ui.console.Mouse(BUTTON_LEFT, okX + 30, okY + 6).Mouse(0, okX + 30, okY + 6).Then([&] {
    EXPECT_FALSE(d.ok.flags & G_SELECTED);
    EXPECT_EQ(ui.Char(okX, kDy), 0xDA) << "drawn unpressed and unfocused";
    EXPECT_EQ(ui.Text(okY, okX + 1, 4), " OK ");
  });
  // Pressing and releasing on it ends the dialog.
  ui.console.Click(okX + 1, okY);
  EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), &d.ok);
  // A button without G_TOGGLE is deselected again when it ends the dialog.
  EXPECT_FALSE(d.ok.flags & G_SELECTED);
}

TEST(DialogRun, DraggingFromOneButtonOntoAnotherPressesTheOther) {
  UiScreen ui;
  ButtonDialog d;
  // Column 13 lies in OK and column 22 in Stop. While the button is held the selection follows the
  // pointer, and the gadget under the release decides the result.
  ui.console.Mouse(BUTTON_LEFT, kDx + 13, kDy + 1).Mouse(BUTTON_LEFT, kDx + 22, kDy + 1).Then([&] {
    EXPECT_FALSE(d.ok.flags & G_SELECTED);
    EXPECT_TRUE(d.stop.flags & G_SELECTED);
  });
  ui.console.Mouse(0, kDx + 22, kDy + 1);
  EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), &d.stop);
}

TEST(DialogRun, EnterAndHotLettersEndWithButtonsAndSpaceDoesNot) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int ended;  // 0 apply, 1 ok, 2 stop, -1 null
    bool applySelected;
  };
  // Apply lacks G_ENDS, so Space, Ins and its letter change its selection and leave the dialog
  // open, while Enter still returns it. An ending button ignores Space but is triggered by its
  // letter, with or without Alt.
  const Case cases[] = {
      {"Enter on a button that does not end", {KEY_RETURN}, 0, false},
      {"Space then Enter", {KEY_SPACE, KEY_RETURN}, 0, true},
      {"Tab Enter", {KEY_TAB, KEY_RETURN}, 1, false},
      {"Space does not trigger an ending button",
       {KEY_TAB, KEY_TAB, KEY_SPACE, KEY_ESC},
       -1,
       false},
      {"Alt+S", {BiosAltKey('s')}, 2, false},
      {"plain s", {BiosKeyForChar('s')}, 2, false},
      {"A toggles Apply", {BiosKeyForChar('A'), KEY_ESC}, -1, true},
      {"A twice", {BiosKeyForChar('a'), BiosKeyForChar('a'), KEY_ESC}, -1, false},
      {"Ins Del", {KEY_INS, KEY_DEL, KEY_ESC}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh screen and gadgets for each case, so neither unread keys nor selections carry over to
    // the next.
    UiScreen ui;
    ButtonDialog d;
    d.apply.attributes = GA_FOCUS;
    for (KeyCode k : c.keys) ui.console.Key(k);
    Gadget* expected[] = {&d.apply, &d.ok, &d.stop};
    // The sign is tested before indexing, since -1 stands for a null result.
    EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), c.ended < 0 ? nullptr : expected[c.ended]);
    EXPECT_EQ(bool(d.apply.flags & G_SELECTED), c.applySelected);
    EXPECT_FALSE(d.stop.flags & G_SELECTED);
  }
}

TEST(DialogRun, AnEndingToggleButtonStaysSelected) {
  UiScreen ui;
  ButtonDialog d;
  // Compare the cases above, where Stop ends the dialog and is left deselected.
  d.stop.flags |= G_TOGGLE;
  ui.console.Key(BiosAltKey('s'));
  EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), &d.stop);
  EXPECT_TRUE(d.stop.flags & G_SELECTED);
}

TEST(DialogRun, TabSkipsDisabledGadgetsAndWrapsOrStaysOnTheOnlyOne) {
  UiScreen ui;
  ButtonDialog d;
  d.apply.attributes = GA_DISABLED;
  d.stop.attributes = GA_FOCUS;
  // From the last gadget Tab wraps to the first one that is not disabled.
  ui.console.Key(KEY_TAB).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 14, kDy + 1)); });
  // Going back from OK skips the disabled Apply and wraps to Stop at the end of the chain.
  ui.console.Key(KEY_BACK_TAB).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 22, kDy + 1)); });
  ui.console.Key(KEY_ESC);
  DialogRun(&d.apply, kDx, kDy, nullptr);
  // The disabled button's frame is drawn in GadgetDisable.
  EXPECT_EQ(ui.Attribute(kDx + 2, kDy), UiScreen::Attr(Palette::GadgetDisable));
  // The dialog's drawing is still on the screen after it returns. Inside the frame the disabled
  // button keeps the ordinary button colour.
  EXPECT_EQ(ui.Attribute(kDx + 3, kDy + 1), UiScreen::Attr(Palette::BoolGadget));

  // A dialog whose only gadget has the focus keeps it on Tab.
  d.stop.next = nullptr;
  ui.console.Key(KEY_TAB).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 22, kDy + 1)); });
  ui.console.Key(KEY_ESC);
  // Starting at Stop leaves Apply and OK out of this dialog, although they still link to it.
  DialogRun(&d.stop, kDx, kDy, nullptr);
}

TEST(DialogRun, AClickOnADisabledGadgetRemovesTheFocus) {
  UiScreen ui;
  ButtonDialog d;
  d.apply.attributes = GA_DISABLED;
  d.stop.attributes = GA_FOCUS;
  // The click lands inside Apply, which is disabled: it cannot take the focus, but Stop loses it
  // all the same.
  ui.console.Click(kDx + 4, kDy + 1).Then([&] {
    EXPECT_EQ(ui.Char(kDx + 20, kDy), 0xDA) << "the old focus is drawn with a single frame";
    EXPECT_TRUE(CursorHidden());
  });
  // Without a focus Enter ends the dialog with null.
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), nullptr);
}

TEST(DialogRun, WithoutAFocusAKeyGivesItToTheFirstGadgetAndTheEndClearsTheEvent) {
  UiScreen ui;
  ButtonDialog d;
  // A distinctive shape and position, so that their return after the dialog can be recognised.
  CursorSetShape(6, 7);
  CursorSetPosition(40, 20);
  // The letter x belongs to no gadget here; it serves just to bring the focus to Apply. Tab then
  // moves on to OK.
  ui.console.Keys("x").Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 4, kDy + 1)); });
  ui.console.Key(KEY_TAB).Key(KEY_RETURN);
  EXPECT_EQ(DialogRun(&d.apply, kDx, kDy, nullptr), &d.ok);
  uint8_t c[4];
  CursorRead(0xFF, c);
  EXPECT_EQ(c[0], 6);
  EXPECT_EQ(c[1], 7);
  EXPECT_EQ(c[2], 40);
  EXPECT_EQ(c[3], 20);
  // The Enter that closed the dialog must not be left for the caller to read as its own input.
  EXPECT_EQ(EventCurrent()->key, 0);
  EXPECT_EQ(EventCurrent()->buttons, 0);
}

TEST(DialogRun, FocusOnlyHotLettersMoveTheFocusWithoutSelecting) {
  UiScreen ui;
  RadioDialog d;
  // The flag is added to the existing attributes, so Alpha keeps its initial focus.
  for (Gadget& r : d.radio) r.attributes |= GA_FOCUSONLY;
  ui.console.Keys("d").Then([&] {
    EXPECT_EQ(RadioDialog::FocusedRadio(), 3);
    EXPECT_FALSE(d.radio[3].flags & G_SELECTED);
  });
  ui.console.Key(KEY_ESC);
  DialogRun(&d.check, kDx, kDy, nullptr);
}

// A hook that opens a nested dialog when a gadget changes.
Gadget* nestedFirst = nullptr;
// Opens the inner dialog once. The pointer is cleared before the nested run, otherwise a later
// change in the outer dialog would open it again and use up further input.
void NestingHook(Gadget*, Gadget*, int, int, int reason) {
  if (reason != HOOK_CHANGED || !nestedFirst) return;
  Gadget* inner = nestedFirst;
  nestedFirst = nullptr;
  EXPECT_EQ(DialogRun(inner, 0, 20, RecordingHook), inner);
  EXPECT_EQ(DialogCurrentHook(), NestingHook);
}

TEST(DialogRun, ANestedDialogRestoresTheOuterHook) {
  UiScreen ui;
  ButtonDialog outer, inner;
  nestedFirst = &inner.stop;
  inner.stop.next = nullptr;
  // The a changes Apply and so opens the inner dialog, which takes the first Alt+S; the second one
  // is left to end the outer dialog.
  ui.console.Keys("a").Key(BiosAltKey('s')).Key(BiosAltKey('s'));
  EXPECT_EQ(DialogRun(&outer.apply, kDx, kDy, NestingHook), &outer.stop);
}

}  // namespace

namespace {

// A custom gadget: the hook runs its interaction and leaves the event.
int customDraws = 0;
// The hook is called for every gadget of the dialog, so those without G_CUSTOM are turned away
// first.
void CustomHook(Gadget* first, Gadget* g, int, int, int reason) {
  if (!(g->flags & G_CUSTOM)) return;
  if (reason == HOOK_DRAW) {
    EXPECT_EQ(first, g);
    ++customDraws;
  }
  if (reason == HOOK_CUSTOM) {
    // The event is changed in place. The dialog goes on with whatever the hook leaves there: F2
    // becomes Tab and moves the focus, while Esc passes through and ends the dialog.
    ConsoleEvent* ev = EventGet();
    if (ev->key == KEY_F2) ev->key = KEY_TAB;  // the gadget's own key hands on the focus
  }
}

TEST(DialogRun, ACustomGadgetIsRunAndDrawnByTheHook) {
  UiScreen ui;
  ButtonDialog d;
  Gadget custom = MakeGadget(2, 4, 10, 2, G_CUSTOM, nullptr, GA_FOCUS);
  custom.next = &d.apply;
  customDraws = 0;
  ui.console.Key(KEY_F2).Then([] { EXPECT_EQ(Cursor(), std::make_pair(kDx + 4, kDy + 1)); });
  ui.console.Key(KEY_BACK_TAB).Key(KEY_ESC);
  EXPECT_EQ(DialogRun(&custom, kDx, kDy, CustomHook), nullptr);
  // A lower bound, so that additional redraws do not fail the test.
  EXPECT_GE(customDraws, 2);
}

TEST(HotKeyLetter, CharactersScanCodesAndNothing) {
  struct Case {
    uint16_t key;
    int letter;
  };
  // The high byte is the scan code and the low byte the character. A character is returned as it
  // is, case included: 0x3042 gives 'B'. With a zero low byte the scan code decides, so 0x1E00
  // gives 'a', and keys without a letter, such as F1 at 0x3B00, give 0.
  const Case cases[] = {
      {0x1E61, 'a'}, {0x3042, 'B'}, {0x1E00, 'a'}, {0x3100, 'n'}, {0x1A00, ' '},      {0x7800, '1'},
      {0x8300, '='}, {0x3B00, 0},   {0x4800, 0},   {0x0F00, 0},   {KEY_RETURN, 0x0D},
  };
  for (const Case& c : cases) EXPECT_EQ(HotKeyLetter(c.key), c.letter) << std::hex << c.key;
}

}  // namespace
