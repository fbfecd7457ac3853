/*
 * Drives text and number entries through a real dialog with scripted keys, clicks and pastes, and
 * checks the text, the cursor and the bells. EntryDialog builds the dialog, and the console plays
 * its queue while Run is active; a callback queued with Then runs at its place in that queue, so
 * it sees the screen as the keys before it left it. Much turns on the replace rule: the first
 * character typed into a freshly focused entry replaces the whole text, until a key such as Home
 * or Right, or a second click, ends that state. Esc closes the dialog and returns null, but the
 * edited text stays in the buffer.
 */
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/text_characters.h"
#include "tests/support/ui_screen.h"
#include "ui/dialog.h"
#include "ui/palette.h"

namespace {

constexpr int kDx = 2, kDy = 3;
// Screen position of the entry's first cell: the dialog's origin (2, 3) plus the entry's place (4,
// 2) gives (6, 5).
constexpr int X = kDx + 4, Y = kDy + 2;

// A dialog of one entry at (4, 2), a check box "&Keep" and OK.
struct EntryDialog {
  EntryDialog(int width, int maxLength, uint16_t flags = G_STRING, const char* text = "") {
    info.buffer = buffer;
    info.maxLength = static_cast<int16_t>(maxLength);
    // The text must fit into 255 characters and the end mark; maxLength is not applied to it here.
    std::strcpy(buffer, text);
    entry.width = static_cast<int16_t>(width);
    entry.flags = flags;
  }
  Gadget* Run(DialogHook hook = nullptr) { return DialogRun(&entry, kDx, kDy, hook); }
  std::string Text() const { return buffer; }

