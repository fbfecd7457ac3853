// The console front: cell pages, hardware cursor, the input queue, the
// mouse driver's state and the event reader. Back ends only show the pages
// and collect input.
#include "core/console/console.h"

#include <signal.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/console/cell_text.h"
#include "core/console/cp437.h"
#include "core/console/terminal_capabilities.h"
#include "core/dos/dos.h"

namespace {

// Used while no palette is set and for colour numbers outside it.
constexpr uint8_t kNoPaletteAttribute = 0x07;
// The designed entries and the colours of TeX and BibTeX source.
constexpr int kPaletteEntries = 51;
constexpr uint32_t kPointerHideTicks = 1000;

struct CursorState {
  int column = 0;
  int row = 0;
};

// Two rules hold this record together: info.writePage points into cells and must be set again
// whenever cells is reallocated or the page changes, and pastes holds one text for each PASTE item
// in queue, in the same order.
struct Console {
  ConsoleBackend* backend = nullptr;
  bool open = false;
  ScreenInfo info{};
  std::vector<ScreenCell> cells;  // kScreenPages pages, one after the other
  int writePage = 0;
  int shownPage = 0;
  bool blink = false;
  CursorState cursor[kScreenPages];
  int cursorStart = 6;
  int cursorEnd = 7;

  std::deque<ConsoleInput> queue;
  std::deque<std::string> pastes;  // the texts of the PASTE items in the queue
  // Owns the bytes that event.paste points to, so that pointer lasts only until the next paste is
  // handed out or a console is installed.
  std::string paste;               // the paste EventGet handed out last
  uint16_t shiftState = 0;

  // The mouse driver as the reader sees it.
  bool mousePresent = false;
  uint16_t mouseButtons = 0;
  uint16_t mouseColumn = 0;
  uint16_t mouseRow = 0;
  bool mouseMoved = false;
  bool pointerShown = false;
  uint32_t lastMotion = 0;
  // Time of the last press, indexed by (buttons & 6) / 2: left alone is 0, bit 1 gives 1, bit 2
  // gives 2 and both of those give 3.
  uint32_t lastPress[4] = {0, 0, 0, 0};
  // No reported position equals -1, so the first press can never count as the second half of a
  // double click.
  int lastPressColumn = -1;
  int lastPressRow = -1;

