// Dialog gadgets: the records every dialog template is made of. A dialog is
// a chain of gadgets in tab order; the toolkit writes states and values back
// into the records, where the dialog's owner reads them afterwards.
#pragma once

#include <cstdint>

#include "ui/items.h"

// Kind, behaviour and state.
enum : uint16_t {
  G_STRING = 0x0001,   // text entry
  G_INTEGER = 0x0002,  // with G_STRING: number entry
  G_BUTTON = 0x0004,
  G_LIST = 0x0008,
  G_DROPDOWN = 0x0010,
  G_CHECK = 0x0020,
  G_RADIO = 0x0040,
  G_OK = 0x0080,  // standard buttons: only x and y are given
  G_CANCEL = 0x0100,
  G_HELP = 0x0200,
  G_CUSTOM = 0x0400,    // the dialog hook runs the gadget while it has the focus
  G_NOFRAME = 0x0800,   // a text entry without a frame
  G_LATCH = 0x1000,     // once selected, the user cannot deselect it
  G_SELECTED = 0x2000,  // ticked, chosen or pressed
  G_ENDS = 0x4000,      // activating the gadget ends the dialog
  G_TOGGLE = 0x8000,    // Space deselects a check box; an ending gadget stays selected
};
// The kind bits that arrow keys group by.
constexpr uint16_t G_KINDS = 0x006F;

enum : uint16_t {
  GA_FOCUS = 0x0001,      // the focus at dialog start (the last such gadget wins)
  GA_DISABLED = 0x0002,   // drawn, but never focused, clicked or hot
  GA_CLICKENDS = 0x0004,  // a list ends the dialog on a single click
  GA_ENDBAR = 0x0010,     // a text entry shows a bar after its text
  GA_FOCUSONLY = 0x0020,  // the hot letter only moves the focus here
  GA_TEXT = 0x0040,       // a text entry of document text: it takes the text's
                          // codes (characters beyond code page 437) too
  GA_CORNERS = 0xF000,    // corner set of the gadget's frame
};

struct Gadget {
  Gadget* next;     // tab order; null ends the chain
  TextItem* label;  // x and y relative to the gadget; null: none
  int16_t x, y;     // relative to the dialog origin
  int16_t width, height;
  uint16_t flags;
  uint16_t attributes;
  void* special;     // StringInfo, ListInfo or null
  uint32_t exclude;  // selecting deselects every gadget sharing a bit
};

// A text or number entry's value. Number entries may have no buffer; they
// then share one scratch buffer of 12 bytes.
struct StringInfo {
  char* buffer;
  int16_t maxLength;  // characters without the terminator
  int32_t value;      // a number entry's number
};

// Reasons the dialog hook is called with.
enum : int {
  HOOK_START = 1,       // each gadget once at dialog start
  HOOK_DRAW = 2,        // just before a gadget is drawn (first is the gadget itself)
  HOOK_CUSTOM = 4,      // a G_CUSTOM gadget has the focus: run its interaction
  HOOK_CHANGED = 8,     // a state or value changed
  HOOK_F4 = 16,         // F4 in a text entry: the text may be replaced
  HOOK_DRAWLIST = 32,   // owner-drawn list: draw the rows
  HOOK_LISTEVENT = 40,  // owner-drawn list: an event has just been read
};

using DialogHook = void (*)(Gadget* first, Gadget* gadget, int dx, int dy, int reason);

// The hook of the running dialog (process-wide; DialogRun saves and
// restores it). Returns the previous hook.
DialogHook DialogSetHook(DialogHook hook);
DialogHook DialogCurrentHook();
void DialogReport(Gadget* first, Gadget* gadget, int dx, int dy, int reason);

// Draws one gadget at origin (dx, dy); focused buttons and lists get double
// frames.
void GadgetDraw(Gadget* gadget, int dx, int dy, bool focused);

// The first gadget, in chain order, that is not disabled and whose rectangle
// holds the origin-relative point.
Gadget* GadgetAt(Gadget* first, int x, int y);
// The first enabled gadget whose label's hot letter is the key's letter.
Gadget* GadgetByHotKey(Gadget* first, uint16_t key);
// The next or previous gadget that is not disabled, wrapping around the
// chain; the gadget itself when it is the only one, null when none.
Gadget* GadgetNextFocusable(Gadget* first, Gadget* gadget);
Gadget* GadgetPreviousFocusable(Gadget* first, Gadget* gadget);
// Whether the screen cell lies on the gadget (origin dx, dy).
bool GadgetContains(const Gadget* gadget, int dx, int dy, int column, int row);
// Deselects and redraws unfocused every gadget sharing an exclude bit with
// gadget (itself included), reporting HOOK_CHANGED for each when report.
void GadgetExclude(Gadget* first, Gadget* gadget, int dx, int dy, bool report);
