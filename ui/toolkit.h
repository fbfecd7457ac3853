// The toolkit's settings block: the colours every pop-up element draws with
// and the error beep. Message boxes and menus save the block, change some
// colours and copy it back when they close.
#pragma once

#include <cstdint>

#include "core/console/console.h"

struct ToolkitSettings {
  ConsoleEvent* event;  // the console's event record, set by ToolkitInit
  uint32_t reserved;
  uint16_t buttonColour;      // button frames and interiors, check and radio marks
  uint16_t pressedColour;     // a pressed button
  uint16_t hotColour;         // hot letters of labels and buttons
  uint16_t pressedHotColour;  // hot letter of a pressed button
  uint16_t windowColour;      // window frame, interior and title; gadget labels
  uint16_t borderColour;      // BorderItem frames and titles
  uint16_t windowTextColour;  // TextItem texts
  uint16_t beepFrequency;     // Hz
  uint16_t beepDuration;      // clock ticks
};

extern ToolkitSettings Toolkit;

// Starts the toolkit (mode 0 or 1): double clicks within 10 ticks, the event
// record, the mouse, the 780 Hz error beep, and the heap's "Not enough core"
// box. Null for a mode above 1, and nothing happens then.
ToolkitSettings* ToolkitInit(int mode);
// The colours of an ordinary dialog (message boxes change them).
void ToolkitStandardColours();
// The error beep of the settings block.
void ToolkitBeep();