  // The one record that EventGet, EventPoll and EventCurrent all return. Each read overwrites it,
  // so a caller that needs an event later must copy it.
  ConsoleEvent event{};
  EventHook hooks[kEventHookSlots] = {nullptr, nullptr, nullptr, nullptr};
  ReaderState reader{0, 0, 0, 0, nullptr};
  const MacroHandler* macro = nullptr;
  // Starts at a value the clock is not expected to show, so the first EventPoll does not wait.
  uint32_t lastPollTick = 0xFFFFFFFF;
};

Console console;

// Set from signal handlers: plain flags, outside the console record.
volatile sig_atomic_t quitSignal = 0;
// Says whether a quit hook is installed, kept as a flag so that a signal handler can ask without
// reading the hook pointer.
volatile sig_atomic_t quitTaken = 0;
QuitHook quitHook = nullptr;
bool quitting = false;

// A pending request to end: the hook runs once, then every read is Esc.
bool AnswerQuit(ConsoleEvent& ev) {
  if (!quitSignal || !quitHook) return false;
  if (!quitting) {
    // Set before the hook runs: if the hook itself reads events, those reads get Esc at once
    // instead of calling the hook again.
    quitting = true;
    quitHook(quitSignal);
  }
  ev.key = KEY_ESC;
  ev.character = 0;
  ev.buttons = 0;
  return true;
}

int PageCells() { return kScreenColumns * console.info.rows; }

// The offset depends on the current row count, and page must already be reduced to 0 or 1.
ScreenCell* Page(int page) { return console.cells.data() + page * PageCells(); }

bool InScreen(int x, int y) {
  return console.open && x >= 0 && x < kScreenColumns && y >= 0 && y < console.info.rows;
}

// Does no range check; callers test InScreen first, which also covers a closed screen.
ScreenCell* WriteCell(int x, int y) { return console.info.writePage + y * kScreenColumns + x; }

// The character a byte of the toolkit's text shows: its code page 437
// glyph; 0 stays an empty cell.
char32_t ToolkitGlyph(uint8_t b) { return b ? Cp437ToUnicode(b) : 0; }

uint32_t Now() { return console.backend ? console.backend->Ticks() : 0; }

// Collects what input the back end has; waiting, when asked, at most until
// the next clock tick. Output is flushed before any wait.
void Collect(bool wait) {
  if (!console.backend) return;
  if (wait) ScreenFlush();
  console.backend->Collect(wait);
}

// The longest idle wait of EventGet, and the one the next wait may sleep.
constexpr uint32_t kIdleWakeMostMs = 1000;
uint32_t idleWakeMs = kIdleWakeMostMs;

// The idle wait: input, a signal, or the wake-up asked for.
void CollectIdle() {
  if (!console.backend) return;
  ScreenFlush();
  uint32_t ms = idleWakeMs;
  // A wake-up request serves one wait. It is reset before sleeping, so a request made during the
  // wait applies to the next one.
  idleWakeMs = kIdleWakeMostMs;
  console.backend->CollectIdle(ms);
}

// Applies one mouse report to the driver state.
void ApplyMouse(const ConsoleInput& input) {
  if (input.column != console.mouseColumn || input.row != console.mouseRow) {
    console.mouseMoved = true;
  }
  console.mouseColumn = input.column;
  console.mouseRow = input.row;
  console.mouseButtons = input.buttons & 7;
  console.shiftState = input.shift;
}

// Readers that know only keys and buttons pass wheel turns and pastes by.
bool ForgetBeyondPc(const ConsoleInput& input) {
  // Dropping a PASTE item has to drop its text too, or the next paste would be delivered with this
  // one's text.
  if (input.kind == ConsoleInput::PASTE && !console.pastes.empty()) console.pastes.pop_front();
  return input.kind == ConsoleInput::WHEEL || input.kind == ConsoleInput::PASTE;
}

void ReadCursorIntoEvent() {
  // The cursor reported belongs to the event page, which may differ from both the page being
  // written and the page being shown.
  const CursorState& c = console.cursor[console.event.videoPage & 1];
  console.event.cursorColumn = static_cast<uint8_t>(c.column);
  console.event.cursorRow = static_cast<uint8_t>(c.row);
}

// Step 4 of the reader: pointer position, buttons and double clicks.
ConsoleEvent* FinishEvent() {
  ConsoleEvent& ev = console.event;
  uint16_t buttons = console.mouseButtons;
  if (console.mousePresent) {
    if (buttons) {
      if (!console.pointerShown) {
        console.pointerShown = true;
        console.lastMotion = Now();
      }
      uint32_t now = Now();
      int slot = (buttons & 6) / 2;
      if (now < console.lastPress[slot] + ev.doubleClickInterval &&
          console.mouseColumn == console.lastPressColumn &&
          console.mouseRow == console.lastPressRow) {
        // A second press with the same slot and cell inside the interval repeats the button bits
        // three places higher: left, 1, becomes 1 | 8 = 9. The plain bits stay set, so callers
        // that ignore double clicks still see a press.
        buttons = static_cast<uint16_t>(buttons | buttons << 3);
      }
      console.lastPress[slot] = now;
      console.lastPressColumn = console.mouseColumn;
      console.lastPressRow = console.mouseRow;
    }
    ev.mouseColumn = console.mouseColumn;
    ev.mouseRow = console.mouseRow;
  }
  ev.buttons = buttons;
  return &ev;
}

void PointerAutoHide() {
  uint32_t now = Now();
  // The unsigned difference stays right when the tick counter wraps. Motion is tested first, so a
  // pointer that has just moved is not hidden in the same pass.
  if (console.pointerShown && !console.mouseMoved && now - console.lastMotion > kPointerHideTicks) {
    console.pointerShown = false;
  }
  if (console.mouseMoved) {
    console.mouseMoved = false;
    console.pointerShown = true;
    console.lastMotion = now;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Back ends

void ConsoleInstall(ConsoleBackend* backend) {
  // Everything in the record starts over, including hooks, palette, macro handler and queued
  // input, so these must be set after installing. The quit state lives outside the record and
  // survives.
  console = Console{};
  console.backend = backend;
}

ConsoleBackend* ConsoleCurrent() { return console.backend; }

void ConsoleQueueInput(const ConsoleInput& input) {
  // A PASTE item arriving here would have no text to go with it, so it is refused; pastes come in
  // through ConsoleQueuePaste, which adds both halves.
  if (input.kind != ConsoleInput::PASTE) console.queue.push_back(input);
}

void ConsoleQueuePaste(std::string_view text) {
  console.pastes.emplace_back(text);
  console.queue.push_back(ConsoleInput{ConsoleInput::PASTE, 0, 0, 0, 0, 0});
}

void ConsoleDrainInput() {
  console.queue.clear();
  console.pastes.clear();
}

void ScreenFlush() {
  if (!console.open || !console.backend) return;
  const CursorState& c = console.cursor[console.shownPage];
  // The cursor is shown only while the displayed page is also the event page; a start line of 16
  // or more, as CursorHide sets, hides it in any case.
  bool visible = console.cursorStart < 16 && console.shownPage == console.event.videoPage;
  console.backend->Present(console.shownPage, Page(console.shownPage), console.info.rows, c.column,
                           c.row, console.cursorStart, console.cursorEnd, visible);
}

// ---------------------------------------------------------------------------
// Screen

ScreenInfo* ScreenOpen(int mode) {
  // A terminal has no video modes: whatever mode is asked for, the screen
  // keeps the terminal's size and reports colour text.
  (void)mode;
  if (!console.backend) return nullptr;
  int rows = 0;
  // On failure nothing in the record changes, so a screen that was already open keeps its cells
  // and size.
  if (!console.backend->Open(rows) || rows < 1 || rows > kScreenMaxRows) return nullptr;
  // Opening again at the same size keeps both pages as drawn. After ScreenClose, or with another
  // row count, they start out blank.
  bool sameSize = console.open && rows == console.info.rows;
  console.open = true;
  console.info.mode = kVideoModeText;
  console.info.previousMode = kVideoModeText;
  console.info.columns = kScreenColumns;
  console.info.rows = static_cast<uint8_t>(rows);
  console.info.pageSize = static_cast<uint32_t>(kScreenColumns * rows);
  console.info.adapterFlags = ADAPTER_COLOUR | ADAPTER_EGA_VGA;
  if (!sameSize) console.cells.assign(static_cast<size_t>(kScreenPages) * kScreenColumns * rows,
                                      MakeCell(U' ', 0x07));
  // The assignment above may have moved the cells, so both pointers into them are taken afresh.
  console.info.textBuffer = console.cells.data();
  console.info.writePage = Page(console.writePage);
  return &console.info;
}

void ScreenClose() {
  if (!console.open) return;
  if (console.backend) console.backend->Close();
  // Cells and back end are kept, but InScreen now fails everywhere, so later drawing does nothing.
  console.open = false;
}

bool ScreenNoTerminal() { return console.backend && console.backend->NoTerminal(); }

bool ScreenNotFullScreen() { return console.backend && console.backend->NotFullScreen(); }

bool ScreenWantsMonochrome() {
  return NoColorRequested() || (console.backend && !console.backend->HasColours());
}

ScreenInfo* ScreenGetInfo() { return console.open ? &console.info : nullptr; }

void ScreenSelectPage(int page) {
  // The number is remembered even while the screen is closed, and ScreenOpen then points writePage
  // at that page.
  console.writePage = page & 1;
  if (console.open) console.info.writePage = Page(console.writePage);
}

void ScreenShowPage(int page) { console.shownPage = page & 1; }

int ScreenShownPage() { return console.shownPage; }

void ScreenSetBlink(bool blink) { console.blink = blink; }

uint8_t ScreenAttribute(int colour) {
  // The palette is used in place, not copied: it must stay alive while set and hold at least
  // kPaletteEntries bytes.
  if (!console.info.palette || colour < 0 || colour >= kPaletteEntries) return kNoPaletteAttribute;
  return console.info.palette[colour];
}

void ScreenSetPalette(const uint8_t* palette) { console.info.palette = palette; }

// Both corners belong to the rectangle. Parts outside the screen are skipped, and reversed corners
// fill nothing.
void ScreenFillRect(int colour, int x1, int y1, int x2, int y2) {
  ScreenCell cell = MakeCell(0, ScreenAttribute(colour));
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (InScreen(x, y)) *WriteCell(x, y) = cell;
    }
  }
}

void ScreenPutChar(int colour, uint8_t ch, int x, int y) {
  if (InScreen(x, y)) *WriteCell(x, y) = MakeCell(ToolkitGlyph(ch), ScreenAttribute(colour));
}

void ScreenPutString(int colour, const char* text, int x, int y) {
  if (!console.open) return;
  uint8_t attribute = ScreenAttribute(colour);
  // Like screen memory, a string runs on into the next row; it stops at the
  // end of the page.
  int index = y * kScreenColumns + x;
  // Only the combined index is checked, so x = -1 in row 1 starts in the last column of row 0,
  // while x = -1 in row 0 draws nothing.
  if (index < 0) return;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p && index < PageCells(); ++p) {
    console.info.writePage[index++] = MakeCell(ToolkitGlyph(*p), attribute);
  }
}

