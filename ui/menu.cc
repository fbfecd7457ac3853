/*
 * Decides from one event whether the menus want it, answers an item's hot key at once, and
 * otherwise runs a session that alternates between following the mouse along the bar, following it
 * over the open pull-down and reading keys. Each step returns the one to run next, until FINISH. A
 * choice is held as pointers and becomes a position-based command id only at the end. The hook and
 * the chosen item are shared by the whole file, so they describe one run at a time.
 */
#include "ui/menu.h"

#include "core/console/bios_keys.h"
#include "core/console/key_codes.h"
#include "ui/hot_key.h"
#include "ui/menu_pulldown.h"
#include "ui/menu_text.h"

namespace {

MenuHook menuHook = nullptr;
MenuItem* chosenItem = nullptr;

// Key 0 marks a mouse event; a key pressed while the button is down does not count.
bool LeftHeld(const ConsoleEvent* ev) {
  return ev->key == 0 && (ev->buttons & BUTTON_LEFT);
}

MenuTitle* LastTitle(MenuTitle* bar) {
  while (bar->next) bar = bar->next;
  return bar;
}

// The chain has no back links, so it is walked from the start; title must be on the bar. The first
// title wraps to the last.
MenuTitle* TitleLeftOf(MenuTitle* bar, MenuTitle* title) {
  if (title == bar) return LastTitle(bar);
  MenuTitle* t = bar;
  while (t->next != title) t = t->next;
  return t;
}

MenuTitle* TitleRightOf(MenuTitle* bar, MenuTitle* title) {
  return title->next ? title->next : bar;
}

// Uses the zones that MenuBarDraw records, both ends included, so the bar must have been drawn
// before.
MenuTitle* TitleAt(MenuTitle* bar, int column) {
  for (MenuTitle* t = bar; t; t = t->next) {
    if (column >= t->barStart && column <= t->barEnd) return t;
  }
  return nullptr;
}

// Alt with a title's hot letter; plain letters never open a menu.
MenuTitle* TitleByAltKey(MenuTitle* bar, uint16_t key) {
  // A nonzero low byte is a typed character. Alt+F arrives as 0x2100 and passes.
  if (key & 0xFF) return nullptr;
  int letter = HotKeyLetter(key);
  if (!letter) return nullptr;
  for (MenuTitle* t = bar; t; t = t->next) {
    // Only the title's letter needs folding, as the scan code table is in lower case.
    if (FoldLetter(HotLetterOf(t->text)) == letter) return t;
  }
  return nullptr;
}

// The item of any title, disabled ones included, whose hot key is key.
MenuItem* ItemByHotKey(MenuTitle* bar, uint16_t key, MenuTitle** owner) {
  for (MenuTitle* t = bar; t; t = t->next) {
    for (MenuItem* item = t->items; item; item = item->next) {
      if (item->hotKey && item->hotKey == key) {
        *owner = t;
        return item;
      }
    }
  }
  return nullptr;
}

MenuItem* ItemByHotLetter(MenuTitle* title, uint16_t key) {
  int ch = key & 0xFF;
  if (!ch) return nullptr;
  for (MenuItem* item = title->items; item; item = item->next) {
    if (MenuSelectable(item) && FoldLetter(HotLetterOf(item->text)) == FoldLetter(ch)) return item;
  }
  return nullptr;
}

MenuItem* FirstSelectable(MenuTitle* title) {
  for (MenuItem* item = title->items; item; item = item->next) {
    if (MenuSelectable(item)) return item;
  }
  return nullptr;
}

// Wraps to the top, and gives from itself when no other item can be selected.
MenuItem* NextSelectable(MenuTitle* title, MenuItem* from) {
  for (MenuItem* item = from->next; item; item = item->next) {
    if (MenuSelectable(item)) return item;
  }
  return FirstSelectable(title);
}

// One forward pass keeps the last selectable item before from; if there is none, a second pass
// finds the last one after it, which is the wrap to the bottom. With items A, separator, B, C,
// going up from B gives A and from A gives C.
MenuItem* PreviousSelectable(MenuTitle* title, MenuItem* from) {
  MenuItem* found = nullptr;
  for (MenuItem* item = title->items; item && item != from; item = item->next) {
    if (MenuSelectable(item)) found = item;
  }
  if (found) return found;
  for (MenuItem* item = from->next; item; item = item->next) {
    if (MenuSelectable(item)) found = item;
  }
  return found ? found : from;
}

// Separators and disabled items count as rows too. The third item of the second title gives 2 | 3
// << 5 = 98. Both title and item must be in their chains, or the walks run off the end.
int CommandIdOf(MenuTitle* bar, MenuTitle* title, MenuItem* item) {
  int titlePosition = 1;
  for (MenuTitle* t = bar; t != title; t = t->next) ++titlePosition;
  int row = 1;
  for (MenuItem* i = title->items; i != item; i = i->next) ++row;
  return MenuCommandId(titlePosition, row);
}

void DrawTitle(const MenuTitle* title, int style) {
  MenuText(title->text, 0, title->barStart + 1, 0, 0, style);
}

// One MenuRun: the open pull-down, its current item and what was chosen.
class MenuSession {
 public:
  explicit MenuSession(MenuTitle* bar) : bar_(bar) {}

