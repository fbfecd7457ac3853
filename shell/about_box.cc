#include <cstdio>

#include "core/console/console.h"
#include "help/topics.h"
#include "shell/info_boxes.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/items.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 10;

TextItem creditTwo{nullptr, nullptr, "for TeX and LaTeX in any terminal", 0, 3, 0, 0};
TextItem creditOne{&creditTwo, nullptr, "Written by the Penwright developers", 0, 2, 0, 0};
TextItem version{&creditOne, nullptr, "Penwright Version 3.2", 0, 1, 0, 0};

TextItem fineLabel{nullptr, nullptr, "Fine!", 0, 0, 0, 0};
Gadget fineButton{nullptr, &fineLabel, 31, 6, 7, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
Gadget okButton{&fineButton, nullptr, 2, 6, 0, 0, G_OK, GA_FOCUS, nullptr, 0};

// Where the clock goes, and the second it shows.
int clockX = 0, clockY = 0;
int shownSecond = 100;

// The poll hook while the box is open: the date and time, once a second.
int AboutClock(int, const char*) {
  DosDateTime now{};
  GetDateTime(now);
  // The next second changes the clock: the idle wait ends just after it.
  EventWakeWithin(static_cast<uint32_t>(100 - now.hundredths) * 10 + 2);
  if (now.second == shownSecond) return 0;
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  char text[48];
  std::snprintf(text, sizeof text, "%s, %2d.%02d.%04d %d:%02d.%02d ", kDays[now.weekday % 7],
                now.day, now.month, now.year, now.hour, now.minute, now.second);
  DrawTextN(text, kWidth - 9, Toolkit.windowTextColour, clockX, clockY);
  shownSecond = now.second;
  return 0;
}

}  // namespace

void AboutBox() {
  for (TextItem* t = &version; t; t = t->next) CenterText(t, kWidth);
  EventHook previous = EventSetHook(AboutClock, HOOK_POLL);
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = kWidth;
  window.height = kHeight;
  if (WindowOpen(&window, HELP_ABOUT)) {
    DrawTexts(&version, window.placedX, window.placedY);
    clockX = window.placedX + 8;
    clockY = window.placedY + 5;
    // A box opened again within the second still shows the clock at once.
    shownSecond = 100;
    DialogRun(&okButton, window.placedX, window.placedY, nullptr);
    WindowClose(&window);
  }
  EventSetHook(previous, HOOK_POLL);
}

int AboutItem(int) {
  AboutBox();
  return 1;
}
