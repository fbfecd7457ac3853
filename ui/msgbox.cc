#include "ui/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/console/console.h"
#include "help/show_help.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

constexpr size_t kTextSize = 250;
constexpr int kStackSaveCells = 880;
constexpr int kButtonCount = 6;
constexpr int kHelpButton = 5;
constexpr int kCancelButton = 4;
constexpr int kRetryButton = 3;
constexpr int kNoButton = 2;

// In table order; a button's result bit is 1 << its index.
constexpr const char* kButtonText[kButtonCount] = {"&OK",    "&Yes",    "&No",
                                                   "&Retry", "Cancel ", "&Help"};

// The records of one box live in the call, so a box raised while another
// one is being set up (the heap's report, for one) cannot disturb it.
struct BoxButtons {
  TextItem labels[kButtonCount];
  Gadget gadgets[kButtonCount];
  Gadget* first = nullptr;
  int total = 1;  // columns the chain takes: 1 + each button's width + 1
};

void BuildButtons(BoxButtons& b, uint16_t style, int height, const char* retryText) {
  Gadget* last = nullptr;
  for (int i = 0; i < kButtonCount; ++i) {
    const char* text = i == kRetryButton ? retryText : kButtonText[i];
    b.labels[i] = TextItem{nullptr, nullptr, text, 1, 0, 0, 0};
    b.gadgets[i] = Gadget{nullptr,
                          &b.labels[i],
                          0,
                          static_cast<int16_t>(height - 4),
                          static_cast<int16_t>(std::strlen(text) + 3),
                          3,
                          G_BUTTON | G_ENDS,
                          0,
                          nullptr,
                          0};
    if (i == kHelpButton || !(style & (1 << i))) continue;
    Gadget& g = b.gadgets[i];
    g.x = static_cast<int16_t>(last ? last->x + last->width + 1 : 1);
    b.total += g.width + 1;
    if (last)
      last->next = &g;
    else
      b.first = &g;
    last = &g;
  }
  // The default button shows no hot letter: Enter reaches it. A No made
  // the default keeps its n, which every user of a question types.
  if ((style & MSG_DEFAULT_NO) && (style & MSG_NO)) {
    b.gadgets[kNoButton].attributes = GA_FOCUS;
  } else if (b.first) {
    b.first->attributes = GA_FOCUS;
    if (b.first != &b.gadgets[kCancelButton]) ++b.labels[b.first - b.gadgets].text;
  }
}

// Deals the spare columns out to the gaps between the buttons, leftmost gap
// first and then again from the left.
void SpreadButtons(BoxButtons& b, int spare) {
  Gadget* row[kButtonCount];
  int n = 0;
  for (Gadget* g = b.first; g; g = g->next) {
    if (g != &b.gadgets[kHelpButton]) row[n++] = g;
  }
  if (n < 2) return;
  int k = 2;
  for (int s = 0; s < spare; ++s) {
    for (int j = k; j <= n; ++j) ++row[j - 1]->x;
    k = k == n ? 2 : k + 1;
  }
}

// The longest line a box shows: with its margins and frame the box then
// fits the 80 columns, whatever name a message carries.
constexpr int kLongestLine = kScreenColumns - 4;

// Room for a message before its lines are fitted: a path may be as long as
// the system allows.
constexpr int kFormatSize = 4096 + kTextSize;

// Copies the formatted message into text (kTextSize bytes); a line longer
// than kLongestLine keeps its beginning and its end, joined by "...", so
// that a long file name stays recognisable.
void FitLines(const char* formatted, char* text) {
  size_t out = 0;
  auto put = [&](const char* p, size_t n) {
    n = std::min(n, kTextSize - 1 - out);
    std::memcpy(text + out, p, n);
    out += n;
  };
  for (const char* line = formatted;;) {
    const char* end = std::strchr(line, '\n');
    size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    if (length > static_cast<size_t>(kLongestLine)) {
      size_t head = (kLongestLine - 3) / 2, tail = kLongestLine - 3 - head;
      put(line, head);
      put("...", 3);
      put(line + length - tail, tail);
    } else {
      put(line, length);
    }
    if (!end) break;
    put("\n", 1);
    line = end + 1;
  }
  text[out] = '\0';
}

