// One-line text and number entries (G_STRING, with G_INTEGER a number).
// The first character typed after the focus arrives replaces the old text;
// any movement key, click or F4 first switches to editing it.
#pragma once

#include "core/console/console.h"
#include "ui/gadget.h"

// A number entry that has a buffer gets its value written there in decimal.
void TextEntryWriteValue(Gadget* entry);
// The label and its following texts, the frame, the text and the end bar.
void TextEntryDraw(Gadget* entry, int dx, int dy);
// Owns the keyboard while the entry has the focus; returns the event it did
// not use. A number entry stores its value when it is left.
ConsoleEvent* TextEntryHandler(Gadget* first, Gadget* entry, int dx, int dy);
