/*
 * Edits six texts and six numbers that lie in the store under consecutive ids. DriverOptionsDialog
 * loads them into temporary buffers and the gadget infos, runs the window and stores them again if
 * it was confirmed. While the window is open, ExpandFontLibraries serves as its hook and changes a
 * field's buffer in place. The position of an info in its array decides its store id, so the
 * arrays and the ids must keep the same order.
 */
#include "options/driver_options.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "options/option_dialog.h"
#include "ui/msgbox.h"

namespace {

// Five paths and, as the last text, the additional options, which are therefore read and written
// at kVarDriverPaths + 5.
constexpr int kTexts = 6;
constexpr int kNumbers = 6;
constexpr size_t kTextSize = 124;
// Shown names of a directory in a message: the box stays on the screen.
constexpr size_t kShownPath = 64;

// A field takes 123 characters, one less than its buffer, which leaves space for the final 0.
StringInfo textInfo[kTexts] = {
    {nullptr, kTextSize - 1, 0}, {nullptr, kTextSize - 1, 0}, {nullptr, kTextSize - 1, 0},
    {nullptr, kTextSize - 1, 0}, {nullptr, kTextSize - 1, 0}, {nullptr, kTextSize - 1, 0},
};
// The load limit takes 10 digits, the resolutions 5; the scaling uses the
// toolkit's shared buffer (11).
char loadLimitDigits[11], resolutionDigits[4][6];
StringInfo numberInfo[kNumbers] = {
    {loadLimitDigits, 10, 0},    {nullptr, 11, 0},
    {resolutionDigits[0], 5, 0}, {resolutionDigits[1], 5, 0},
    {resolutionDigits[2], 5, 0}, {resolutionDigits[3], 5, 0},
};

TextItem fontLabel = LeftLabel("&font path:");
TextItem libLabel = LeftLabel("&lib path:");
TextItem virtLabel = LeftLabel("&virt path:");
TextItem dviLabel = LeftLabel("&dvi path:");
TextItem graphLabel = LeftLabel("&graph path:");
TextItem loadLabel = LeftLabel("F&ont load limit:");
TextItem scalingLabel = LeftLabel("Font &scaling:");
TextItem deviceXLabel = LeftLabel("Devi&ce resolution x:");
TextItem deviceYLabel = LeftLabel("y:");
TextItem fontXLabel = LeftLabel("Font &resolution x:");
TextItem fontYLabel = LeftLabel("y:");
TextItem additionalLabel = AboveLabel("&Additional Options:");

Gadget fontField = FocusedField(TextField(&fontLabel, 13, 2, 35, &textInfo[0]));
Gadget libField = TextField(&libLabel, 13, 3, 35, &textInfo[1]);
Gadget virtField = TextField(&virtLabel, 13, 4, 35, &textInfo[2]);
Gadget dviField = TextField(&dviLabel, 13, 5, 35, &textInfo[3]);
Gadget graphField = TextField(&graphLabel, 13, 6, 35, &textInfo[4]);
Gadget loadField = NumberField(&loadLabel, 21, 8, 8, &numberInfo[0]);
Gadget scalingField = NumberField(&scalingLabel, 21, 9, 8, &numberInfo[1]);
Gadget deviceXField = NumberField(&deviceXLabel, 21, 11, 8, &numberInfo[2]);
Gadget deviceYField = NumberField(&deviceYLabel, 32, 11, 8, &numberInfo[3]);
Gadget fontXField = NumberField(&fontXLabel, 21, 12, 8, &numberInfo[4]);
Gadget fontYField = NumberField(&fontYLabel, 32, 12, 8, &numberInfo[5]);
Gadget additionalField = TextField(&additionalLabel, 2, 16, 46, &textInfo[5]);
Gadget okButton = StandardButton(G_OK, 2, 18);
Gadget cancelButton = StandardButton(G_CANCEL, 28, 18);
Gadget helpButton = StandardButton(G_HELP, 40, 18);

Gadget* const kOrder[] = {&fontField,  &libField,        &virtField,    &dviField,     &graphField,
                          &loadField,  &scalingField,    &deviceXField, &deviceYField, &fontXField,
                          &fontYField, &additionalField, &okButton,     &cancelButton, &helpButton};

}  // namespace

