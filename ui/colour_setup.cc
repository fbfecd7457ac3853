/*
 * Runs the color dialog on a working copy of the palette. ColourSetup fills elements from the
 * attributes in use, opens the window and runs the gadget chain, which starts at elementList. Hook
 * keeps the copy and the two columns of radio buttons in step: choosing an element sets the
 * radios, a radio changes the element, and a predefined palette replaces all entries. Only when
 * the dialog ends with neither Esc nor Cancel does the copy go to PaletteStore.
 */
#include "ui/colour_setup.h"

#include "core/console/console.h"
#include "core/console/cp437.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "ui/dialog.h"
#include "ui/items.h"
#include "ui/list.h"
#include "ui/palette.h"
#include "ui/window.h"

namespace {

constexpr int kColours = 16;
constexpr int kForegroundX = 34;
constexpr int kBackgroundX = 44;
constexpr int kSwatchX = 37;
// The list shows the designed elements and then the source colours.
constexpr int kEntries = kPaletteElements + kSourceElements;

// The palette element of list entry i: the scratch entry is not listed.
int ElementOf(int entry) {
  return entry < kPaletteElements ? entry : entry + 1;
}

// The working copy: one entry per listed element, its attribute in the x
// field while the dialog runs.
TextItem elements[kEntries];
// The extra slot holds the null pointer that ends the list.
TextItem* elementEntries[kEntries + 1];
TextItem paletteNames[kPredefinedPalettes];
TextItem* paletteEntries[kPredefinedPalettes + 1];

// Static, so that the dialog reopens on the element and palette last shown.
ListInfo elementInfo{0, elementEntries, 0, 0, 0, 0, 0, 0, 0};
ListInfo paletteInfo{0, paletteEntries, 0, 0, 0, 0, 0, 0, 0};

TextItem paletteLabel{nullptr, nullptr, "&Predefined Palettes:", -1, -1, 0, 0};
// Only the hot letter is a gadget label; the rest of the word is drawn by DrawSwatches. The first
// foreground radio is at 34, 1, so its "F" lands at 32, 2 and penText goes on below it at 32, 3.
// Moving the radios means moving these texts as well.
TextItem foregroundLabel{nullptr, nullptr, "&F", -2, 1, 0, 0};
TextItem backgroundLabel{nullptr, nullptr, "&B", 4, 0, 0, 0};
TextItem paperText{nullptr, nullptr, "ackground/Paper", 48, 2, 0, T_VERTICAL};
TextItem penText{&paperText, nullptr, "oreground/Pen", 32, 3, 0, T_VERTICAL};

Gadget helpButton{nullptr, nullptr, 42, 18, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 30, 18, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget okButton{&cancelButton, nullptr, 2, 18, 0, 0, G_OK, 0, nullptr, 0};
Gadget foreground[kColours];
Gadget background[kColours];
Gadget paletteChoice{&foreground[0], &paletteLabel, 4, 16, 25, 1, G_DROPDOWN, 0, &paletteInfo, 0};
Gadget elementList{&paletteChoice, nullptr, 4, 2, 25, 12, G_LIST, GA_FOCUS, &elementInfo, 0};

constexpr uint16_t kRadio = G_RADIO | G_NOFRAME | G_LATCH;

// Links the chain on from paletteChoice: the 16 foreground radios, the 16 background radios, then
// okButton. Colour c sits in row c + 1, the row of its swatch.
void BuildTemplate() {
  for (int c = 0; c < kColours; ++c) {
    foreground[c] = Gadget{c + 1 < kColours ? &foreground[c + 1] : &background[0],
                           c == 0 ? &foregroundLabel : nullptr,
                           kForegroundX,
                           static_cast<int16_t>(c + 1),
                           3,
                           1,
                           kRadio,
                           GA_FOCUSONLY,
                           nullptr,
                           1};
    background[c] = Gadget{c + 1 < kColours ? &background[c + 1] : &okButton,
                           c == 0 ? &backgroundLabel : nullptr,
                           kBackgroundX,
                           static_cast<int16_t>(c + 1),
                           3,
                           1,
                           kRadio,
                           GA_FOCUSONLY,
                           nullptr,
                           2};
  }
  for (int i = 0; i < kPredefinedPalettes; ++i) {
    paletteNames[i] = TextItem{nullptr, nullptr, kPaletteName[i], 0, 0, 0, 0};
    paletteEntries[i] = &paletteNames[i];
  }
  paletteEntries[kPredefinedPalettes] = nullptr;
}

// A list position outside the entries counts as entry 0, so callers can index elements with the
// result.
int CurrentElement() {
  int current = elementInfo.current;
  return current >= 0 && current < kEntries ? current : 0;
}

uint8_t Attribute(int element) {
  return static_cast<uint8_t>(elements[element].x);
}

// The radios show the current element's pair.
void ShowCurrentColours(int dx, int dy) {
  uint8_t attribute = Attribute(CurrentElement());
  for (int c = 0; c < kColours; ++c) {
    // Each radio is set or cleared, so the pair of the element shown before does not stay
    // selected. Attribute 0x1F selects foreground 15 and background 1.
    auto set = [](Gadget& g, bool on) {
      if (on)
        g.flags |= G_SELECTED;
      else
        g.flags &= ~G_SELECTED;
    };
    set(foreground[c], c == (attribute & 0x0F));
    set(background[c], c == (attribute >> 4));
    GadgetDraw(&foreground[c], dx, dy, false);
    GadgetDraw(&background[c], dx, dy, false);
  }
}

// Index of the selected radio in a group of kColours, or -1 when none is.
int Selected(const Gadget* group) {
  for (int c = 0; c < kColours; ++c) {
    if (group[c].flags & G_SELECTED) return c;
  }
  return -1;
}

void Hook(Gadget*, Gadget* g, int dx, int dy, int reason) {
  if (g == &elementList && (reason == HOOK_START || reason == HOOK_CHANGED)) {
    ShowCurrentColours(dx, dy);
  } else if (reason == HOOK_CHANGED && g->flags & G_RADIO) {
    int fore = Selected(foreground), back = Selected(background);
    TextItem& entry = elements[CurrentElement()];
    uint8_t attribute = static_cast<uint8_t>(entry.x);
    // Each half is replaced only if its group has a selection. With 0x1F and background 4 chosen,
    // the result is 0x4F.
    if (fore >= 0) attribute = static_cast<uint8_t>((attribute & 0xF0) | fore);
    if (back >= 0) attribute = static_cast<uint8_t>((attribute & 0x0F) | back << 4);
    entry.x = attribute;
  } else if (reason == HOOK_CHANGED && g == &paletteChoice) {
    int chosen = paletteInfo.current;
    if (chosen < 0 || chosen >= kPredefinedPalettes) return;
    // Overwrites the whole working copy, including colours edited by hand since the dialog opened;
    // Cancel still drops it all.
    for (int i = 0; i < kPaletteElements; ++i) {
      elements[i].x = kPredefinedPalette[chosen].bytes[i];
    }
    for (int i = 0; i < kSourceElements; ++i) {
      elements[kPaletteElements + i].x = kPredefinedSourceColours[chosen][i];
    }
    ShowCurrentColours(dx, dy);
  }
}

// The sixteen colours on the window's background, one a row.
void DrawSwatches(const WindowRecord& window) {
  // The window's background colour becomes the pen for the line down the middle of each swatch.
  uint8_t pen = ScreenAttribute(Palette::Window) >> 4;
  MouseHide();
  static const char kSwatch[] = "   \xB3   ";
  for (int c = 0; c < kColours; ++c) {
    auto attribute = static_cast<uint8_t>(c << 4 | pen);
    for (int i = 0; kSwatch[i]; ++i) {
      // The seven cells take columns 37 to 43, exactly the gap between the foreground radios (34
      // to 36) and the background radios (44 to 46).
      ScreenPutCell(MakeCell(Cp437ToUnicode(static_cast<uint8_t>(kSwatch[i])), attribute),
                    window.placedX + kSwatchX + i, window.placedY + c + 1);
    }
  }
  // penText links to paperText, so this one call draws both.
  DrawTexts(&penText, window.placedX, window.placedY);
  MouseShow();
}

}  // namespace

void ColourSetup() {
  static bool built = false;
  if (!built) {
    BuildTemplate();
    built = true;
  }
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 52;
  window.height = 22;
  window.title = "Color Setup";
  if (!WindowOpen(&window, HELP_COLORSETUP)) return;
  // Filled anew on each call, so edits from a cancelled run do not come back.
  for (int i = 0; i < kEntries; ++i) {
    const char* name =
        i < kPaletteElements ? kPaletteElementName[i] : kSourceElementName[i - kPaletteElements];
    elements[i] = TextItem{nullptr, nullptr, name, ScreenAttribute(ElementOf(i)), 0, 0, 0};
    elementEntries[i] = &elements[i];
  }
  elementEntries[kEntries] = nullptr;
  DrawSwatches(window);

  Gadget* end;
  // Help ends the dialog too, so the chain is run again afterwards, with the edits still in
  // elements.
  while ((end = DialogRun(&elementList, window.placedX, window.placedY, Hook)) == &helpButton) {
    ShowHelp(-1);
  }
  WindowClose(&window);
  // A null end means Esc, or Enter without a focus. Other gadgets that end the dialog, such as the
  // element list, count as OK.
  if (!end || end == &cancelButton) return;
  uint8_t bytes[kPaletteSize] = {};
  uint8_t source[kSourceElements] = {};
  for (int i = 0; i < kPaletteElements; ++i) bytes[i] = Attribute(i);
  for (int i = 0; i < kSourceElements; ++i) source[i] = Attribute(kPaletteElements + i);
  PaletteStore(bytes, source);
}
