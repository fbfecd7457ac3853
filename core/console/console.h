// The console: a text screen of cells (a character and a PC attribute,
// screen_cell.h), one stream of key and mouse events, the clock and the
// bell. Everything above this layer works in cells (column, row), 16-bit
// BIOS key codes (with kKeyCharacter for a typed character code page 437
// lacks) and palette colour indices.
//
// The operations are free functions over one console; a back end (the
// terminal, or the in-memory console of the tests) is installed with
// ConsoleInstall before ScreenOpen.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/console/key_codes.h"
#include "core/console/screen_cell.h"

constexpr int kScreenColumns = 80;
constexpr int kScreenPages = 2;
constexpr int kScreenMaxRows = 255;

// Bits of the BIOS extended shift-flag word.
enum : uint16_t {
  SHIFT_RIGHT = 0x0001,
  SHIFT_LEFT = 0x0002,
  SHIFT_CTRL = 0x0004,
  SHIFT_ALT = 0x0008,
  SHIFT_SCROLL_LOCK = 0x0010,
  SHIFT_NUM_LOCK = 0x0020,
  SHIFT_CAPS_LOCK = 0x0040,
  SHIFT_INSERT = 0x0080,
};
constexpr uint16_t SHIFT_ANY_SHIFT = SHIFT_RIGHT | SHIFT_LEFT;

// Mouse button bits; bits 3-5 repeat 0-2 for a double click.
enum : uint16_t {
  BUTTON_LEFT = 0x0001,
  BUTTON_RIGHT = 0x0002,
  BUTTON_MIDDLE = 0x0004,
  BUTTON_DOUBLE_LEFT = 0x0008,
  BUTTON_DOUBLE_RIGHT = 0x0010,
  BUTTON_DOUBLE_MIDDLE = 0x0020,
};

// Adapter flags of ScreenInfo.
enum : uint16_t {
  ADAPTER_COLOUR = 0x0001,
  ADAPTER_MONO = 0x0002,
  ADAPTER_HERCULES = 0x0004,
  ADAPTER_EGA_VGA = 0x0008,
};

// The only video mode a terminal has: 80-column colour text.
constexpr int kVideoModeText = 3;

struct ScreenInfo {
  uint16_t mode;          // video mode after ScreenOpen (always 3 here)
  uint16_t previousMode;  // mode before ScreenOpen changed it
  uint8_t columns;        // always 80
  uint8_t rows;           // text rows
  ScreenCell* textBuffer; // cells of page 0; page n starts n * pageSize cells further
  ScreenCell* writePage;  // where cell writes go (ScreenSelectPage)
  uint32_t pageSize;      // cells per page: columns * rows
  uint16_t adapterFlags;
  const uint8_t* palette; // colour index -> attribute byte
};

struct ConsoleEvent {
  uint16_t key;            // key code, 0 for a mouse event or nothing
  uint16_t shift;          // shift state read with the key
  uint8_t cursorColumn;    // hardware cursor when the wait began
  uint8_t cursorRow;
  uint16_t mousePresent;   // non-zero when a mouse answered MouseInit
  uint16_t mouseColumn;    // pointer position in cells
  uint16_t mouseRow;
  uint16_t buttons;        // BUTTON_* bits
  uint16_t doubleClickInterval;  // clock ticks
  uint8_t videoPage;       // page the editor draws on
  // Beyond the PC: a turn of the mouse wheel (notches, negative up; the
  // pointer cell is mouseColumn, mouseRow), or text pasted into the
  // terminal (code page 437, valid until the next EventGet). key is 0 then.
  int16_t wheel;
  const char* paste;
  uint32_t pasteLength;
  // The character of a kKeyCharacter key (0 with any other key).
  char32_t character;
};

// The four event hooks. Each is called as hook(argument, text):
// PollHook (0, null) -> key or 0; IdleHook (0, null); HelpHook (-1, null);
// PromptHook (1, text) -> column just after the text.
using EventHook = int (*)(int argument, const char* text);
enum EventHookSlot { HOOK_POLL = 0, HOOK_IDLE = 1, HOOK_HELP = 2, HOOK_PROMPT = 3 };
constexpr int kEventHookSlots = 4;

