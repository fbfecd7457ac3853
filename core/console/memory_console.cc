/*
 * Plays a script of input, clock ticks and callbacks to the program through the ConsoleBackend
 * calls, and reads the drawn cells back from the screen pages. The builder methods append steps to
 * one queue and return the console so that calls chain. Collect and WaitTickEdge consume that
 * queue from its head, so steps take effect strictly in the order they were added. The reading
 * methods go through Cell, which looks at the live page memory and not at a copy taken by Present.
 */
#include "core/console/memory_console.h"

#include <cstdio>
#include <cstdlib>

#include "core/console/bios_keys.h"
#include "core/console/cp437.h"
#include "core/console/terminal_cell.h"
#include "core/text/utf8.h"

// The console is registered before the screen is opened; with install false neither happens.
MemoryConsole::MemoryConsole(int rows, bool install) : rows_(rows), installed_(install) {
  if (install) {
    ConsoleInstall(this);
    ScreenOpen(-1);
  }
}

MemoryConsole::~MemoryConsole() {
  // Unregisters only while this console is still the current one, so a console installed later
  // keeps its place.
  if (installed_ && ConsoleCurrent() == this) ConsoleInstall(nullptr);
}

MemoryConsole& MemoryConsole::Key(KeyCode key, uint16_t shift) {
  Step step{Step::INPUT, {ConsoleInput::KEY, key, shift, 0, 0, 0}, 0, nullptr};
  script_.push_back(std::move(step));
  return *this;
}

MemoryConsole& MemoryConsole::Keys(std::string_view text) {
  for (char c : text) {
    auto ch = static_cast<uint8_t>(c);
    if (ch == '\n') Key(KEY_RETURN);
    else if (ch == '\t') Key(KEY_TAB);
    else Key(BiosKeyForChar(ch), BiosCharNeedsShift(ch) ? SHIFT_LEFT : 0);
  }
  return *this;
}

MemoryConsole& MemoryConsole::Typed(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 1;
    char32_t c = DecodeUtf8At(utf8, i, &length);
    i += length;
    Step step{Step::INPUT, {ConsoleInput::KEY, 0, 0, 0, 0, 0}, 0, nullptr};
    int byte = Cp437FromUnicode(c, Cp437Use::TEXT);
    if (IsInvalidByte(c)) {
      // The step keeps its place in the script, so the bell rings in order with the keys around it
      // when Collect reaches it.
      step.refused = true;
    } else if (byte >= 0) {
      auto ch = static_cast<uint8_t>(byte);
      step.input.key = BiosKeyForChar(ch);
      step.input.shift = BiosCharNeedsShift(ch) ? SHIFT_LEFT : 0;
    } else {
      step.input.key = kKeyCharacter;
      step.input.character = c;
    }
    script_.push_back(std::move(step));
  }
  return *this;
}

MemoryConsole& MemoryConsole::Mouse(uint16_t buttons, int column, int row) {
  Step step{Step::INPUT,
            {ConsoleInput::MOUSE, 0, 0, buttons, static_cast<uint16_t>(column),
             static_cast<uint16_t>(row)},
            0,
            nullptr};
  script_.push_back(std::move(step));
  return *this;
}

MemoryConsole& MemoryConsole::Wheel(int notches, int column, int row) {
  ConsoleInput input{ConsoleInput::WHEEL, 0, 0, 0, static_cast<uint16_t>(column),
                     static_cast<uint16_t>(row)};
  input.wheel = static_cast<int16_t>(notches);
  script_.push_back(Step{Step::INPUT, input, 0, nullptr});
  return *this;
}

MemoryConsole& MemoryConsole::Paste(std::string_view text) {
  Step step{Step::INPUT, {ConsoleInput::PASTE, 0, 0, 0, 0, 0}, 0, nullptr, std::string(text)};
  script_.push_back(std::move(step));
  return *this;
}

MemoryConsole& MemoryConsole::Click(int column, int row, uint16_t button) {
  // Two reports on the same cell, the second with no buttons held. Both are input steps, so one
  // Collect can deliver them together.
  return Mouse(button, column, row).Mouse(0, column, row);
}

MemoryConsole& MemoryConsole::Idle(uint32_t ticks) {
  // A step of 0 ticks must not be queued: the consumers decrement before they compare with 0, so
  // the unsigned count would wrap around.
  if (ticks) script_.push_back(Step{Step::IDLE, {}, ticks, nullptr});
  return *this;
}

MemoryConsole& MemoryConsole::Then(std::function<void()> step) {
  script_.push_back(Step{Step::CALL, {}, 0, std::move(step)});
  return *this;
}

void MemoryConsole::OnExhausted(std::function<bool()> handler) { exhausted_ = std::move(handler); }

