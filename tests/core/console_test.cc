/*
 * Drives the screen, keyboard, mouse, hook and clock calls through a scripted console held in
 * memory. Nearly all tests build a MemoryConsole, queue keys, mouse states, idle waits or steps on
 * it, and then read them back through EventGet, EventPoll or KeyRead. The script is consumed in
 * the order it was queued, so the expectations of a test depend on each other and cannot be
 * reordered. The hook functions share counters at namespace level, which the tests set before use.
 */
#include "core/console/console.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"

namespace {

TEST(ConsoleScreen, CellsTakeThePaletteAttributeOfTheirColour) {
  MemoryConsole console;
  // Colours are indexes into this table, so colour 0 gives attribute 0x70 and colour 1 gives 0x4F;
  // the other 40 entries are zero.
  static const uint8_t palette[42] = {0x70, 0x4F};
  ScreenSetPalette(palette);
  ScreenPutChar(1, 'x', 3, 4);
  ScreenPutString(0, "ab", 79, 0);  // runs on into the next row
  EXPECT_EQ(ScreenGetCell(3, 4), MakeCell(U'x', 0x4F));
  EXPECT_EQ(console.Cell(79, 0), MakeCell(U'a', 0x70));
  EXPECT_EQ(console.Cell(0, 1), MakeCell(U'b', 0x70));
  ScreenSetColour(0, 3, 4);
  EXPECT_EQ(ScreenGetCell(3, 4), MakeCell(U'x', 0x70));
  // Both corners belong to the rectangle: from 0,0 to 1,1 the cell at 1,1 is filled too.
  ScreenFillRect(1, 0, 0, 1, 1);
  EXPECT_EQ(ScreenGetCell(1, 1), MakeCell(0, 0x4F));
  // Outside the screen nothing is written and nothing is read.
  ScreenPutChar(0, 'y', 80, 0);
  ScreenPutChar(0, 'y', 0, 25);
  EXPECT_EQ(ScreenGetCell(80, 0), 0);
}

TEST(ConsoleScreen, PagesAreSeparateAndTheShownPageIsPresented) {
  MemoryConsole console;
  // Selecting a page directs the writes, showing one decides what the flush presents. The two are
  // set separately, so the character lands on page 1 before that page is shown.
  ScreenSelectPage(1);
  ScreenPutChar(0, 'p', 0, 0);
  EXPECT_EQ(console.Char(0, 0, 1), 'p');
  EXPECT_NE(console.Char(0, 0, 0), 'p');
  ScreenShowPage(1);
  EventSetVideoPage(1);
  CursorSetPosition(5, 6);
  ScreenFlush();
  EXPECT_EQ(console.shownPage, 1);
  EXPECT_EQ(console.cursorColumn, 5);
  EXPECT_EQ(console.cursorRow, 6);
  EXPECT_TRUE(console.cursorVisible);
  // Hiding changes visibility alone: column 5 and row 6 still read back afterwards.
  CursorHide();
  ScreenFlush();
  EXPECT_FALSE(console.cursorVisible);
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  EXPECT_EQ(cursor[0], 16);
  EXPECT_EQ(cursor[2], 5);
  EXPECT_EQ(cursor[3], 6);
}

TEST(ConsoleEvents, KeysArriveInOrderWithTheirShiftState) {
  MemoryConsole console;
  console.Keys("aB").Key(KEY_CTRL_LEFT, SHIFT_CTRL);
  // The low byte of a key is its character, 0x61 for a and 0x42 for B; the high byte is the BIOS
  // scan code.
  EXPECT_EQ(EventGet()->key, 0x1E61);
  ConsoleEvent* ev = EventGet();
  EXPECT_EQ(ev->key, 0x3042);
  EXPECT_EQ(ev->shift, SHIFT_LEFT);
  ev = EventGet();
  EXPECT_EQ(ev->key, KEY_CTRL_LEFT);
  EXPECT_EQ(ev->shift, SHIFT_CTRL);
}

// A request to end from outside: the hook runs once, at the next read,
// with the first signal asked for; from then on every read is Esc, so
// that each open dialog closes instead of waiting for a key.
TEST(ConsoleEvents, ARequestToEndRunsTheQuitHookOnceAndThenEveryReadIsEsc) {
  MemoryConsole console;
  // Static so that the lambda can reach them without a capture, and zeroed by hand because statics
  // are initialised only once per process.
  static int calls;
  static int signal;
  calls = signal = 0;
  ConsoleRequestQuit(15);  // without a hook: kept, but nothing runs
  EventSetQuitHook([](int sig) {
    ++calls;
    signal = sig;
  });
  EXPECT_EQ(ConsoleQuitSignal(), 0) << "installing the hook starts afresh";
  console.Keys("ab");
  EXPECT_EQ(EventGet()->key, 0x1E61) << "no request: keys as usual";
  ConsoleRequestQuit(1);
  ConsoleRequestQuit(15);
  EXPECT_TRUE(ConsoleTakesQuit());
  EXPECT_EQ(EventGet()->key, KEY_ESC) << "the key still queued waits";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal, 1);
  EXPECT_EQ(EventPoll()->key, KEY_ESC);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  EXPECT_EQ(calls, 1);
  // Taking the hook out also clears the request, so keys flow again and the b that had been
  // waiting is read next.
  EventSetQuitHook(nullptr);
  EXPECT_FALSE(ConsoleTakesQuit());
  EXPECT_EQ(ConsoleQuitSignal(), 0);
  EXPECT_EQ(EventGet()->key, 0x3062);
}

