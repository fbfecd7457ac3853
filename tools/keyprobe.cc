// keyprobe: shows what the editor receives for each key and mouse action.
//
//   keyprobe            in a terminal: switches on the editor's terminal
//                       modes and prints every decoded event until q or
//                       Ctrl+C is pressed twice in a row
//   keyprobe --decode   decodes raw bytes from standard input, one line
//                       per event, until end of input
//
// Event lines: "key=0xHHHH shift=0xHHHH name=NAME" (BIOS key code, shift
// word and the key's name as the editor's messages and menus print it),
// "mouse buttons=N x=X y=Y" (button bits, 0-based cell), "refused" (a
// character code page 437 lacks: the editor beeps).
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/console/cp437.h"
#include "core/console/key_decoder.h"
#include "core/console/terminal_console.h"
#include "editor/key_map.h"

namespace {

// q (typed with its key) twice, or ctrl+c twice, ends the probe.
constexpr KeyCode kQuitLetter = 0x1071;

// The line for an event; empty for the terminal's answers to queries.
std::string EventLine(const DecodedInput& item) {
  char line[128];
  switch (item.kind) {
    case DecodedKind::KEY: {
      char name[kKeyNameSize];
      KeyName(item.input.key, name);
      std::snprintf(line, sizeof line, "key=0x%04X shift=0x%04X name=", item.input.key,
                    item.input.shift);
      // Names are code page 437, as the editor shows them.
      std::string text = line;
      for (const char* p = name; *p; ++p) text += Cp437ToUtf8(static_cast<uint8_t>(*p));
      if (item.input.key == kKeyCharacter) {
        std::snprintf(line, sizeof line, " U+%04X", static_cast<unsigned>(item.input.character));
        text += line;
      }
      return text;
    }
    case DecodedKind::MOUSE:
      std::snprintf(line, sizeof line, "mouse buttons=%u x=%u y=%u", item.input.buttons,
                    item.input.column, item.input.row);
      return line;
    case DecodedKind::REFUSED:
      return "refused";
    case DecodedKind::WHEEL:
      std::snprintf(line, sizeof line, "wheel notches=%d x=%u y=%u", item.input.wheel,
                    item.input.column, item.input.row);
      return line;
    case DecodedKind::PASTE:
      std::snprintf(line, sizeof line, "paste bytes=%zu", item.text.size());
      return line;
    default:
      return {};
  }
}

uint64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

void PrintDecoded(KeyDecoder& decoder) {
  DecodedInput item;
  while (decoder.Next(item)) {
    std::string line = EventLine(item);
    if (!line.empty()) std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

int Decode() {
  KeyDecoder decoder;
  char buffer[4096];
  for (;;) {
    int64_t deadline = decoder.Deadline();
    int timeout = -1;
    if (deadline >= 0) {
      int64_t left = deadline - static_cast<int64_t>(NowMs());
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    struct pollfd p {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&p, 1, timeout);
    if (ready > 0) {
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      decoder.Feed(std::string_view(buffer, static_cast<size_t>(n)), NowMs());
    }
    decoder.Advance(NowMs());
    PrintDecoded(decoder);
  }
  decoder.Finish();
  PrintDecoded(decoder);
  return 0;
}

int Probe() {
  TerminalConsole terminal;
  int rows = 0;
  if (!terminal.Open(rows)) {
    std::fprintf(stderr, "keyprobe: needs a terminal of at least 80 columns and 24 rows\n");
    return 1;
  }
  terminal.WaitForKeyboardProtocol();
  const char* protocol = terminal.KeyboardProtocol() == TerminalConsole::Keyboard::KITTY
                             ? "kitty keyboard protocol"
                             : "legacy keys (modifyOtherKeys requested)";
  terminal.WriteText("\x1B[2J\x1B[Hkeyprobe: press keys or click to see what the editor receives.\r\n"
                     "To quit, type q twice or press Ctrl+C twice.\r\n");
  terminal.WriteText(std::string("keyboard: ") + protocol + "\r\n");
  KeyCode last = 0;
  bool quit = false;
  terminal.SetByteTap([&](std::string_view bytes) {
    // At most 24 bytes a line: autowrap is off.
    std::string line;
    char hex[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i % 24 == 0) line += i ? "\r\n      " : "bytes:";
      std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(bytes[i]));
      line += hex;
    }
    terminal.WriteText(line + "\r\n");
  });
  terminal.SetInputTap([&](const DecodedInput& item) {
    std::string line = EventLine(item);
    if (line.empty()) return;
    terminal.WriteText(line + "\r\n");
    KeyCode key = item.kind == DecodedKind::KEY ? item.input.key : 0;
    if ((key == kQuitLetter || key == KEY_CTRL_C) && key == last) quit = true;
    last = key;
  });
  while (!quit) terminal.Collect(true);
  terminal.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--decode") == 0) return Decode();
  if (argc > 1) {
    std::fprintf(stderr, "usage: keyprobe [--decode]\n");
    return 2;
  }
  return Probe();
}
