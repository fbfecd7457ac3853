// The console on a terminal: /dev/tty in raw mode, page 1 on the alternate
// screen and page 0 on the normal one, a diffing renderer, the key decoder,
// SGR mouse reports and the kitty keyboard protocol or xterm's
// modifyOtherKeys where the terminal offers them.
//
// Whatever Open switches on, Close switches off; so do exit() and the fatal
// signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE), which then end the program as they would have. While a quit hook
// is installed (EventSetQuitHook), SIGTERM, SIGHUP and SIGINT, and the
// terminal hanging up, become a request to end in order instead.
#pragma once

#include <termios.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/console/console.h"
#include "core/console/key_decoder.h"
#include "core/console/terminal_capabilities.h"
#include "core/console/terminal_charset.h"
#include "core/console/terminal_renderer.h"

class TerminalConsole : public ConsoleBackend {
 public:
  enum class Keyboard : uint8_t { LEGACY, MODIFY_OTHER_KEYS, KITTY };

  TerminalConsole() = default;
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Fails on a terminal narrower than 80 columns or lower than 24 rows, on
  // one that cannot place its cursor (TERM dumb or unset), and when there
  // is no terminal.
  bool Open(int& rows) override;
  bool NoTerminal() const override { return noTerminal_; }
  bool NotFullScreen() const override { return notFullScreen_; }
  bool HasColours() const override { return caps_.colours != TerminalColours::NONE; }
  void Close() override;
  void Present(int displayPage, const ScreenCell* cells, int rows, int cursorColumn,
               int cursorRow, int cursorStart, int cursorEnd, bool cursorVisible) override;
  void Collect(bool wait) override;
  void CollectIdle(uint32_t ms) override;
  uint32_t Ticks() override;
  void WaitTickEdge() override;
  void Bell() override;
  bool GetDateTime(DosDateTime& out) override;

  // Which keyboard protocol the terminal answered to. Open asks and goes on
  // at once; the answer is taken in by Collect (within half a second) or by
  // WaitForKeyboardProtocol.
  Keyboard KeyboardProtocol() const { return keyboard_; }
  // Waits until the terminal answered Open's question (or gave up).
  void WaitForKeyboardProtocol();

  // For tools that show what arrives: with a tap installed, decoded items go
  // to it instead of the console's input queue, and the bytes of every read
  // to the byte tap.
  void SetInputTap(std::function<void(const DecodedInput&)> tap) { inputTap_ = std::move(tap); }
  void SetByteTap(std::function<void(std::string_view)> tap) { byteTap_ = std::move(tap); }
  // Sends text to the terminal as it stands (tools only).
  void WriteText(std::string_view text);

 private:
  void Write(const std::string& bytes);
  // Collects input, waiting at most waitMs for the first of it.
  void CollectWithin(int waitMs);
  // The bytes that switch the detected keyboard protocol on.
  std::string KeyboardModeOn();
  // An answer to the keyboard question; false for any other input.
  bool Detection(const DecodedInput& item);
  void EndDetection();
  void EnterEditorScreen(std::string& out);
  void LeaveEditorScreen(std::string& out);
  // The bytes that switch on, and off, what the editor uses of the terminal.
  std::string ModesOn() const;
  std::string ModesOff() const;
  // Raw mode on the terminal; false when it refuses.
  bool MakeRaw();
  // A stop asked for (SIGTSTP): the terminal as it was, the stop, and on
  // continuing everything back and the screen drawn anew.
  void Suspend();
  // Waits up to timeoutMs for input, reads what there is and decodes it.
  bool ReadInput(int timeoutMs);
  void Deliver(const DecodedInput& item);
  void DeliverDecoded();
  // Reads and drops what the terminal still sends (mouse reports on their
  // way, the answer to a question asked at Open) until it is quiet.
  void DrainTerminalInput(bool answerDue);
  void CheckResize();
  // While the terminal is smaller than the editor's screen: a short notice
  // in its middle instead of a cut-off screen.
  bool TooSmall() const { return screen_.columns < kScreenColumns || screen_.rows < rows_; }
  void ShowTooSmall(std::string& out);

  int fd_ = -1;
  struct termios saved_ {};
  int rows_ = 0;
  bool alternate_ = false;     // the alternate screen (page 1) is shown
  bool kittyPushed_ = false;
  Keyboard keyboard_ = Keyboard::LEGACY;
  bool detected_ = false;
  bool detecting_ = false;    // the question is out, the answer not in
  uint64_t detectUntil_ = 0;  // when the terminal counts as not answering
  TerminalScreen screen_;
  bool noticeShown_ = false;  // the too-small notice is on the terminal
  bool noTerminal_ = false;   // the last Open found no /dev/tty
  bool notFullScreen_ = false;  // the last Open found TERM dumb or unset
  TerminalCapabilities caps_;
  TerminalCharset charset_;
  KeyDecoder decoder_;
  std::deque<DecodedInput> held_;  // input that arrived while waiting for the answer
  std::function<void(const DecodedInput&)> inputTap_;
  std::function<void(std::string_view)> byteTap_;
};
