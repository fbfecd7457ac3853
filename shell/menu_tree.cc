#include "shell/menu_tree.h"

#include <iterator>

#include "editor/key_map.h"
#include "help/topics.h"
#include "ui/menu_text.h"

namespace {

// Hot keys: BIOS key codes.
constexpr uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00;
constexpr uint16_t kShiftF2 = 0x5500, kShiftF3 = 0x5600, kShiftF4 = 0x5700;
constexpr uint16_t kCtrlF1 = 0x5E00, kCtrlF2 = 0x5F00, kCtrlF5 = 0x6200;
constexpr uint16_t kAltF2 = 0x6900, kAltF3 = 0x6A00, kAltF4 = 0x6B00, kAltF5 = 0x6C00,
                   kAltF6 = 0x6D00, kAltF7 = 0x6E00, kAltF8 = 0x6F00, kAltF9 = 0x7000,
                   kAltF10 = 0x7100;
constexpr uint16_t kCtrlS = 0x1F13, kCtrlQ = 0x1011, kCtrlG = 0x2207, kCtrlR = 0x1312,
                   kCtrlO = 0x180F, kCtrlP = 0x1910, kCtrlBackspace = 0x0E7F;
constexpr uint16_t kAltQ = 0x1000, kAltA = 0x1E00;
constexpr uint16_t kPadMinus = 0x4A2D, kPadPlus = 0x4E2B, kIns = 0x5200;

constexpr uint16_t kNone = kMenuNoTopic;

#define ITEM(text, key, topic, status) \
  { nullptr, text, status, topic, key, 0, 0, 0 }
#define SEPARATOR \
  { nullptr, nullptr, nullptr, kNone, 0, MI_SEPARATOR, 0, 0 }

MenuItem fileItems[] = {
    ITEM("S&et...", kF3, HELP_SETFILE, "Load a file of the file list"),
    ITEM("&Add...", kShiftF3, HELP_ADDFILE, "Load a file and add it to the file list"),
    ITEM("&Visit...", kAltF3, HELP_VISIT, "Load a file"),
    ITEM("&Save...", kShiftF2, HELP_SAVEFILE, "Save the current file"),
    ITEM("&Last", kF2, HELP_FILESYSTEM, "Load the last previously edited file"),
    ITEM("&Previous", kCtrlF2, HELP_FILESYSTEM, "Load the previous file of the file list"),
    ITEM("&Next", kAltF2, HELP_FILESYSTEM, "Load the next file of the file list"),
    ITEM("&Merge...", 0, HELP_MERGE, "Insert a file at the current Cursor position"),
    SEPARATOR,
    ITEM("S&hell", 0, kNone, "Run a shell from Penwright"),
    ITEM("Shell &Command...", 0, HELP_DOSCMD, "Execute a shell command"),
    SEPARATOR,
    ITEM("Save && Exi&t", kShiftF4, kNone, "Save the current file and exit Penwright"),
    ITEM("E&xit", kAltF4, kNone, "Exit Penwright"),
};

MenuItem utilitiesItems[] = {
    ITEM("&TeX", kAltF5, kNone, "Run TeX over the current file"),
    ITEM("&Build", kCtrlF5, kNone,
         "Run latexmk: TeX, BibTeX and MakeIndex until the document settles"),
    ITEM("Pre&View", kAltF6, kNone, "View layout of the current file"),
    ITEM("&Print...", kAltF7, HELP_PRINT, "Print the current file"),
    ITEM("P&ostscript...", kAltF8, HELP_PRINT, "Convert the current file to Postscript"),
    SEPARATOR,
    ITEM("V&iew Errors", kAltF9, kNone, "View the next TeX-error"),
    ITEM("View &Error Log...", kAltF10, kNone, "View more information on the displayed TeX-error"),
};

MenuItem editItems[] = {
    ITEM("&Search...", kCtrlS, HELP_SEARCH, "Search a string"),
    ITEM("Query s&&r...", kCtrlQ, HELP_SEARCH, "Search a string and replace by another"),
    ITEM("&Continue", kAltQ, HELP_SEARCH, "Repeat the last command of 'Search' and 'Query s&r'"),
    SEPARATOR,
    ITEM("Cu&t", kPadMinus, HELP_CLIPBOARD,
         "Copy the marked region to the Clipboard and delete in Buffer"),
    ITEM("Cop&y", kPadPlus, HELP_CLIPBOARD, "Copy the marked region to the Clipboard"),
    ITEM("&Paste", kIns, HELP_CLIPBOARD, "Insert the Clipboard at the Cursor"),
    SEPARATOR,
    ITEM("&Goto Line...", kCtrlG, HELP_GOTO, "Set the Cursor to a specified line number"),
    ITEM("Goto &Mark", kCtrlR, kNone, "Set the Cursor to the Marker position"),
    ITEM("Set Mar&k", kAltA, kNone, "Set the Marker to the current Cursor position"),
    SEPARATOR,
    ITEM("&Undo", kCtrlBackspace, HELP_UNDO, "Restore the previously edited line"),
    ITEM("Red&o", kCtrlO, HELP_UNDO, "Restore the previously undone line"),
    SEPARATOR,
    ITEM("P&ack", kCtrlP, HELP_PACK, "Pack the Edit Buffer"),
    ITEM("&Editor Settings...", 0, HELP_SETTINGS, "Configure the Editor"),
};

MenuItem optionsItems[] = {
    ITEM("&TeX...", 0, HELP_LATEXCMD, "Set options for TeX"),
    ITEM("Pre&View...", 0, HELP_PREVIEWCMD, "Set options for PreView"),
    ITEM("&Print...", 0, HELP_PRINTCMD, "Set options for Print"),
    ITEM("P&ostscript...", 0, HELP_PRINTCMD, "Set options for Postscript"),
    ITEM("&Driver...", 0, HELP_DRIVER, "Set options for Drivers"),
    ITEM("Pa&ges...", 0, HELP_PAGES, "Select Pages for Drivers"),
    SEPARATOR,
    ITEM("&Customize Menu...", 0, HELP_CUSTOMMENU, "Edit the Utilities menu"),
};

// The display page 0 that "&View Output" shows is the terminal's normal
// screen, which exists at every screen height, so the item is always there.
MenuItem miscItems[] = {
    ITEM("&About...", 0, HELP_ABOUT, "Display credit information"),
    ITEM("&Memory...", 0, HELP_MEMORY, "Show memory statistics"),
    SEPARATOR,
    ITEM("&View Output", 0, kNone, "View the shell's screen"),
};

MenuItem helpItems[] = {
    ITEM("&Contents...", 0, kNone, "Display table of contents for Help"),
    ITEM("&Last Topic...", kCtrlF1, kNone, "Display last help window"),
    ITEM("&Current Topic...", kF1, kNone, "Display Help on current Dialogbox"),
    ITEM("&Key Assignments...", 0, kNone, "Display Help on Key Assignments"),
    ITEM("&Mouse Functions...", 0, kNone, "Display Help on Mouse Functions"),
};

#undef ITEM
#undef SEPARATOR

MenuTitle titles[] = {
    {nullptr, fileItems, "&File", 0, 0, 0, nullptr, 0, 0},
    {nullptr, utilitiesItems, "&Utilities", 0, 0, 0, nullptr, 0, 0},
    {nullptr, editItems, "&Edit", 0, 0, 0, nullptr, 0, 0},
    {nullptr, optionsItems, "&Options", 0, 0, 0, nullptr, 0, 0},
    {nullptr, miscItems, "&Miscellaneous", 0, 0, 0, nullptr, 0, 0},
    {nullptr, helpItems, "&Help", 0, 0, 0, nullptr, 0, 0},
};

template <size_t N>
void Chain(MenuItem (&items)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) items[i].next = &items[i + 1];
}

void LinkTree() {
  static bool linked = false;
  if (linked) return;
  linked = true;
  static_assert(kKeyNameSize <= kMenuKeyNameSize);
  MenuSetKeyNamer(KeyName);
  Chain(fileItems);
  Chain(utilitiesItems);
  Chain(editItems);
  Chain(optionsItems);
  Chain(miscItems);
  Chain(helpItems);
  for (size_t i = 0; i + 1 < std::size(titles); ++i) titles[i].next = &titles[i + 1];
}

}  // namespace

MenuTitle* MenuBar() {
  LinkTree();
  return &titles[0];
}

MenuTitle* MenuTitleAt(int position) {
  LinkTree();
  if (position < 1 || position > static_cast<int>(std::size(titles))) return nullptr;
  return &titles[position - 1];
}

MenuItem* MenuItemAt(int title, int row) {
  MenuTitle* t = MenuTitleAt(title);
  if (!t || row < 1) return nullptr;
  MenuItem* item = t->items;
  for (int i = 1; item && i < row; ++i) item = item->next;
  return item;
}

MenuItem* UtilitiesFixedEnd() {
  LinkTree();
  return &utilitiesItems[std::size(utilitiesItems) - 1];
}
