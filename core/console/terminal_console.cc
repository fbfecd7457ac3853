#include "core/console/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/console/terminal_modes.h"
#include "core/console/terminal_output.h"
#include "core/console/text_characters.h"

namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 24;
constexpr int kDetectWaitMs = 500;
constexpr int kDrainWaitMs = 200;
constexpr int kQuietMs = 30;
// The BIOS clock: 0x1800B0 ticks a day, 18.2065 a second.
constexpr uint64_t kTicksPerDay = 1573040;
constexpr uint64_t kMsPerDay = 86400000;

// The open console's terminal, for exit() and the signal handlers.
TerminalConsole* g_active = nullptr;
volatile sig_atomic_t g_fd = -1;
struct termios g_saved;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_suspend = 0;
// What EmergencyRestore sends: the open console's way of switching off.
char g_modesOff[512];
volatile sig_atomic_t g_modesOffLength = 0;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

// Async-signal-safe: write and tcsetattr only.
void EmergencyRestore() {
  int fd = g_fd;
  if (fd < 0) return;
  g_fd = -1;
  ssize_t ignored = g_modesOffLength > 0
                        ? write(fd, g_modesOff, static_cast<size_t>(g_modesOffLength))
                        : write(fd, kTerminalModesOff, sizeof kTerminalModesOff - 1);
  (void)ignored;
  tcsetattr(fd, TCSAFLUSH, &g_saved);
}

// A request to end (a kill, a hang-up) while a quit hook takes them: the
// editor saves its state and ends in order at its next read. Further
// requests meanwhile change nothing (a hang-up reaches the editor both from
// the terminal and through the launcher).
bool QuitInOrder(int sig) {
  if (sig != SIGTERM && sig != SIGHUP && sig != SIGINT) return false;
  if (!ConsoleTakesQuit()) return false;
  ConsoleRequestQuit(sig);
  return true;
}

void FatalSignal(int sig, siginfo_t* info, void*) {
  int saved = errno;
  if (QuitInOrder(sig)) {
    errno = saved;
    return;
  }
  EmergencyRestore();
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    if (kFatalSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  }
  errno = saved;
  // A real fault happens again when the handler returns; anything else is
  // sent once more, now to the previous (normally the default) action.
  bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE) && info && info->si_code > 0;
  if (!fault) raise(sig);
}

void Resized(int) { g_resized = 1; }

// A stop (kill -TSTP, a shell's job control) is taken at the next wait for
// input, so that a save under way completes first. With the terminal
// handed over (a child program runs) the stop is at once.
void StopRequested(int) {
  if (g_fd < 0) {
    int saved = errno;
    kill(getpid(), SIGSTOP);
    errno = saved;
    return;
  }
  g_suspend = 1;
}

void AtExit() {
  if (g_active) g_active->Close();
  EmergencyRestore();
}

void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    struct sigaction action {};
    action.sa_sigaction = FatalSignal;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(kFatalSignals[i], nullptr, &g_previous[i]);
    // A signal the parent told us to ignore (nohup) stays ignored.
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kFatalSignals[i], &action, nullptr);
  }
  struct sigaction winch {};
  winch.sa_handler = Resized;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, nullptr);  // no SA_RESTART: a resize ends the wait
  struct sigaction stop {};
  stop.sa_handler = StopRequested;
  sigemptyset(&stop.sa_mask);
  struct sigaction previousStop {};
  sigaction(SIGTSTP, nullptr, &previousStop);
  if (previousStop.sa_handler != SIG_IGN) sigaction(SIGTSTP, &stop, nullptr);
  std::atexit(AtExit);
}

uint64_t MonotonicMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// Milliseconds since local midnight.
uint64_t LocalDayMs() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm local;
  localtime_r(&ts.tv_sec, &local);
  uint64_t seconds = static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return (seconds * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000) % kMsPerDay;
}

// Milliseconds until the tick count next changes (at least 1).
int MsToNextTick() {
  uint64_t ms = LocalDayMs();
  uint64_t next = ms * kTicksPerDay / kMsPerDay + 1;
  uint64_t at = (next * kMsPerDay + kTicksPerDay - 1) / kTicksPerDay;
  return at > ms ? static_cast<int>(at - ms) : 1;
}

bool TerminalSize(int fd, int& columns, int& rows) {
  struct winsize ws {};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

}  // namespace