  // Opens title's pull-down, closing another first.
  bool Open(MenuTitle* title);
  void CloseOpen();
  // The interaction from a left press on the bar or with title's pull-down
  // already open; returns the command id or MENU_CANCELLED.
  int Run(bool fromBar);

 private:
  enum class Next { BAR, KEYBOARD, FINISH };

  // Follows the pointer along the bar while the left button is held.
  Next TrackBar();
  // Follows the pointer over the open pull-down while the left button is
  // held; pressed says whether a fresh press began it.
  Next TrackPullDown(bool pressed);
  // Keyboard in the open pull-down; returns a key it leaves to Run.
  Next PullDownKeys(uint16_t* key);
  Next HandleKey(uint16_t key);
  Next Choose(MenuTitle* title, MenuItem* item, bool byHotKey);
  void Highlight(MenuItem* item, int style);

  MenuTitle* bar_;
  MenuTitle* open_ = nullptr;
  // Null when nothing is open or the pull-down has no selectable item.
  MenuItem* current_ = nullptr;
  MenuTitle* chosenTitle_ = nullptr;
  bool byHotKey_ = false;
};

// When this returns false no pull-down is open, as the old one has already been closed.
bool MenuSession::Open(MenuTitle* title) {
  CloseOpen();
  if (!PullDownOpen(title, menuHook)) return false;
  open_ = title;
  current_ = FirstSelectable(title);
  return true;
}

void MenuSession::CloseOpen() {
  if (open_) PullDownClose(open_, menuHook);
  open_ = nullptr;
  current_ = nullptr;
}

void MenuSession::Highlight(MenuItem* item, int style) {
  if (!item || !open_) return;
  // The hook hears of the item before it is drawn, and only when it is lit, not when it is
  // restored.
  if (style == MENU_TEXT_HIGHLIGHTED && menuHook) menuHook(open_, item, MENU_HIGHLIGHTED);
  PullDownDrawItem(open_, item, style);
}

MenuSession::Next MenuSession::Choose(MenuTitle* title, MenuItem* item, bool byHotKey) {
  chosenItem = item;
  // The title is kept apart from open_, which CloseOpen clears before Run works out the id, and
  // which differs when a hot key names an item of another title.
  chosenTitle_ = title;
  byHotKey_ = byHotKey;
  return Next::FINISH;
}

int MenuSession::Run(bool fromBar) {
  chosenItem = nullptr;
  Next next = fromBar ? Next::BAR : Next::KEYBOARD;
  while (next != Next::FINISH) {
    if (next == Next::BAR) {
      next = TrackBar();
      continue;
    }
    uint16_t key = 0;
    next = PullDownKeys(&key);
    // The key's outcome replaces the KEYBOARD that PullDownKeys returned with it.
    if (key) next = HandleKey(key);
  }
  CloseOpen();
  if (!chosenItem) return MENU_CANCELLED;
  return CommandIdOf(bar_, chosenTitle_, chosenItem) | (byHotKey_ ? MENU_BY_HOTKEY : 0);
}

MenuSession::Next MenuSession::TrackBar() {
  MenuTitle* lit = nullptr;
  // Starts from the current event, so the press that led here is handled before another is read.
  ConsoleEvent* ev = EventCurrent();
  for (;;) {
    bool held = ev->buttons & BUTTON_LEFT;
    if (ev->mouseRow == 0) {
      MenuTitle* under = TitleAt(bar_, ev->mouseColumn);
      if (under != lit) {
        if (lit) DrawTitle(lit, MENU_TEXT_NORMAL);
        lit = under;
        if (under) {
          // Coming back from the pull-down to its own title leaves it open and keeps its current
          // item.
          if (open_ != under) Open(under);
          DrawTitle(under, MENU_TEXT_HIGHLIGHTED);
        } else {
          CloseOpen();
        }
      }
      if (!held) {
        if (lit) DrawTitle(lit, MENU_TEXT_NORMAL);
        // Releasing on a title leaves its pull-down open for the keyboard; releasing on an empty
        // part of the bar ends the run, as the pull-down was closed there.
        return open_ ? Next::KEYBOARD : Next::FINISH;
      }
    } else if (open_) {
      if (lit) DrawTitle(lit, MENU_TEXT_NORMAL);
      // Down into the pull-down with the button held.
      return held ? TrackPullDown(false) : Next::KEYBOARD;
    } else if (!held) {
      return Next::FINISH;
    }
    ev = EventPoll();
  }
}

// Releasing over an item chooses it. Releasing elsewhere chooses nothing:
// the menus are left when the drag passed over an item or ended outside
// the pull-down, while a click on its frame, a separator or a disabled
// item is ignored.
MenuSession::Next MenuSession::TrackPullDown(bool pressed) {
  ConsoleEvent* ev = EventCurrent();
  if (pressed && !PullDownContains(open_, ev->mouseColumn, ev->mouseRow)) {
    return ev->mouseRow == 0 ? Next::BAR : Next::FINISH;
  }
  MenuItem* lit = nullptr;
  bool passedItem = false;
  for (;;) {
    if (ev->mouseRow == 0) {
      Highlight(lit, MENU_TEXT_NORMAL);
      // Keeps the last lit item current, so the keyboard carries on from it if the button is
      // released on the same title.
      current_ = lit ? lit : current_;
      return Next::BAR;
    }
    MenuItem* under = PullDownItemAt(open_, ev->mouseColumn, ev->mouseRow);
    // Disabled items and separators count as no item: they are not lit, and releasing on them
    // chooses nothing.
    if (under && !MenuSelectable(under)) under = nullptr;
    if (under != lit) {
      Highlight(lit, MENU_TEXT_NORMAL);
      Highlight(under, MENU_TEXT_HIGHLIGHTED);
      lit = under;
      if (under) passedItem = true;
    }
    if (!(ev->buttons & BUTTON_LEFT)) {
      if (lit) return Choose(open_, lit, false);
      bool outside = !PullDownContains(open_, ev->mouseColumn, ev->mouseRow);
      return passedItem || outside ? Next::FINISH : Next::KEYBOARD;
    }
    ev = EventPoll();
  }
}

MenuSession::Next MenuSession::PullDownKeys(uint16_t* key) {
  for (;;) {
    // The item is lit only while waiting for an event, so mouse tracking and item changes start
    // from a plainly drawn pull-down.
    Highlight(current_, MENU_TEXT_HIGHLIGHTED);
    ConsoleEvent* ev = EventGet();
    Highlight(current_, MENU_TEXT_NORMAL);
    if (ev->key == 0) {
      if (!LeftHeld(ev)) continue;  // a release, or another button
      Next next = TrackPullDown(true);
      if (next != Next::KEYBOARD) return next;
      continue;
    }
    switch (ev->key) {
      case KEY_ESC:
        chosenItem = nullptr;
        return Next::FINISH;
      case KEY_RETURN:
        // Nothing is selectable, so this ends as a cancelled run.
        if (!current_) return Next::FINISH;
        return Choose(open_, current_, false);
      case KEY_UP:
        if (current_) current_ = PreviousSelectable(open_, current_);
        continue;
      case KEY_DOWN:
        if (current_) current_ = NextSelectable(open_, current_);
        continue;
      default:
        *key = ev->key;
        return Next::KEYBOARD;
    }
  }
}

// The order decides which meaning wins: Left and Right, then the hot keys of all titles, then Alt
// with a title's letter, then plain letters in the open pull-down. A key that matches none is
// dropped.
MenuSession::Next MenuSession::HandleKey(uint16_t key) {
  if (key == KEY_LEFT || key == KEY_RIGHT) {
    MenuTitle* to = key == KEY_LEFT ? TitleLeftOf(bar_, open_) : TitleRightOf(bar_, open_);
    return Open(to) ? Next::KEYBOARD : Next::FINISH;
  }
  MenuTitle* owner = nullptr;
  if (MenuItem* item = ItemByHotKey(bar_, key, &owner)) return Choose(owner, item, true);
  if (MenuTitle* title = TitleByAltKey(bar_, key)) {
    // Opening it again would move the current item back to the first.
    if (title == open_) return Next::KEYBOARD;
    return Open(title) ? Next::KEYBOARD : Next::FINISH;
  }
  if (MenuItem* item = ItemByHotLetter(open_, key)) return Choose(open_, item, false);
  return Next::KEYBOARD;
}

}  // namespace