int ScreenPutCharacter(int colour, char32_t c, int x, int y) {
  // Off the screen every character counts as one cell, so a caller adding up the results still
  // moves on.
  if (!InScreen(x, y)) return 1;
  uint8_t attribute = ScreenAttribute(colour);
  *WriteCell(x, y) = MakeCell(c, attribute);
  if (CellCharWidth(c) < 2) return 1;
  // In the last column the second half has no cell and is not written, but the result is still 2.
  // Whoever lays out the row must keep a wide character from starting there.
  if (InScreen(x + 1, y)) *WriteCell(x + 1, y) = MakeCell(kCellContinuation, attribute);
  return 2;
}

void ScreenPutCell(ScreenCell cell, int x, int y) {
  if (InScreen(x, y)) *WriteCell(x, y) = cell;
}

void ScreenSetColour(int colour, int x, int y) {
  if (!InScreen(x, y)) return;
  ScreenCell* cell = WriteCell(x, y);
  *cell = WithCellAttr(*cell, ScreenAttribute(colour));
}

// Outside the screen the answer is 0, which a caller cannot tell from a cell holding that value.
ScreenCell ScreenGetCell(int x, int y) { return InScreen(x, y) ? *WriteCell(x, y) : 0; }

void CursorSetShape(int startLine, int endLine) {
  console.cursorStart = startLine;
  console.cursorEnd = endLine;
}