TerminalConsole::~TerminalConsole() { Close(); }

bool TerminalConsole::Open(int& rows) {
  if (fd_ >= 0) {
    rows = rows_;
    return true;
  }
  caps_ = TerminalCapabilitiesFromEnvironment();
  notFullScreen_ = !caps_.fullScreen;
  noTerminal_ = false;
  if (notFullScreen_) return false;
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  noTerminal_ = fd < 0;
  if (fd < 0) return false;
  int columns = 0, height = 0;
  if (!TerminalSize(fd, columns, height) || columns < kMinColumns || height < kMinRows ||
      tcgetattr(fd, &saved_) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  if (!MakeRaw()) {
    close(fd);
    fd_ = -1;
    return false;
  }
  charset_ = BuildTerminalCharset(LocaleCodeset(), caps_);
  TerminalOutput output;
  output.colours = caps_.colours;
  output.backgroundErase = caps_.backgroundErase;
  output.cursorShape = caps_.cursorShape;
  output.charset = &charset_;
  SetTerminalOutput(output);
  g_saved = saved_;
  g_fd = fd;
  g_active = this;
  InstallHandlersOnce();
  decoder_.Reset();
  decoder_.SetEraseCharacter(saved_.c_cc[VERASE]);
  decoder_.SetByteCharacters(charset_.utf8 ? nullptr : charset_.upperHalf.data());
  decoder_.SetRxvtFunctionKeys(caps_.rxvtFunctionKeys);
  decoder_.SetLinefeedIsReturn(caps_.linefeedIsReturn || keyboard_ == Keyboard::KITTY);
  rows_ = height < kScreenMaxRows ? height : kScreenMaxRows;
  rows = rows_;
  g_resized = 0;
  screen_.Invalidate();
  screen_.columns = columns;
  screen_.rows = height;

  std::string out = ModesOn();
  alternate_ = true;
  // A fatal signal pops kitty's flags too: pushed or not, that is harmless.
  std::string off = (caps_.keyboardProtocols ? kTerminalKittyPop : "") + ModesOff();
  size_t length = std::min(off.size(), sizeof g_modesOff);
  std::memcpy(g_modesOff, off.data(), length);
  g_modesOffLength = static_cast<sig_atomic_t>(length);
  if (!caps_.keyboardProtocols) {
    // The Linux console and a VT100 know neither protocol: no question.
    detected_ = true;
    keyboard_ = Keyboard::LEGACY;
  } else if (!detected_ && !detecting_) {
    // The answer is read with the first keys: the editor draws meanwhile
    // instead of waiting for a round trip to the terminal.
    out += kTerminalKeyboardQuery;
    detecting_ = true;
    keyboard_ = Keyboard::MODIFY_OTHER_KEYS;
    detectUntil_ = MonotonicMs() + kDetectWaitMs;
  } else if (!detecting_) {
    out += KeyboardModeOn();
  }
  Write(out);
  return true;
}

bool TerminalConsole::MakeRaw() {
  struct termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;  // reads follow poll and never block
  raw.c_cc[VTIME] = 0;
  return tcsetattr(fd_, TCSANOW, &raw) == 0;
}

// The alternate screen (page 1), autowrap off, the application keypad
// (keypad minus and plus arrive as SS3 m / SS3 k), SGR mouse reports for
// presses, releases and drags, bracketed paste, Alt sending Esc first
// (its old setting saved) and line drawing, each where the terminal has it.
std::string TerminalConsole::ModesOn() const {
  std::string out = caps_.enterAlternate;
  out += "\x1B[?7l";
  out += caps_.keypadOn;
  if (caps_.mouse) out += "\x1B[?1000h\x1B[?1002h\x1B[?1006h";
  out += "\x1B[?2004h";
  if (caps_.metaKey) out += "\x1B[?1036s\x1B[?1036h";
  if (!charset_.utf8) out += caps_.enableAcs;
  return out;
}

// Everything ModesOn and the keyboard protocol switched on, off again, in
// an order that also works from the alternate screen: the kitty flags are
// popped there (it keeps a stack of its own) before the normal screen and
// its cursor come back. Without an alternate screen the editor's screen is
// cleared.
std::string TerminalConsole::ModesOff() const {
  std::string out;
  if (alternate_ && kittyPushed_) out += kTerminalKittyPop;
  if (keyboard_ == Keyboard::MODIFY_OTHER_KEYS) out += kTerminalModifyOtherKeysOff;
  if (caps_.mouse) out += kTerminalMouseOff;
  out += "\x1B[?2004l";
  out += caps_.keypadOff;
  out += "\x1B[0m";
  if (caps_.cursorShape) out += caps_.resetCursorShape;
  out += "\x1B[?25h\x1B[?7h";
  if (caps_.metaKey) out += "\x1B[?1036r";
  if (alternate_) out += caps_.enterAlternate.empty() ? "\x1B[H\x1B[2J" : caps_.leaveAlternate;
  return out;
}

std::string TerminalConsole::KeyboardModeOn() {
  if (keyboard_ == Keyboard::LEGACY) return "";
  if (keyboard_ != Keyboard::KITTY) return kTerminalModifyOtherKeysOn;
  // The alternate screen keeps its own stack of flags; entering it pushes.
  if (!alternate_ || kittyPushed_) return "";
  kittyPushed_ = true;
  return kTerminalKittyPush;
}

void TerminalConsole::EndDetection() {
  detecting_ = false;
  detected_ = true;
  decoder_.SetLinefeedIsReturn(caps_.linefeedIsReturn || keyboard_ == Keyboard::KITTY);
  if (fd_ >= 0) Write(KeyboardModeOn());
}

bool TerminalConsole::Detection(const DecodedInput& item) {
  if (!detecting_) return false;
  if (item.kind == DecodedKind::KITTY_FLAGS) {
    keyboard_ = Keyboard::KITTY;
    return true;
  }
  if (item.kind != DecodedKind::DEVICE_ATTRIBUTES) return false;
  EndDetection();
  return true;
}

void TerminalConsole::WaitForKeyboardProtocol() {
  while (detecting_ && fd_ >= 0) {
    uint64_t now = MonotonicMs();
    if (now >= detectUntil_) {
      EndDetection();
      break;
    }
    ReadInput(static_cast<int>(detectUntil_ - now));
    DecodedInput item;
    while (decoder_.Next(item)) {
      if (!Detection(item)) held_.push_back(item);  // keys typed meanwhile
    }
  }
}

void TerminalConsole::Close() {
  if (fd_ < 0) return;
  // An answer still on its way must not reach the shell; no new question
  // is asked, since its answer could come after the editor ended.
  bool answerDue = detecting_;
  detecting_ = false;
  Write(ModesOff());
  kittyPushed_ = false;
  alternate_ = false;
  DrainTerminalInput(answerDue);
  g_fd = -1;
  g_modesOffLength = 0;
  tcsetattr(fd_, TCSAFLUSH, &saved_);
  close(fd_);
  fd_ = -1;
  if (g_active == this) g_active = nullptr;
  decoder_.Reset();
  held_.clear();
}

// Mouse reports already on their way would reach the shell: what the
// terminal sends is read and dropped until it was quiet for kQuietMs (and
// an answer due came), for kDrainWaitMs at most.
void TerminalConsole::DrainTerminalInput(bool answerDue) {
  uint64_t start = MonotonicMs();
  uint64_t last = start;  // when input last came
  auto tap = std::move(byteTap_);
  byteTap_ = nullptr;
  for (;;) {
    uint64_t now = MonotonicMs();
    uint64_t limit = start + kDrainWaitMs;
    uint64_t quiet = last + kQuietMs;
    if (now >= limit || (!answerDue && now >= quiet)) break;
    uint64_t until = answerDue ? limit : std::min(quiet, limit);
    if (ReadInput(static_cast<int>(until - now))) last = MonotonicMs();
    DecodedInput item;
    while (decoder_.Next(item)) {
      if (item.kind == DecodedKind::DEVICE_ATTRIBUTES) answerDue = false;
    }
  }
  byteTap_ = std::move(tap);
}

void TerminalConsole::EnterEditorScreen(std::string& out) {
  if (alternate_) return;
  out += caps_.enterAlternate;
  alternate_ = true;
  if (keyboard_ == Keyboard::KITTY && !detecting_) out += KeyboardModeOn();
  screen_.Invalidate();
}

void TerminalConsole::LeaveEditorScreen(std::string& out) {
  if (!alternate_) return;
  if (kittyPushed_) out += kTerminalKittyPop;
  kittyPushed_ = false;
  out += "\x1B[0m";
  if (caps_.cursorShape) out += caps_.resetCursorShape;
  out += "\x1B[?25h";
  // Without an alternate screen the shell's screen is gone: a clear one.
  out += caps_.enterAlternate.empty() ? "\x1B[H\x1B[2J" : caps_.leaveAlternate;
  alternate_ = false;
  screen_.Invalidate();
}

void TerminalConsole::CheckResize() {
  if (!g_resized) return;
  g_resized = 0;
  noticeShown_ = false;  // a notice still needed is drawn anew for the new size
  int columns = 0, rows = 0;
  if (TerminalSize(fd_, columns, rows)) {
    screen_.columns = columns;
    screen_.rows = rows;
  }
  screen_.Invalidate();
}

void TerminalConsole::ShowTooSmall(std::string& out) {
  if (noticeShown_) return;
  noticeShown_ = true;
  char text[64];
  int length = std::snprintf(text, sizeof text, "Penwright needs %d x %d", kScreenColumns, rows_);
  int columns = std::max(screen_.columns, 1), rows = std::max(screen_.rows, 1);
  int shown = std::min(length, columns);
  int x = (columns - shown) / 2, y = (rows - 1) / 2;
  out += "\x1B[0m\x1B[?25l\x1B[2J";
  out += "\x1B[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
  out.append(text, static_cast<size_t>(shown));
  screen_.Invalidate();
}

void TerminalConsole::Present(int displayPage, const ScreenCell* cells, int rows, int cursorColumn,
                              int cursorRow, int cursorStart, int cursorEnd, bool cursorVisible) {
  if (fd_ < 0) return;
  CheckResize();
  std::string out;
  if (displayPage == 0) {
    LeaveEditorScreen(out);
  } else {
    EnterEditorScreen(out);
    if (TooSmall()) {
      ShowTooSmall(out);
      Write(out);
      return;
    }
    noticeShown_ = false;
    TerminalCursor cursor;
    cursor.column = cursorColumn < 0 ? 0 : cursorColumn >= kScreenColumns ? kScreenColumns - 1 : cursorColumn;
    cursor.row = cursorRow < 0 ? 0 : cursorRow >= rows ? rows - 1 : cursorRow;
    cursor.visible = cursorVisible;
    // Scan lines: a cursor of four lines or more is a block, less an underline.
    cursor.block = cursorEnd - cursorStart >= 3;
    RenderFrame(screen_, cells, rows, cursor, out);
  }
  if (!out.empty()) Write(out);
}

bool TerminalConsole::ReadInput(int timeoutMs) {
  // The watched descriptor only ends the wait; the idle hook reads it.
  struct pollfd fds[2] = {{fd_, POLLIN, 0}, {ConsoleWatchedFd(), POLLIN, 0}};
  int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
  const struct pollfd& p = fds[0];
  uint64_t now = MonotonicMs();
  if (ready <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    decoder_.Advance(now);
    return false;  // nothing came, or a signal (a resize) ended the wait
  }
  char buffer[4096];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  // The terminal hung up (its window closed): as a SIGHUP would say.
  if ((n < 0 && errno == EIO) || (n <= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))) {
    if (ConsoleTakesQuit())
      ConsoleRequestQuit(SIGHUP);
    else
      raise(SIGHUP);
    decoder_.Advance(now);
    return false;
  }
  if (n > 0) {
    std::string_view bytes(buffer, static_cast<size_t>(n));
    if (byteTap_) byteTap_(bytes);
    decoder_.Feed(bytes, now);
  }
  decoder_.Advance(now);
  return n > 0;
}