ScreenCell MemoryConsole::Cell(int x, int y, int page) const {
  const ScreenInfo* info = ScreenGetInfo();
  // A position off the screen, or no screen at all, reads as an empty cell.
  if (!info || x < 0 || x >= kScreenColumns || y < 0 || y >= info->rows) return 0;
  const ScreenCell* base =
      page < 0 ? info->writePage : info->textBuffer + page * kScreenColumns * info->rows;
  // Cells lie row by row: with 80 columns, x 3 and y 2 is cell 163 of the page.
  return base[y * kScreenColumns + x];
}

char32_t MemoryConsole::Character(int x, int y, int page) const {
  return CellChar(Cell(x, y, page));
}

uint8_t MemoryConsole::Char(int x, int y, int page) const {
  char32_t c = Character(x, y, page);
  if (c == 0) return 0;
  int b = Cp437FromUnicode(c, Cp437Use::GLYPHS);
  return b >= 0 ? static_cast<uint8_t>(b) : '?';
}

uint8_t MemoryConsole::Attribute(int x, int y, int page) const {
  return CellAttr(Cell(x, y, page));
}

std::string MemoryConsole::Text(int y, int x, int width, int page) const {
  std::string text;
  // Stops at the right edge, so the result can be shorter than width: x 75 and width 10 give 5
  // characters on 80 columns.
  for (int i = 0; i < width && x + i < kScreenColumns; ++i) {
    uint8_t ch = Char(x + i, y, page);
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

std::string MemoryConsole::Shown(int y, int x, int width, int page) const {
  std::string text;
  ScreenCell row[kScreenColumns], shown[kScreenColumns];
  // The whole row is normalized before the slice is taken, because a wide character at the edge of
  // the slice can only be judged with its neighbour.
  for (int i = 0; i < kScreenColumns; ++i) row[i] = Cell(i, y, page);
  NormalRow(row, kScreenColumns, shown);
  for (int i = 0; i < width && x + i < kScreenColumns; ++i) {
    AppendCellUtf8(text, CellChar(shown[x + i]));
  }
  return text;
}

bool MemoryConsole::Open(int& rows) {
  rows = rows_;
  open = true;
  return true;
}

void MemoryConsole::Close() { open = false; }

void MemoryConsole::Present(int displayPage, const ScreenCell*, int, int column, int row,
                            int start, int end, bool visible) {
  ++presents;
  shownPage = displayPage;
  cursorColumn = column;
  cursorRow = row;
  cursorStart = start;
  cursorEnd = end;
  cursorVisible = visible;
  // Runs last, so the handler sees the values of this Present.
  if (onPresent) onPresent();
}

bool MemoryConsole::RunCalls() {
  while (!script_.empty() && script_.front().kind == Step::CALL) {
    // The step leaves the queue before it runs; a callback that itself waits for input would
    // otherwise meet the same step again.
    std::function<void()> call = std::move(script_.front().call);
    script_.pop_front();
    call();
  }
  return !script_.empty();
}

void MemoryConsole::Exhausted() {
  if (exhausted_ && exhausted_()) return;
  std::fprintf(stderr, "memory console: the program waits for input and the script is empty\n");
  std::abort();
}

void MemoryConsole::Collect(bool wait) {
  if (wait && !RunCalls()) {
    Exhausted();
    // The handler may have appended callbacks, which must run before the input behind them is
    // reached.
    RunCalls();
  }
  bool any = false;
  // Takes the whole run of input steps up to the next idle or callback. After
  // Keys("ab").Then(f).Idle(2), the first Collect queues both keys; the next one that waits runs f
  // and passes one tick, leaving one.
  while (!script_.empty() && script_.front().kind == Step::INPUT) {
    Step& step = script_.front();
    if (step.input.kind == ConsoleInput::PASTE) {
      ConsoleQueuePaste(step.text);
    } else if (step.refused) {
      Bell();
    } else {
      ConsoleQueueInput(step.input);
    }
    script_.pop_front();
    any = true;
  }
  // A tick passes only in a wait that delivered nothing.
  if (wait && !any && !script_.empty() && script_.front().kind == Step::IDLE) {
    ++ticks_;
    if (--script_.front().ticks == 0) script_.pop_front();
  }
}

void MemoryConsole::WaitTickEdge() {
  // The clock moves on whatever the script holds, but an idle step is used up only at the head;
  // one behind a callback or input stays whole.
  ++ticks_;
  if (!script_.empty() && script_.front().kind == Step::IDLE) {
    if (--script_.front().ticks == 0) script_.pop_front();
  }
}

bool MemoryConsole::GetDateTime(DosDateTime& out) {
  out = now;
  return true;
}