  char buffer[256] = "";
  StringInfo info{nullptr, 0, 0};
  TextItem label{nullptr, nullptr, "&Name:", 0, -2, 0, 0};
  TextItem keepLabel{nullptr, nullptr, "&Keep", 4, 0, 0, 0};
  Gadget ok{nullptr, nullptr, 40, 6, 0, 0, G_OK, 0, nullptr, 0};
  Gadget keep{&ok, &keepLabel, 4, 4, 3, 1, G_CHECK | G_TOGGLE, 0, nullptr, 0};
  Gadget entry{&keep, &label, 4, 2, 10, 1, G_STRING, GA_FOCUS, &info, 0};
};

// Column and row of the cursor, in the order of the (X, Y) pairs it is compared with.
std::pair<int, int> Cursor() {
  uint8_t c[4];
  CursorRead(0xFF, c);
  return {c[2], c[3]};
}

// Keys pressed on an entry that shows 12 with the cursor at its start, and the text, value and
// number of bells after it was left.
struct NumberCase {
  const char* name;
  std::vector<KeyCode> keys;
  const char* text;
  int32_t value;
  int bells;
};

TEST(NumberEntry, StartingFromTwelve) {
  const KeyCode minus = BiosKeyForChar('-'), plus = BiosKeyForChar('+');
  auto digit = [](char c) { return BiosKeyForChar(static_cast<uint8_t>(c)); };
  // The sign is handled apart from the replace rule. With '-', End, '+', '3' the text goes "-12",
  // then "12" with the cursor moved back from 3 to 2 so that it stays behind the 2, then "123". In
  // the row with 'x' the refused key still ends the replace rule, so the 3 is inserted at the
  // start and gives "312".
  const NumberCase cases[] = {
      {"'-' adds a sign without replacing", {minus}, "-12", -12, 0},
      {"'-' on a signed number does nothing", {minus, minus}, "-12", -12, 0},
      {"a digit first replaces the number", {digit('5')}, "5", 5, 0},
      {"Home then '+' removes the sign", {minus, KEY_HOME, plus}, "12", 12, 0},
      {"'+' after the sign keeps the cursor on its digit",
       {minus, KEY_END, plus, digit('3')},
       "123",
       123,
       0},
      {"anything else beeps and ends the replace rule", {digit('x'), digit('3')}, "312", 312, 1},
      {"Right then a digit inserts", {KEY_RIGHT, digit('3')}, "132", 132, 0},
      {"End and Backspace", {KEY_END, KEY_BACKSPACE}, "1", 1, 0},
      {"Del at the start", {KEY_DEL}, "2", 2, 0},
      {"an empty entry is 0, shown again as it leaves", {KEY_DEL, KEY_DEL}, "0", 0, 0},
      {"a full entry refuses a digit with a beep",
       {KEY_END, digit('3'), digit('4'), digit('5')},
       "1234",
       1234,
       1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiScreen ui;
    Toolkit.beepFrequency = 780;
    EntryDialog d(6, 4, G_STRING | G_INTEGER);
    d.info.value = 12;
    for (KeyCode k : c.keys) ui.console.Key(k);
    // Tab makes the focus leave the entry, which turns the text into the value and shows it again,
    // so an emptied entry reads "0". Esc then closes the dialog.
    ui.console.Key(KEY_TAB).Key(KEY_ESC);
    EXPECT_EQ(d.Run(), nullptr);
    EXPECT_EQ(d.Text(), c.text);
    EXPECT_EQ(d.info.value, c.value);
    EXPECT_EQ(ui.console.bells, c.bells);
  }
}

TEST(NumberEntry, WithoutABufferItSharesTheScratchBufferOfElevenCharacters) {
  UiScreen ui;
  EntryDialog d(12, 40, G_STRING | G_INTEGER);
  d.info.buffer = nullptr;
  d.info.value = -7;
  ui.console.Then([&] { EXPECT_EQ(ui.Text(Y, X, 3), "-7 "); });
  ui.console.Key(KEY_END);
  // "-7" and nine of the twelve nines fill the eleven characters; the other three find no room.
  // The number -7999999999 is far below the 32-bit range, so the value stops at the lowest one.
  for (int i = 0; i < 12; ++i) ui.console.Keys("9");
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(d.Run(), &d.entry) << "Enter in an entry ends the dialog with it";
  EXPECT_EQ(d.info.maxLength, 11);
  // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
  // applied.
  EXPECT_EQ(d.info.value, -2147483647 - 1) << "eleven characters, clamped to 32 bits";
}

TEST(TextEntry, FocusShowsTheTextActivatedAndTheFirstKeyReplacesIt) {
  UiScreen ui;
  EntryDialog d(10, 20, G_STRING, "old");
  d.entry.attributes = GA_FOCUS | GA_ENDBAR;
  // The ten cells are three of activated text, one for the end bar in the window's colour, and six
  // of plain field. The frame lies outside them, one cell away on each side.
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 10), "old\xB3      ");
    EXPECT_TRUE(ui.RowHas(Palette::TextGadgetActivated, X, Y, 3));
    EXPECT_EQ(ui.Attribute(X + 3, Y), UiScreen::Attr(Palette::Window));
    EXPECT_TRUE(ui.RowHas(Palette::TextGadget, X + 4, Y, 6));
    EXPECT_EQ(ui.Char(X - 1, Y - 1), 0xDA) << "the frame around the field";
    EXPECT_EQ(ui.Char(X + 10, Y + 1), 0xD9);
    EXPECT_EQ(ui.Attribute(X - 1, Y - 1), UiScreen::Attr(Palette::TextGadget));
    EXPECT_EQ(Cursor(), std::make_pair(X, Y));
  });
  ui.console.Keys("new").Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 10), "new\xB3      ");
    EXPECT_TRUE(ui.RowHas(Palette::TextGadget, X, Y, 3));
    EXPECT_EQ(Cursor(), std::make_pair(X + 3, Y));
  });
  // Home has ended the replace rule, so "re" is inserted before "new" instead of replacing it.
  ui.console.Key(KEY_HOME).Keys("re").Key(KEY_ESC);
  EXPECT_EQ(d.Run(), nullptr);
  EXPECT_EQ(d.Text(), "renew");
  // The label sits at (0, -2) of the entry with its hot letter.
  EXPECT_EQ(ui.Text(Y - 2, X, 5), "Name:");
  EXPECT_EQ(ui.Attribute(X, Y - 2), UiScreen::Attr(Palette::GadgetHotKey));
}