int MenuRun(MenuTitle* bar, ConsoleEvent* event, MenuHook hook) {
  menuHook = hook;
  chosenItem = bar ? bar->items : nullptr;
  if (!bar) return MENU_NOT_FOR_MENUS;

  MenuSession session(bar);
  bool fromBar = false;
  if (event->key == 0) {
    if (!LeftHeld(event) || event->mouseRow != 0 || event->mouseColumn < bar->barStart ||
        event->mouseColumn > LastTitle(bar)->barEnd) {
      return MENU_NOT_FOR_MENUS;
    }
    fromBar = true;
  } else {
    MenuTitle* owner = nullptr;
    if (MenuItem* item = ItemByHotKey(bar, event->key, &owner)) {
      chosenItem = item;
      // No pull-down is opened for a hot key. The item may be a disabled one, so the caller has to
      // check that itself.
      return CommandIdOf(bar, owner, item) | MENU_BY_HOTKEY;
    }
    // F10 opens the bar at its first title, as on the PC's programs.
    MenuTitle* title = event->key == KEY_F10 ? bar : TitleByAltKey(bar, event->key);
    // The pull-down has to be open before Run(false), which goes straight to the keyboard step.
    if (!title || !session.Open(title)) return MENU_NOT_FOR_MENUS;
  }

  // Holds the shape in the first two bytes and the position in the last two, put back once the
  // session is over.
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  CursorHide();
  int id = session.Run(fromBar);
  CursorSetShape(cursor[0], cursor[1]);
  CursorSetPosition(cursor[2], cursor[3]);
  return id;
}

MenuItem* MenuChosenItem() {
  return chosenItem;
}