void ExpandFontLibraries(Gadget*, Gadget* gadget, int, int, int reason) {
  // Both bits are tested, so a gadget that has G_INTEGER set is passed over even if G_STRING is
  // set as well.
  if (reason != HOOK_F4 || (gadget->flags & (G_STRING | G_INTEGER)) != G_STRING) return;
  auto* info = static_cast<StringInfo*>(gadget->special);
  char* text = info ? info->buffer : nullptr;
  if (!text) return;
  // The change of directory is both the test of the text and the preparation for the search below,
  // whose pattern has no path and so applies to the current directory.
  if (!*text || !DosChangeDir(text)) {
    ErrorBox(HELP_EXLIB1, "You must specify a valid\ndirectory before expanding");
    return;
  }
  if (!DosFindFirst("*.fli", 0)) {
    char shown[kShownPath + 1];
    ErrorBox(HELP_EXLIB2, "No font libraries found in directory\n'%s'",
             ShortenName(shown, text, kShownPath));
    return;
  }
  // The names join the directory while they fit into the field: the
  // first that does not ends the list.
  size_t length = std::strlen(text);
  size_t room = static_cast<size_t>(info->maxLength);
  // The text cannot be empty here, so the last character exists. A ';' already typed at the end
  // serves as the first separator.
  bool separate = text[length - 1] != ';';
  do {
    const char* name = DosGetFindData()->name;
    // The pattern ensures that the name ends in these four characters; abc.fli gives a base of 3.
    size_t base = std::strlen(name) - 4;  // less ".fli"
    size_t added = (separate ? 1 : 0) + base;
    // With room for 123 and 120 characters in the field, a separator and a base of 3 would make
    // 124, so the list ends. Names are added whole or not at all.
    if (length + added > room) {
      // The search is left before DosFindNext has run out of names, so it is closed here.
      DosFindClose();
      break;
    }
    if (separate) text[length++] = ';';
    std::memcpy(text + length, name, base);
    length += base;
    // Ends the text again after each name, since the memcpy does not bring a 0 with it.
    text[length] = '\0';
    separate = true;
  } while (DosFindNext());
}

void DriverOptionsDialog() {
  char* texts[kTexts];
  DialogBuffers buffers;
  if (!buffers.Get(texts, kTexts, kTextSize)) return;
  for (int i = 0; i < kTexts; ++i) {
    LoadText(texts[i], kTextSize, kVarDriverPaths + i);
    textInfo[i].buffer = texts[i];
  }
  for (int i = 0; i < kNumbers; ++i) {
    // The word is read as signed: 0xFFFF gives the field -1, and StoreNumber turns -1 back into
    // 0xFFFF.
    numberInfo[i].value = static_cast<int16_t>(VarGetWord(kVarDriverNumbers + i));
  }

  ChainGadgets(kOrder);
  OptionWindow window{"Driver Options", 50, 22, HELP_DRIVER, nullptr};
  Gadget* end = RunOptionDialog(window, &fontField, ExpandFontLibraries);
  // The infos are static but the blocks go with this function, so the pointers are cleared even
  // after a cancel. The texts themselves remain reachable through the local array.
  for (StringInfo& info : textInfo) info.buffer = nullptr;
  if (!Confirmed(end)) return;

  for (int i = 0; i < kTexts; ++i) StoreText(kVarDriverPaths + i, texts[i]);
  for (int i = 0; i < kNumbers; ++i) StoreNumber(kVarDriverNumbers + i, numberInfo[i].value);
}