void TerminalConsole::Deliver(const DecodedInput& item) {
  if (inputTap_) {
    inputTap_(item);
    return;
  }
  if (item.kind == DecodedKind::REFUSED) {
    Bell();
  } else if (item.kind == DecodedKind::PASTE) {
    std::string text;
    // characters without a byte of their own ring the bell
    if (PastedText(charset_.ToUtf8(item.text), text) > 0) Bell();
    ConsoleQueuePaste(text);
  } else if (item.kind == DecodedKind::KEY || item.kind == DecodedKind::MOUSE ||
             item.kind == DecodedKind::WHEEL) {
    ConsoleInput input = item.input;
    if (input.column >= kScreenColumns) input.column = kScreenColumns - 1;
    if (input.row >= rows_) input.row = static_cast<uint16_t>(rows_ - 1);
    ConsoleQueueInput(input);
  }
}

void TerminalConsole::DeliverDecoded() {
  DecodedInput item;
  while (decoder_.Next(item)) {
    if (!Detection(item)) Deliver(item);
  }
  // A terminal that never answers gets modifyOtherKeys, as one that answers
  // without the kitty flags.
  if (detecting_ && MonotonicMs() >= detectUntil_) EndDetection();
}

void TerminalConsole::Collect(bool wait) {
  CollectWithin(wait ? MsToNextTick() : 0);
}