// Only the start line changes. CursorRead returns it, so the shape can be read before hiding and
// put back with CursorSetShape.
void CursorHide() { console.cursorStart = 16; }

void CursorSetPosition(int column, int row) {
  // Moves the cursor of the event page, whatever ScreenSelectPage chose for writing.
  CursorState& c = console.cursor[console.event.videoPage & 1];
  c.column = column;
  c.row = row;
}

void CursorRead(int page, uint8_t out[4]) {
  // Page 0xFF stands for the event page. Each page has its own position, but the shape is shared
  // by both.
  int p = page == 0xFF ? console.event.videoPage : page;
  const CursorState& c = console.cursor[p & 1];
  out[0] = static_cast<uint8_t>(console.cursorStart);
  out[1] = static_cast<uint8_t>(console.cursorEnd);
  out[2] = static_cast<uint8_t>(c.column);
  out[3] = static_cast<uint8_t>(c.row);
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

KeyCode KeyRead() {
  if (!console.backend) return KEY_ESC;
  for (;;) {
    // Queued input is used up before any wait. Mouse reports met on the way still update the
    // driver state, so a later event read knows the current position and buttons.
    while (!console.queue.empty()) {
      ConsoleInput input = console.queue.front();
      console.queue.pop_front();
      if (input.kind == ConsoleInput::KEY) {
        console.shiftState = input.shift;
        return input.key;
      }
      if (ForgetBeyondPc(input)) continue;
      ApplyMouse(input);
    }
    CollectIdle();
  }
}

KeyCode KeyWait() {
  if (!console.backend) return KEY_ESC;
  for (;;) {
    Collect(false);
    while (!console.queue.empty()) {
      ConsoleInput input = console.queue.front();
      console.queue.pop_front();
      if (input.kind == ConsoleInput::KEY) {
        console.shiftState = input.shift;
        return input.key;
      }
      ApplyMouse(input);
    }
    // Unlike KeyRead, this wait runs the idle hook before each sleep, so background work goes on
    // while a key is awaited.
    if (console.hooks[HOOK_IDLE]) console.hooks[HOOK_IDLE](0, nullptr);
    CollectIdle();
  }
}

KeyCode KeyPeek() {
  Collect(false);
  // Looks without removing: the key stays queued for the next read, and mouse, wheel and paste
  // items before it are stepped over. A queued key whose code is 0 looks the same as no key.
  for (const ConsoleInput& input : console.queue) {
    if (input.kind == ConsoleInput::KEY) return input.key;
  }
  return 0;
}

bool KeyPending(KeyCode code) {
  Collect(false);
  for (const ConsoleInput& input : console.queue) {
    if (input.kind == ConsoleInput::KEY && input.key == code) return true;
  }
  return false;
}

bool MouseInit() {
  // Until this has run the mouse counts as absent: EventGet then reports neither button changes
  // nor wheel turns, though positions are still tracked.
  console.mousePresent = console.backend != nullptr;
  console.pointerShown = false;
  console.event.mousePresent = console.mousePresent;
  return console.mousePresent;
}

void MouseShow() {
  if (console.mousePresent) console.pointerShown = true;
}

void MouseHide() { console.pointerShown = false; }

// The terminal draws its own pointer; it cannot be moved by the program.
void MouseSetPosition(int, int) {}

void MouseSetPage(int) {}

// ---------------------------------------------------------------------------
// Events

ConsoleEvent* EventGet() {
  ConsoleEvent& ev = console.event;
  // With no console there is no one to wait for: the reader answers Esc,
  // which ends every dialog, rather than wait forever.
  if (!console.backend) {
    ev.key = KEY_ESC;
    ev.buttons = 0;
    return &ev;
  }
  // Comes before macro replay, so a request to end also stops a running macro.
  if (AnswerQuit(ev)) return &ev;
  // From state 2 on the macro handler supplies the events and the input queue is not read; state 1
  // means recording and is handled further down.
  if (console.reader.macroState >= 2 && console.macro && console.macro->replay) {
    console.macro->replay(ev);
    return &ev;
  }
  ev.key = 0;
  ev.character = 0;
  ev.wheel = 0;
  ev.paste = nullptr;
  ev.pasteLength = 0;
  ReadCursorIntoEvent();
  for (;;) {
    // Asked again on each turn because a signal can arrive during the idle wait at the bottom of
    // the loop.
    if (AnswerQuit(ev)) return &ev;
    PointerAutoHide();
    if (console.hooks[HOOK_POLL]) {
      // A non-zero result from the poll hook becomes the key and goes ahead of queued input, which
      // stays for later calls.
      int key = console.hooks[HOOK_POLL](0, nullptr);
      if (key) {
        ev.key = static_cast<uint16_t>(key);
        return FinishEvent();
      }
    }
    Collect(false);
    while (!console.queue.empty()) {
      ConsoleInput input = console.queue.front();
      console.queue.pop_front();
      if (input.kind == ConsoleInput::MOUSE) {
        ApplyMouse(input);
        // ev.buttons still holds what the last event reported, so a difference is a press or
        // release not yet delivered. The mask drops the double-click bits: 9 & 7 is 1, so holding
        // after a double click is no change. Plain motion only updates the position.
        if (console.mousePresent && console.mouseButtons != (ev.buttons & 7)) {
          ev.key = 0;
          return FinishEvent();
        }
        continue;
      }
      if (input.kind == ConsoleInput::WHEEL) {
        if (!console.mousePresent) continue;
        console.mouseColumn = input.column;
        console.mouseRow = input.row;
        ev.key = 0;
        ev.wheel = input.wheel;
        ev.buttons = console.mouseButtons;
        ev.mouseColumn = console.mouseColumn;
        ev.mouseRow = console.mouseRow;
        return &ev;
      }
      if (input.kind == ConsoleInput::PASTE) {
        // Item and text leave their queues together. The text moves into the record first, because
        // ev.paste must point at storage that outlasts this call.
        console.paste = std::move(console.pastes.front());
        console.pastes.pop_front();
        ev.key = 0;
        ev.paste = console.paste.c_str();
        ev.pasteLength = static_cast<uint32_t>(console.paste.size());
        ev.buttons = console.mouseButtons;
        return &ev;
      }
      ev.key = input.key;
      ev.character = input.character;
      ev.shift = input.shift;
      console.shiftState = input.shift;
      if (ev.key == console.reader.learnKey && console.macro && console.macro->learn) {
        if (console.macro->learn(ev)) {
          ev.key = 0;
          continue;
        }
      }
      // The test for 0 matters while no help key is set: input that carries a character but no key
      // code would otherwise call up help.
      if (ev.key == console.reader.helpKey && ev.key != 0) {
        if (console.hooks[HOOK_HELP]) console.hooks[HOOK_HELP](-1, nullptr);
        ev.buttons = 0;
        ev.key = 0;
      }
      if (console.reader.macroState == 1 && console.macro && console.macro->record) {
        // A true result hands the event over as the recorder left it; otherwise FinishEvent adds
        // the mouse state as for any other key.
        if (console.macro->record(ev)) return &ev;
      }
      return FinishEvent();
    }
    if (console.hooks[HOOK_IDLE]) console.hooks[HOOK_IDLE](0, nullptr);
    // The idle hook has just run, so a wake-up it asked for through EventWakeWithin already limits
    // this wait.
    CollectIdle();
  }
}

ConsoleEvent* EventPoll() {
  ConsoleEvent& ev = console.event;
  if (AnswerQuit(ev)) return &ev;
  Collect(false);
  // Callers poll in loops while a button is held: when nothing has arrived
  // since the last poll of this tick, wait for input or the next tick.
  if (console.queue.empty() && Now() == console.lastPollTick) Collect(true);
  ev.key = 0;
  ev.character = 0;
  ev.wheel = 0;
  ev.paste = nullptr;
  ev.pasteLength = 0;
  while (!console.queue.empty()) {
    ConsoleInput input = console.queue.front();
    console.queue.pop_front();
    if (input.kind == ConsoleInput::KEY) {
      ev.key = input.key;
      ev.character = input.character;
      console.shiftState = input.shift;
      break;
    }
    if (ForgetBeyondPc(input)) continue;
    uint16_t before = console.mouseButtons;
    ApplyMouse(input);
    // Stops at the first button change so that a press and release waiting together are seen by
    // two polls, not lost in one. Motion alone does not stop the loop. Buttons are reported plain
    // here; double clicks are marked only by EventGet.
    if (console.mouseButtons != before) break;
  }
  ev.shift = console.shiftState;
  ev.buttons = console.mouseButtons;
  if (console.mousePresent) {
    ev.mouseColumn = console.mouseColumn;
    ev.mouseRow = console.mouseRow;
  }
  ReadCursorIntoEvent();
  if (console.hooks[HOOK_IDLE]) console.hooks[HOOK_IDLE](0, nullptr);
  // Taken after the idle hook, so the next poll compares against the tick in which this one ended.
  console.lastPollTick = Now();
  return &ev;
}

ConsoleEvent* EventCurrent() { return &console.event; }

EventHook EventSetHook(EventHook hook, int slot) {
  if (slot < 0 || slot >= kEventHookSlots) return nullptr;
  // The previous hook is returned so that the caller can put it back or call it from its own. Null
  // means an empty slot or a slot number out of range.
  EventHook previous = console.hooks[slot];
  console.hooks[slot] = hook;
  return previous;
}

EventHook EventGetHook(int slot) {
  return slot >= 0 && slot < kEventHookSlots ? console.hooks[slot] : nullptr;
}

void EventSetLearnKey(KeyCode key) { console.reader.learnKey = key; }

void EventSetHelpKey(KeyCode key) { console.reader.helpKey = key; }

void EventSetDoubleClick(uint16_t ticks) { console.event.doubleClickInterval = ticks; }

int EventSetVideoPage(int page) {
  int previous = console.event.videoPage;
  // This page decides which cursor is set and reported, and whether it is visible; neither the
  // shown page nor the write page changes.
  console.event.videoPage = static_cast<uint8_t>(page & 1);
  return previous;
}

ReaderState& EventReaderState() { return console.reader; }

void EventSetMacroHandler(const MacroHandler* handler) { console.macro = handler; }

void EventSetQuitHook(QuitHook hook) {
  // Installing a hook starts afresh: an earlier request is forgotten and the new hook can run
  // once. With null, requests are still recorded but EventGet and EventPoll do not answer them.
  quitHook = hook;
  quitTaken = hook != nullptr;
  quitting = false;
  quitSignal = 0;
}

bool ConsoleTakesQuit() { return quitTaken; }

void ConsoleRequestQuit(int signal) {
  // The first signal is kept and later ones are ignored, so the hook is told what began the
  // ending. Only a plain flag is touched, as a signal handler requires.
  if (!quitSignal) quitSignal = signal;
}

int ConsoleQuitSignal() { return quitSignal; }

// ---------------------------------------------------------------------------
// Clock and speaker

uint32_t ClockTicks() { return Now(); }

void EventWakeWithin(uint32_t ms) {
  // The shortest request wins: after 200 and then 500 the next idle wait lasts at most 200 ms.
  // Requests above the usual limit have no effect.
  if (ms < idleWakeMs) idleWakeMs = ms;
}

namespace {
int watchedFd = -1;
}  // namespace

void ConsoleWatchFd(int fd) { watchedFd = fd; }
int ConsoleWatchedFd() { return watchedFd; }

void WaitTicks(uint32_t n) {
  if (!console.backend) return;
  ScreenFlush();
  // The start is read before the first edge, so the tick already under way counts: from tick 100,
  // n = 3 ends at 103. Even n = 0 waits for one edge.
  uint32_t start = Now();
  console.backend->WaitTickEdge();
  while (Now() - start < n) console.backend->WaitTickEdge();
}

int GetDateTime(DosDateTime& out) {
  // While DosCallLock is held the clock is not asked, and out is left untouched.
  if (DosCallLock > 0 || !console.backend) return 0;
  return console.backend->GetDateTime(out) ? 1 : 0;
}

void Beep(int frequency, int duration) {
  if (!console.backend) return;
  ScreenFlush();
  console.backend->WaitTickEdge();
  // A frequency below 19 is a silent pause of one tick edge. Above that the value has no effect on
  // the sound, as Bell takes no pitch.
  if (frequency < 19) return;
  console.backend->Bell();
  // The edge awaited before the bell is counted in: a duration of 5 waits for 4 more ticks here.
  WaitTicks(duration > 0 ? static_cast<uint32_t>(duration - 1) : 0);
}