TEST(ConsoleEvents, AKeyCarriesTheMouseOfTheLastReadAndMotionMakesNoEvent) {
  MemoryConsole console;
  MouseInit();
  console.Mouse(BUTTON_LEFT, 10, 5).Mouse(BUTTON_LEFT, 11, 5).Mouse(BUTTON_LEFT, 12, 6)
      .Mouse(0, 12, 6).Key(KEY_ESC);
  ConsoleEvent* ev = EventGet();
  EXPECT_EQ(ev->key, 0);
  EXPECT_EQ(ev->buttons, BUTTON_LEFT);
  EXPECT_EQ(ev->mouseColumn, 10);
  // The two moves with the button held give no event; the release does.
  ev = EventGet();
  EXPECT_EQ(ev->key, 0);
  EXPECT_EQ(ev->buttons, 0);
  EXPECT_EQ(ev->mouseColumn, 12);
  EXPECT_EQ(ev->mouseRow, 6);
  // The key was queued without a position; it reports column 12, where the release left the mouse.
  ev = EventGet();
  EXPECT_EQ(ev->key, KEY_ESC);
  EXPECT_EQ(ev->mouseColumn, 12);
}

TEST(ConsoleEvents, DoubleClickNeedsTheSameCellWithinTheInterval) {
  struct Case {
    uint32_t gap;
    int secondColumn;
    uint16_t expected;
  };
  const Case cases[] = {
      {3, 7, BUTTON_LEFT | BUTTON_DOUBLE_LEFT},
      {12, 7, BUTTON_LEFT},   // too late
      {3, 8, BUTTON_LEFT},    // another cell
  };
  for (const Case& c : cases) {
    MemoryConsole console;
    MouseInit();
    EventSetDoubleClick(10);
    console.SetTicks(100);
    // Click queues a press and a release, then the gap passes before the second press. With an
    // interval of 10 ticks, a gap of 3 in column 7 counts as double and a gap of 12 does not.
    console.Click(7, 3).Idle(c.gap).Mouse(BUTTON_LEFT, c.secondColumn, 3);
    EXPECT_EQ(EventGet()->buttons, BUTTON_LEFT);
    EXPECT_EQ(EventGet()->buttons, 0);
    EXPECT_EQ(EventGet()->buttons, c.expected) << "gap " << c.gap << " column " << c.secondColumn;
  }
}

TEST(ConsoleEvents, RightButtonDoubleClickUsesItsOwnSlot) {
  MemoryConsole console;
  MouseInit();
  EventSetDoubleClick(10);
  console.SetTicks(50);
  console.Click(1, 1, BUTTON_RIGHT).Mouse(BUTTON_RIGHT, 1, 1);
  EXPECT_EQ(EventGet()->buttons, BUTTON_RIGHT);
  EXPECT_EQ(EventGet()->buttons, 0);
  EXPECT_EQ(EventGet()->buttons, BUTTON_RIGHT | BUTTON_DOUBLE_RIGHT);
}

int idleCalls = 0;
int helpCalls = 0;
// The comma makes the result 0, which lets the wait go on; PollOnce shows that another value is
// delivered as a key.
int IdleCounter(int, const char*) { return ++idleCalls, 0; }
// Counts only calls that pass -1, so a count of 1 also proves which argument the help hook
// received.
int HelpCounter(int argument, const char*) { return helpCalls += argument == -1, 0; }
// Offers F9 a single time; afterwards the 0 lets the queued Esc through.
int PollOnce(int, const char*) {
  static bool done = false;
  if (done) return 0;
  done = true;
  return KEY_F9;
}

TEST(ConsoleEvents, HooksRunFromTheWaitLoop) {
  MemoryConsole console;
  idleCalls = helpCalls = 0;
  EventSetHook(IdleCounter, HOOK_IDLE);
  EventSetHook(HelpCounter, HOOK_HELP);
  EventSetHelpKey(KEY_F1);
  console.Idle(3).Key(KEY_F1).Key(KEY_ESC);
  ConsoleEvent* ev = EventGet();
  EXPECT_EQ(ev->key, 0);  // the help key is turned into nothing
  EXPECT_EQ(helpCalls, 1);
  EXPECT_GE(idleCalls, 3);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  // The call returns the hook it replaces, here none.
  EXPECT_EQ(EventSetHook(PollOnce, HOOK_POLL), nullptr);
  console.Key(KEY_ESC);
  EXPECT_EQ(EventGet()->key, KEY_F9);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
}