TEST(TextEntry, APasteTypesItsFirstLine) {
  UiScreen ui;
  Toolkit.beepFrequency = 780;
  EntryDialog d(10, 20, G_STRING, "old");
  ui.console.Paste("a\tb.tex\r\nsecond line").Key(KEY_ESC);
  EXPECT_EQ(d.Run(), nullptr);
  EXPECT_EQ(d.Text(), "a b.tex") << "it replaces the text as typing does; a tab is a blank";
  // In a number entry the first character that is not a digit ends it.
  EntryDialog n(6, 4, G_STRING | G_INTEGER);
  n.info.value = 7;
  // The 1 replaces the 7 and the 2 follows; at the x the entry beeps once and drops the rest. Were
  // only the x skipped, the 3 would make it 123.
  ui.console.Paste("12x3").Key(KEY_ESC);
  n.Run();
  EXPECT_EQ(n.info.value, 12);
  EXPECT_EQ(ui.console.bells, 1);
}

// A code of the text shown (a character beyond code page 437) goes into an
// entry of document text, typed or pasted; any other entry (a file name)
// refuses it with the beep.
TEST(TextEntry, CodesOfTheTextGoOnlyIntoEntriesOfDocumentText) {
  UiScreen ui;
  Toolkit.beepFrequency = 780;
  ConsoleSetTextCodeHook([](uint8_t b) { return b == 0x01 ? U'\u0151' : U'\0'; });
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "document text" : "a file name");
    EntryDialog d(10, 20);
    if (text) d.entry.attributes |= GA_TEXT;
    // Both passes share one console, so the count starts again. In the pass for a file name, the
    // typed and the pasted code together give one bell.
    ui.console.bells = 0;
    ui.console.Key(0x0001).Paste("s\x01").Key(KEY_ESC);
    d.Run();
    EXPECT_EQ(d.Text(), text ? "\x01s\x01" : "s");
    EXPECT_EQ(ui.console.bells, text ? 0 : 1);
  }
  // The hook is global and would otherwise stay in force for later tests.
  ConsoleSetTextCodeHook(nullptr);
}

