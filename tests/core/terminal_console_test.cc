// The terminal console on a pseudo-terminal whose master side the test
// plays: what the editor writes, and when it reads the terminal's answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/console/terminal_console.h"
#include "tests/support/terminal_model.h"

namespace {

// Runs child in a process whose controlling terminal is a new 80x25
// pseudo-terminal; terminal is called with the master side's output so
// far and may write answers to master, until the child ends. Returns the
// child's exit code and everything it wrote.
int OnPty(const std::function<int()>& child,
          const std::function<void(int master, const std::string& seen)>& terminal,
          std::string& output) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  std::string slave = ptsname(master);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    close(master);
    setsid();
    int fd = open(slave.c_str(), O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0 || ioctl(fd, TIOCSWINSZ, &size) != 0) _exit(90);
    _exit(child());
  }
  for (;;) {
    char bytes[4096];
    ssize_t n = read(master, bytes, sizeof bytes);
    if (n <= 0) break;  // EIO once the child and its terminal are gone
    output.append(bytes, static_cast<size_t>(n));
    terminal(master, output);
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the console, shows a frame saying READY and collects input until
// the kitty keyboard protocol is known.
int ShowAFrameThenCollect() {
  TerminalConsole terminal;
  int rows = 0;
  if (!terminal.Open(rows)) return 10;
  ScreenCell cells[kScreenColumns * 25];
  for (ScreenCell& cell : cells) cell = MakeCell(U' ', 0x07);
  const char* ready = "READY";
  for (int i = 0; ready[i]; ++i) cells[i] = MakeCell(static_cast<char32_t>(ready[i]), 0x07);
  terminal.Present(1, cells, 25, 0, 0, 6, 7, true);
  for (int tries = 0; tries < 100; ++tries) {
    terminal.Collect(true);
    if (terminal.KeyboardProtocol() == TerminalConsole::Keyboard::KITTY) break;
  }
  bool kitty = terminal.KeyboardProtocol() == TerminalConsole::Keyboard::KITTY;
  terminal.Close();
  return kitty ? 0 : 11;
}

TEST(TerminalConsoleTest, TheFirstFrameDoesNotWaitForTheKeyboardAnswer) {
  bool answered = false;
  std::string output;
  setenv("TERM", "xterm-256color", 1);
  int code = OnPty(
      ShowAFrameThenCollect,
      [&](int master, const std::string& seen) {
        // A kitty terminal answering the question at once.
        if (!answered && seen.find("\x1B[?u\x1B[c") != std::string::npos) {
          answered = true;
          const char answer[] = "\x1B[?1u\x1B[?62;22c";
          ASSERT_EQ(write(master, answer, sizeof answer - 1),
                    static_cast<ssize_t>(sizeof answer - 1));
        }
      },
      output);
  EXPECT_EQ(code, 0) << "the kitty flags were taken";
  size_t ready = output.find("READY");
  size_t push = output.find("\x1B[>1u");
  ASSERT_NE(ready, std::string::npos);
  ASSERT_NE(push, std::string::npos);
  EXPECT_LT(ready, push) << "the frame went out before the answer was read";
  EXPECT_EQ(output.find("\x1B[>4;2m"), std::string::npos) << "no modifyOtherKeys for kitty";
  EXPECT_NE(output.find("\x1B[<u", push), std::string::npos) << "the flags are popped at Close";
  // No question on the way out: its answer could reach the shell.
  EXPECT_EQ(output.find("\x1B[c", output.find("\x1B[?u\x1B[c") + 6), std::string::npos);
}

// Opens the console, shows one frame with a box line and an e acute in
// overwrite's block cursor, and closes it.
int ShowABoxFrame() {
  TerminalConsole terminal;
  int rows = 0;
  if (!terminal.Open(rows)) return terminal.NotFullScreen() ? 20 : 10;
  ScreenCell cells[kScreenColumns * 25];
  for (ScreenCell& cell : cells) cell = PcCell(0x1720);
  cells[0] = PcCell(0x17C4);
  cells[1] = PcCell(0x1782);
  terminal.Present(1, cells, 25, 5, 5, 0, 7, true);
  terminal.Close();
  return 0;
}

// What goes to the terminal follows TERM and the locale: the modes it has,
// its colours, its character set; TERM=dumb is refused before the terminal
// is touched.
TEST(TerminalConsoleTest, TheBytesFollowTermAndTheLocale) {
  struct Row {
    const char* term;
    const char* locale;
    int code;
    std::vector<std::string> present, absent;
  };
  const Row rows[] = {
      {"xterm-256color", "C.UTF-8", 0,
       {"\x1B[?1049h", "\x1B[?1000h", "\x1B[?1036s\x1B[?1036h", "\x1B[?1036r", "\xE2\x94\x80",
        "\x1B[1 q", "\x1B[2 q", "44"},
       {}},
      // GNU screen: no DECSCUSR, eight colours, no erase in colour.
      {"screen", "C.UTF-8", 0, {"\x1B[?1049h", "\x1B[?1000h", "44"}, {" q", "\x1B[K", "97"}},
      // A VT100: no alternate screen, no mouse, no colours.
      {"vt100", "C.UTF-8", 0, {"\x1B[?1h\x1B="},
       {"\x1B[?1049h", "\x1B[?1000h", "44", " q", "\x1B[c", "\x1B[>4"}},
      // ISO-8859-1: e acute as one byte, the line through line drawing.
      {"xterm-256color", "xx_YY.ISO-8859-1", 0, {"\xE9", "\x1B(0q\x1B(B"}, {"\xE2\x94\x80", "\xC3\xA9"}},
      {"dumb", "C.UTF-8", 20, {}, {"\x1B["}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.term) + " " + row.locale);
    setenv("TERM", row.term, 1);
    setenv("LC_ALL", row.locale, 1);
    unsetenv("COLORTERM");
    std::string output;
    int code = OnPty(ShowABoxFrame, [](int, const std::string&) {}, output);
    EXPECT_EQ(code, row.code);
    for (const std::string& s : row.present) EXPECT_NE(output.find(s), std::string::npos) << s;
    for (const std::string& s : row.absent) EXPECT_EQ(output.find(s), std::string::npos) << s;
  }
  unsetenv("LC_ALL");
}

}  // namespace