void TerminalConsole::CollectIdle(uint32_t ms) {
  CollectWithin(static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
}

void TerminalConsole::CollectWithin(int waitMs) {
  if (fd_ < 0) {
    if (waitMs > 0) poll(nullptr, 0, waitMs);
    return;
  }
  if (g_suspend) Suspend();
  bool delivered = !held_.empty();
  while (!held_.empty()) {
    Deliver(held_.front());
    held_.pop_front();
  }
  int timeout = 0;
  if (waitMs > 0 && !delivered) {
    timeout = waitMs;
    int64_t deadline = decoder_.Deadline();
    if (detecting_ && (deadline < 0 || static_cast<int64_t>(detectUntil_) < deadline)) {
      deadline = static_cast<int64_t>(detectUntil_);
    }
    if (deadline >= 0) {
      int64_t left = deadline - static_cast<int64_t>(MonotonicMs());
      if (left < timeout) timeout = left > 0 ? static_cast<int>(left) : 0;
    }
  }
  // Read what is there; a burst (a paste, a drag) may need several reads.
  for (int reads = 0; ReadInput(reads == 0 ? timeout : 0) && reads < 16; ++reads) {
  }
  DeliverDecoded();
  if (g_suspend) Suspend();
}

void TerminalConsole::Suspend() {
  g_suspend = 0;
  if (fd_ < 0) return;
  Write(ModesOff());
  kittyPushed_ = false;
  alternate_ = false;
  tcsetattr(fd_, TCSADRAIN, &saved_);
  g_fd = -1;  // a signal while stopped finds the terminal as the user had it
  // The stop itself, as the default action would have it: SIGTSTP's own
  // handler is ours, so SIGSTOP.
  kill(getpid(), SIGSTOP);
  // Continued (fg, SIGCONT): the terminal may have been resized and its
  // modes changed meanwhile. A stop that came while this one was under way
  // (the whole job's and the launcher's forwarded one) is this stop.
  g_suspend = 0;
  tcgetattr(fd_, &saved_);
  g_saved = saved_;
  MakeRaw();
  g_fd = fd_;
  std::string out = ModesOn();
  alternate_ = true;
  if (!detecting_) out += KeyboardModeOn();
  Write(out);
  decoder_.Reset();
  g_resized = 1;  // the size is read again and everything drawn anew
  screen_.Invalidate();
}

uint32_t TerminalConsole::Ticks() {
  return static_cast<uint32_t>(LocalDayMs() * kTicksPerDay / kMsPerDay);
}

void TerminalConsole::WaitTickEdge() {
  uint32_t start = Ticks();
  while (Ticks() == start) Collect(true);
}

void TerminalConsole::Bell() {
  if (fd_ >= 0) Write("\x07");
}

bool TerminalConsole::GetDateTime(DosDateTime& out) {
  struct timespec ts;
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return false;
  struct tm local;
  if (!localtime_r(&ts.tv_sec, &local)) return false;
  out.hour = static_cast<uint8_t>(local.tm_hour);
  out.minute = static_cast<uint8_t>(local.tm_min);
  out.second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  out.hundredths = static_cast<uint8_t>(ts.tv_nsec / 10000000);
  out.day = static_cast<uint8_t>(local.tm_mday);
  out.month = static_cast<uint8_t>(local.tm_mon + 1);
  out.year = static_cast<uint16_t>(local.tm_year + 1900);
  out.weekday = static_cast<uint8_t>(local.tm_wday);
  return true;
}

void TerminalConsole::WriteText(std::string_view text) {
  if (fd_ >= 0) Write(std::string(text));
}

void TerminalConsole::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      return;  // the terminal is gone
    }
  }
}