// State of the reader that the keyboard-macro recorder works with.
struct ReaderState {
  KeyCode learnKey;
  KeyCode helpKey;
  uint8_t macroState;        // 0 idle, 1 recording, 2 + k playing macro k
  uint16_t macroIndex;       // word index into the learn buffer or macro
  const uint16_t* playback;  // the macro being played
};

// The macro recorder plugs into the reader through these calls (all may be
// null). Replay fills the event with the next recorded key (macroState >= 2).
// Learn is called when the learn key is read; it returns true when the
// reader must swallow the key and go on waiting. Record sees every key the
// reader hands out while recording; it returns true when it replaced the
// event (the reader then returns that event as it stands).
struct MacroHandler {
  void (*replay)(ConsoleEvent& event);
  bool (*learn)(ConsoleEvent& event);
  bool (*record)(ConsoleEvent& event);
};

struct DosDateTime {
  uint8_t hour, minute, second, hundredths;
  uint8_t day, month;
  uint16_t year;
  uint8_t weekday;  // 0 = Sunday
};

// ---------------------------------------------------------------------------
// Back ends

// One raw input item from a back end: a key with its shift state, or a
// mouse report (the driver's new button bits and pointer cell).
// A wheel turn carries its notches (negative: up, away from the user) and
// the pointer cell; a paste is text the front keeps (ConsoleQueuePaste).
// A typed character code page 437 lacks is the key kKeyCharacter with
// that character.
struct ConsoleInput {
  enum Kind : uint8_t { KEY, MOUSE, WHEEL, PASTE } kind;
  KeyCode key;
  uint16_t shift;
  uint16_t buttons;
  uint16_t column;
  uint16_t row;
  int16_t wheel = 0;
  char32_t character = 0;  // with key kKeyCharacter
};

// What the console front asks of the machine. The front owns the cell pages,
// the cursor and the input queue; a back end shows and collects.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Takes the screen; returns false when it cannot (rows set on success).
  virtual bool Open(int& rows) = 0;
  // After a refused Open: true when there was no terminal at all (rather
  // than one too small).
  virtual bool NoTerminal() const { return false; }
  // After a refused Open: the terminal cannot place its cursor (TERM dumb).
  virtual bool NotFullScreen() const { return false; }
  // The terminal shows colours (a VT100 shows only reverse and bold).
  virtual bool HasColours() const { return true; }
  // Gives the screen back (also before a child program runs).
  virtual void Close() = 0;
  // Shows what the front holds: the displayed page's cells and the cursor.
  virtual void Present(int displayPage, const ScreenCell* cells, int rows, int cursorColumn,
                       int cursorRow, int cursorStart, int cursorEnd, bool cursorVisible) = 0;
  // Collects input into the queue through ConsoleQueueInput. With wait, it
  // may block until input arrives or the clock tick changes; it never blocks
  // past the next tick edge.
  virtual void Collect(bool wait) = 0;
  // The idle wait: like Collect(true), but it may sleep up to ms, past tick
  // edges, until input arrives or a signal comes. A back end whose clock is
  // its script keeps waiting one tick.
  virtual void CollectIdle(uint32_t ms) {
    (void)ms;
    Collect(true);
  }
  // BIOS tick count since local midnight.
  virtual uint32_t Ticks() = 0;
  // Blocks until the tick count changes (input may be collected meanwhile).
  virtual void WaitTickEdge() = 0;
  virtual void Bell() = 0;
  virtual bool GetDateTime(DosDateTime& out) = 0;
};

// Installs the back end the console uses (not owned). Must precede ScreenOpen.
void ConsoleInstall(ConsoleBackend* backend);
ConsoleBackend* ConsoleCurrent();
// Appends one input item to the front's queue (back ends call this).
void ConsoleQueueInput(const ConsoleInput& input);
// Appends pasted text (code page 437) to the queue.
void ConsoleQueuePaste(std::string_view text);
// Forgets all queued input (before a child program runs).
void ConsoleDrainInput();
// Sends the screen to the back end now. Waiting for input flushes by itself;
// long operations call this after showing progress.
void ScreenFlush();

// ---------------------------------------------------------------------------
// Screen