void DrawLines(const char* text, const WindowRecord& w) {
  int row = 0;
  for (const char* line = text;; ++row) {
    const char* end = std::strchr(line, '\n');
    int length = end ? static_cast<int>(end - line) : static_cast<int>(std::strlen(line));
    DrawTextN(line, length, Palette::ErrorWindow, w.placedX + 1 + (w.width - length - 2) / 2,
              w.placedY + 2 + row);
    if (!end) break;
    line = end + 1;
  }
}

// The box of every call below; retryText labels the fourth button.
uint16_t Box(uint16_t style, int helpTopic, int y, const char* title, const char* retryText,
             const char* format, va_list arguments) {
  // Without the screen (before start-up takes it, after the exit gives it
  // back) no question can be asked: the answer is that of a box that could
  // not open.
  if (!ScreenGetInfo()) return MSG_CANCEL;
  if (style & MSG_BEEP) ToolkitBeep();

  char formatted[kFormatSize];
  std::vsnprintf(formatted, sizeof formatted, format, arguments);
  char text[kTextSize];
  FitLines(formatted, text);
  int longest = 0, breaks = 0, length = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      ++breaks;
      length = 0;
    } else if (++length > longest) {
      longest = length;
    }
  }
  int titleLength = title ? static_cast<int>(std::strlen(title)) : 0;
  int width = longest + 4 > titleLength + 4 ? longest + 4 : titleLength + 4;
  int height = breaks + 8;

  BoxButtons buttons;
  BuildButtons(buttons, style, height, retryText);
  if (helpTopic) {
    Gadget& help = buttons.gadgets[kHelpButton];
    if (Gadget* last = buttons.first) {
      while (last->next) last = last->next;
      last->next = &help;
    } else {
      buttons.first = &help;
    }
    buttons.total += 10;
    if (buttons.total > width) width = buttons.total;
    help.x = static_cast<int16_t>(width - 9);
  } else if (buttons.total > width) {
    width = buttons.total;
  }
  SpreadButtons(buttons, width - buttons.total);

  WindowRecord window{-1,
                      static_cast<int16_t>(y),
                      static_cast<int16_t>(width),
                      static_cast<int16_t>(height),
                      0,
                      0,
                      title,
                      0,
                      0,
                      nullptr};
  ScreenCell stackSave[kStackSaveCells];
  // A box too large for the area of the call falls back to the heap rather
  // than overrun it.
  if ((style & MSG_STACKSAVE) && WindowSaveCells(window) <= kStackSaveCells) {
    window.flags = W_OWNBUFFER;
    window.saveBuffer = stackSave;
  }

  ToolkitSettings saved = Toolkit;
  Toolkit.buttonColour = Palette::ErrorGadget;
  Toolkit.pressedColour = Palette::ErrorGadgetSelect;
  Toolkit.hotColour = Palette::ErrorGadgetHot;
  Toolkit.pressedHotColour = Palette::ErrorGadgetSelectHot;
  Toolkit.windowColour = Palette::ErrorWindow;
  Toolkit.borderColour = Palette::ErrorWindow;
  if (!WindowOpen(&window, helpTopic)) {
    Toolkit = saved;
    return MSG_CANCEL;
  }
  DrawLines(text, window);

  Gadget* chosen;
  while ((chosen = DialogRun(buttons.first, window.placedX, window.placedY, nullptr)) ==
         &buttons.gadgets[kHelpButton]) {
    ShowHelp(helpTopic);
  }
  WindowClose(&window);
  Toolkit = saved;
  if (!chosen) return MSG_CANCEL;
  return static_cast<uint16_t>(1 << (chosen - buttons.gadgets));
}

}  // namespace

uint16_t MessageBox(uint16_t style, int helpTopic, int y, const char* title, const char* format,
                    va_list arguments) {
  return Box(style, helpTopic, y, title, kButtonText[kRetryButton], format, arguments);
}

uint16_t QuestionBoxF(uint16_t style, int helpTopic, int y, const char* title,
                      const char* retryText, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  uint16_t result = Box(style, helpTopic, y, title, retryText, format, arguments);
  va_end(arguments);
  return result;
}

uint16_t MessageBoxF(uint16_t style, int helpTopic, const char* title, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  uint16_t result = MessageBox(style, helpTopic, -1, title, format, arguments);
  va_end(arguments);
  return result;
}

uint16_t ErrorBox(int helpTopic, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  uint16_t result = MessageBox(MSG_OK | MSG_BEEP, helpTopic, -1, "Error", format, arguments);
  va_end(arguments);
  return result;
}
