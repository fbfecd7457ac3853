/*
 * Holds the one settings block that the pop-up elements share. Its initialiser and
 * ToolkitStandardColours give the same seven colours, so ToolkitInit leaves colours alone and
 * fills in the event record, mouse state and beep.
 */
#include "ui/toolkit.h"

#include "core/heap.h"
#include "ui/out_of_core.h"
#include "ui/palette.h"

ToolkitSettings Toolkit = {
    nullptr,
    0,
    Palette::BoolGadget,
    Palette::BoolGadgetSelect,
    Palette::GadgetHotKey,
    Palette::GadgetSelectedHot,
    Palette::Window,
    Palette::Border,
    Palette::WindowText,
    0,
    0,
};

void ToolkitStandardColours() {
  Toolkit.buttonColour = Palette::BoolGadget;
  Toolkit.pressedColour = Palette::BoolGadgetSelect;
  Toolkit.hotColour = Palette::GadgetHotKey;
  Toolkit.pressedHotColour = Palette::GadgetSelectedHot;
  Toolkit.windowColour = Palette::Window;
  Toolkit.borderColour = Palette::Border;
  Toolkit.windowTextColour = Palette::WindowText;
}

ToolkitSettings* ToolkitInit(int mode) {
  if (mode > 1) return nullptr;
  EventSetDoubleClick(10);
  // The record has to be fetched first, because the mouse result is stored through it.
  Toolkit.event = EventCurrent();
  Toolkit.event->mousePresent = MouseInit();
  Toolkit.beepFrequency = 780;
  Toolkit.beepDuration = 1;
  MemSetFailureHook(ShowOutOfCore);
  return &Toolkit;
}

void ToolkitBeep() {
  Beep(Toolkit.beepFrequency, Toolkit.beepDuration);
}