// A memory console that keeps the longest sleep of each idle wait.
class SleepRecorder : public MemoryConsole {
 public:
  // Notes the sleep asked for, then collects input so that the script still advances.
  void CollectIdle(uint32_t ms) override {
    sleeps.push_back(ms);
    Collect(true);
  }
  std::vector<uint32_t> sleeps;
};

uint32_t askedWake = 0;
// With askedWake at 120 it asks for 120 and then 620, and 120 must hold. With 0 it asks only for
// the largest value, which leaves the usual 1000.
int AskForWake(int, const char*) {
  if (askedWake) EventWakeWithin(askedWake);
  EventWakeWithin(askedWake ? askedWake + 500 : 0xFFFFFFFF);  // the earliest request holds
  return 0;
}

TEST(ConsoleEvents, TheIdleWaitSleepsASecondUnlessAHookAsksForLess) {
  SleepRecorder console;
  EventSetHook(AskForWake, HOOK_IDLE);
  askedWake = 0;
  console.Idle(2).Key(KEY_ESC);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  askedWake = 120;
  console.Idle(2).Key(KEY_ESC);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  EXPECT_EQ(console.sleeps, (std::vector<uint32_t>{1000, 1000, 120, 120}));
  // A plain key read sleeps the same way; the polls of a drag or a held
  // button keep to the tick.
  console.sleeps.clear();
  console.Idle(1).Key(KEY_ESC);
  // askedWake is still 120, yet both sleeps are 1000: the idle hook's wish does not shorten a
  // plain key read.
  EXPECT_EQ(KeyRead(), KEY_ESC);
  EXPECT_EQ(console.sleeps, (std::vector<uint32_t>{1000, 1000}));
  console.Idle(2).Key(KEY_ESC);
  EventPoll();
  EventPoll();
  // Still the two entries of the key read: neither poll went through CollectIdle.
  EXPECT_EQ(console.sleeps.size(), 2u);
  EXPECT_EQ(KeyRead(), KEY_ESC);
  EventSetHook(nullptr, HOOK_IDLE);
}

TEST(ConsoleEvents, KeyPendingLooksWithoutConsuming) {
  MemoryConsole console;
  console.Keys("ab").Key(KEY_ESC);
  // Esc is found behind two other keys, so the whole queue is searched, and a is still first
  // afterwards.
  EXPECT_TRUE(KeyPending(KEY_ESC));
  EXPECT_FALSE(KeyPending(KEY_F1));
  EXPECT_EQ(KeyPeek(), 0x1E61);
  EXPECT_EQ(KeyRead(), 0x1E61);
  EXPECT_EQ(EventGet()->key, 0x3062);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
}

TEST(ConsoleEvents, PollReportsButtonChangesOneAtATime) {
  MemoryConsole console;
  MouseInit();
  console.Mouse(BUTTON_LEFT, 2, 2).Mouse(BUTTON_LEFT, 3, 2).Mouse(BUTTON_LEFT, 4, 2).Mouse(0, 4, 2);
  ConsoleEvent* ev = EventPoll();
  EXPECT_EQ(ev->buttons, BUTTON_LEFT);
  EXPECT_EQ(ev->mouseColumn, 2);
  ev = EventPoll();  // motion collapses up to the release, which stops the poll
  EXPECT_EQ(ev->buttons, 0);
  EXPECT_EQ(ev->mouseColumn, 4);
}

TEST(ConsoleClock, WaitTicksAndBeep) {
  MemoryConsole console;
  console.SetTicks(10);
  // A wait of 0 runs to the next tick edge, from 10 to 11; a wait of 3 then ends at 14.
  WaitTicks(0);
  EXPECT_EQ(ClockTicks(), 11u);
  WaitTicks(3);
  EXPECT_EQ(ClockTicks(), 14u);
  Beep(0, 1);  // frequency 0 only waits for a tick edge
  EXPECT_EQ(console.bells, 0);
  EXPECT_EQ(ClockTicks(), 15u);
  Beep(780, 1);
  EXPECT_EQ(console.bells, 1);
}

TEST(ConsoleEvents, ThenStepsRunWhenTheProgramWaits) {
  MemoryConsole console;
  int seen = 0;
  console.Key(KEY_ESC).Then([&] { seen = 1; }).Key(KEY_F1);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  // The step sits between the two keys and runs only when the second read reaches it.
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(EventGet()->key, KEY_F1);
  EXPECT_EQ(seen, 1);
}

TEST(ConsoleEvents, AnExhaustedScriptCanBeRefilled) {
  MemoryConsole console;
  // Returning true tells the console that the script has been refilled and reading can go on.
  console.OnExhausted([&] {
    console.Key(KEY_ALT_F4);
    return true;
  });
  EXPECT_EQ(EventGet()->key, KEY_ALT_F4);
}

}  // namespace

namespace {

TEST(ConsoleEvents, WithoutABackEndTheReaderAnswersEscInsteadOfWaiting) {
  // Esc is the answer because a reader with no source of keys would otherwise wait forever.
  ConsoleInstall(nullptr);
  EXPECT_EQ(EventGet()->key, KEY_ESC);
  EXPECT_EQ(KeyRead(), KEY_ESC);
}

}  // namespace