// A typed character beyond code page 437 (the character key) goes in as
// the text holds it: its code in an entry of document text, its UTF-8
// bytes where the text keeps UTF-8 as it stands, whole or not at all.
TEST(TextEntry, ACharacterKeyGoesInAsTheTextHoldsIt) {
  UiScreen ui;
  Toolkit.beepFrequency = 780;
  ConsoleSetTextCodeHook([](uint8_t b) { return b == 0x01 ? U'\u0151' : U'\0'; });
  const TypedCharacterHook withCode = [](char32_t c) { return c == U'\u0151' ? 0x01 : -1; };
  const TypedCharacterHook asUtf8 = [](char32_t) { return kTypedAsUtf8; };
  // typed is UTF-8, which the console turns into character keys; text is what the buffer must hold
  // after an "x" typed first. With room for 3 bytes, the "x" leaves 2: the three-byte character is
  // refused whole with a beep, and the two-byte one after it still fits.
  struct Case {
    const char* name;
    TypedCharacterHook hook;
    bool documentText;
    int maxLength;
    const char* typed;
    const char* text;
    int bells;
  } cases[] = {
      {"a code in document text", withCode, true, 20, "\xC5\x91\xE4\xB8\xAD", "x\x01", 1},
      {"no code in a file name", withCode, false, 20, "\xC5\x91", "x", 1},
      {"UTF-8 bytes as they stand", asUtf8, false, 20, "\xC5\x91\xE4\xB8\xAD",
       "x\xC5\x91\xE4\xB8\xAD", 0},
      {"no room for the whole character", asUtf8, true, 3, "\xE4\xB8\xAD\xC5\x91",
       "x\xC5\x91", 1},
      {"nothing the text can hold", nullptr, true, 20, "\xC5\x91", "x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleSetTypedCharacterHook(c.hook);
    EntryDialog d(10, c.maxLength);
    if (c.documentText) d.entry.attributes |= GA_TEXT;
    ui.console.bells = 0;
    ui.console.Keys("x").Typed(c.typed).Key(KEY_ESC);
    d.Run();
    EXPECT_EQ(d.Text(), c.text);
    EXPECT_EQ(ui.console.bells, c.bells);
  }
  ConsoleSetTypedCharacterHook(nullptr);
  ConsoleSetTextCodeHook(nullptr);
}

TEST(TextEntry, Width46WithAMaximumOf123ScrollsAndStops) {
  UiScreen ui;
  EntryDialog d(46, 123);
  std::string typed;
  for (int i = 0; i < 46; ++i) typed.push_back(static_cast<char>('a' + i % 26));
  // The cursor needs a cell of its own behind the text, so 45 characters fill a field of 46. The
  // 46th moves the first shown character from 0 to 1.
  ui.console.Keys(typed.substr(0, 45)).Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 46), typed.substr(0, 45) + " ");
    EXPECT_EQ(Cursor(), std::make_pair(X + 45, Y));
  });
  // Typing beyond column 45 scrolls the view by one.
  ui.console.Keys(typed.substr(45)).Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 46), typed.substr(1, 45) + " ");
    EXPECT_EQ(Cursor(), std::make_pair(X + 45, Y));
  });
  // 46 and 90 make 136 characters, 13 more than the maximum, so 77 of the z are kept. A full
  // number entry beeps instead.
  ui.console.Keys(std::string(90, 'z')).Then([&] {
    EXPECT_EQ(ui.console.bells, 0) << "a full buffer drops characters silently";
  });
  // Home shows the start again; Left at column 0 does nothing more.
  ui.console.Key(KEY_HOME).Key(KEY_LEFT).Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 46), typed);
    EXPECT_EQ(Cursor(), std::make_pair(X, Y));
  });
  ui.console.Key(KEY_TAB).Key(KEY_ESC);
  d.Run();
  EXPECT_EQ(d.Text().size(), 123u);
  EXPECT_EQ(d.Text(), typed + std::string(77, 'z'));
}

TEST(TextEntry, EndOnAHundredCharactersPutsTheCursorInTheLastColumn) {
  UiScreen ui;
  std::string text;
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('0' + i % 10));
  EntryDialog d(46, 123, G_STRING, text.c_str());
  ui.console.Key(KEY_END).Then([&] {
    // The first shown character is end - 45: the last 45 characters and the
    // cursor's cell after them.
    EXPECT_EQ(ui.Text(Y, X, 46), text.substr(55) + " ");
    EXPECT_EQ(Cursor(), std::make_pair(X + 45, Y));
  });
  // Left walks back to column 0, then scrolls the text.
  for (int i = 0; i < 46; ++i) ui.console.Key(KEY_LEFT);
  ui.console.Then([&] {
    EXPECT_EQ(Cursor(), std::make_pair(X, Y));
    EXPECT_EQ(ui.Text(Y, X, 46), text.substr(54, 46));
  });
  // With the cursor at 54, Backspace removes character 53 and the view starts at 53, where the old
  // character 54 now stands.
  ui.console.Key(KEY_BACKSPACE).Then([&] {
    EXPECT_EQ(Cursor(), std::make_pair(X, Y)) << "Backspace at column 0 scrolls back";
    EXPECT_EQ(ui.Text(Y, X, 2), text.substr(54, 2)) << "the character before the view went";
  });
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_EQ(d.Text(), text.substr(0, 53) + text.substr(54));
}