ScreenInfo* ScreenOpen(int mode);
// After ScreenOpen failed: true when the back end found no terminal at all.
bool ScreenNoTerminal();
// After ScreenOpen failed: true when the terminal cannot place its cursor.
bool ScreenNotFullScreen();
// The monochrome palette is wanted unless the user chose one: the terminal
// shows no colours, or NO_COLOR is set.
bool ScreenWantsMonochrome();
// Gives the screen back to the back end (exit, child programs).
void ScreenClose();
ScreenInfo* ScreenGetInfo();
void ScreenSelectPage(int page);
// Display page (BIOS): the page the user sees.
void ScreenShowPage(int page);
int ScreenShownPage();
void ScreenSetBlink(bool blink);
void ScreenFillRect(int colour, int x1, int y1, int x2, int y2);
// The toolkit's text: code page 437 bytes, each shown as its glyph (the
// frames, bullets, arrows and shades included); byte 0 an empty cell.
void ScreenPutChar(int colour, uint8_t ch, int x, int y);
void ScreenPutString(int colour, const char* text, int x, int y);
// A character of any script: a wide one takes this cell and the next
// (which must lie on the screen, else it shows as a blank). Returns the
// cells it took.
int ScreenPutCharacter(int colour, char32_t c, int x, int y);
void ScreenPutCell(ScreenCell cell, int x, int y);
void ScreenSetColour(int colour, int x, int y);
ScreenCell ScreenGetCell(int x, int y);
// Attribute of a palette colour index.
uint8_t ScreenAttribute(int colour);
void ScreenSetPalette(const uint8_t* palette);

// Hardware cursor.
void CursorSetShape(int startLine, int endLine);
void CursorHide();
void CursorSetPosition(int column, int row);
// Start line, end line, column, row of a page (0xFF = the editor's page).
void CursorRead(int page, uint8_t out[4]);

// ---------------------------------------------------------------------------
// Keyboard and mouse

KeyCode KeyRead();
// KeyRead that calls IdleHook while no key is waiting (a prompt's wait).
KeyCode KeyWait();
KeyCode KeyPeek();
bool KeyPending(KeyCode code);

bool MouseInit();
void MouseShow();
void MouseHide();
void MouseSetPosition(int column, int row);
void MouseSetPage(int page);

// ---------------------------------------------------------------------------
// Events

ConsoleEvent* EventGet();
ConsoleEvent* EventPoll();
ConsoleEvent* EventCurrent();
EventHook EventSetHook(EventHook hook, int slot);
EventHook EventGetHook(int slot);
void EventSetLearnKey(KeyCode key);
void EventSetHelpKey(KeyCode key);
void EventSetDoubleClick(uint16_t ticks);
int EventSetVideoPage(int page);
ReaderState& EventReaderState();
void EventSetMacroHandler(const MacroHandler* handler);

// A request to end the program from outside (a signal, the terminal or the
// launcher gone). ConsoleRequestQuit is async-signal-safe: it only records
// the first signal. The next EventGet or EventPoll then calls the quit hook
// once with that signal; the hook saves what must not be lost and ends the
// program. From then on every read answers Esc, which closes each dialog,
// so a hook that returns, or a box it opens, never waits for a key.
using QuitHook = void (*)(int signal);
void EventSetQuitHook(QuitHook hook);
// Whether a quit hook takes requests (signal handlers ask this; without one
// a signal ends the program at once).
bool ConsoleTakesQuit();
void ConsoleRequestQuit(int signal);
// The signal of the pending or running request, 0 when none.
int ConsoleQuitSignal();

// ---------------------------------------------------------------------------
// Clock and speaker

uint32_t ClockTicks();
void WaitTicks(uint32_t n);
// EventGet's idle wait, once nothing is queued, sleeps until input arrives
// or a second has passed; an idle hook whose display changes sooner (or
// that needs the tick) asks to be woken within ms for the next wait.
void EventWakeWithin(uint32_t ms);
// One more descriptor (a socket of the editor's, -1 for none) whose input
// ends the terminal's wait, so that the idle hook sees it at once.
void ConsoleWatchFd(int fd);
int ConsoleWatchedFd();
// 1 with the local date and time, 0 without touching out while the DOS call
// lock is raised.
int GetDateTime(DosDateTime& out);
void Beep(int frequency, int duration);