TEST(TextEntry, TheFocusClickKeepsTheCursorAndALaterClickPlacesIt) {
  UiScreen ui;
  EntryDialog d(10, 20, G_STRING, "abcdef");
  d.entry.attributes = 0;
  d.keep.attributes = GA_FOCUS;
  // The first click only brings the focus from the check box, so the cursor stays at the start
  // although column 4 was hit.
  ui.console.Click(X + 4, Y).Then([&] { EXPECT_EQ(Cursor(), std::make_pair(X, Y)); });
  ui.console.Click(X + 3, Y).Then([&] { EXPECT_EQ(Cursor(), std::make_pair(X + 3, Y)); });
  ui.console.Keys("X").Key(BiosAltKey('k'));
  // Alt+K took the focus away, so again the first click only brings it back and the second places
  // the cursor. The text has 7 characters by now, hence X + 7 for a click on column 9.
  ui.console.Click(X + 5, Y).Click(X + 9, Y).Then(
      [&] { EXPECT_EQ(Cursor(), std::make_pair(X + 7, Y)) << "not past the end of the text"; });
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_EQ(d.Text(), "abcXdef") << "the second click cleared the replace rule";
  EXPECT_TRUE(d.keep.flags & G_SELECTED) << "Alt+K left the entry and ticked the box";
}

// Each of the three keys gives a bell, as no gadget claims it; Alt+K belongs to "&Keep" and works
// from inside the entry.
TEST(TextEntry, ControlKeysBeepUnlessAGadgetHasThemAsHotKey) {
  UiScreen ui;
  Toolkit.beepFrequency = 780;
  EntryDialog d(10, 20, G_STRING, "ab");
  ui.console.Key(BiosCtrlLetter('a')).Key(KEY_F5).Key(BiosAltKey('x'));
  ui.console.Then([&] { EXPECT_EQ(ui.console.bells, 3); });
  ui.console.Key(BiosAltKey('k')).Then([&] { EXPECT_TRUE(d.keep.flags & G_SELECTED); });
  ui.console.Key(KEY_ESC);
  d.Run();
  EXPECT_EQ(d.Text(), "ab");
}

// A dialog hook that changes the buffer behind the entry's back. It acts for F4 alone, and the
// entry has to redraw itself from the buffer afterwards.
void ReplaceOnF4(Gadget*, Gadget* g, int, int, int reason) {
  if (reason == HOOK_F4) std::strcpy(static_cast<StringInfo*>(g->special)->buffer, "/usr/lib/");
}

TEST(TextEntry, F4LetsTheHookReplaceTheTextAndPutsTheCursorAtItsStart) {
  UiScreen ui;
  EntryDialog d(20, 40, G_STRING, "lib");
  ui.console.Key(KEY_END).Key(KEY_F4).Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 10), "/usr/lib/ ");
    EXPECT_EQ(Cursor(), std::make_pair(X, Y));
  });
  ui.console.Keys("x").Key(KEY_ESC);
  d.Run(ReplaceOnF4);
  EXPECT_EQ(d.Text(), "x/usr/lib/") << "F4 ended the replace rule";
}

// Without the focus there is no activated colour, and a text longer than the field shows its first
// 8 characters. A number entry without a buffer draws its value.
TEST(TextEntry, UnfocusedEntriesDrawTheirTextAndNumbers) {
  UiScreen ui;
  EntryDialog d(8, 20, G_STRING | G_NOFRAME, "long text here");
  d.entry.attributes = 0;
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(Y, X, 8), "long tex");
    EXPECT_TRUE(ui.RowHas(Palette::TextGadget, X, Y, 8));
    EXPECT_NE(ui.Char(X - 1, Y - 1), 0xDA) << "no frame";
  });
  ui.console.Key(KEY_ESC);
  d.Run();

  EntryDialog n(8, 6, G_STRING | G_INTEGER);
  n.entry.attributes = 0;
  n.info.buffer = nullptr;
  n.info.value = 4711;
  ui.console.Then([&] { EXPECT_EQ(ui.Text(Y, X, 8), "4711    "); });
  ui.console.Key(KEY_ESC);
  n.Run();
}

}  // namespace
