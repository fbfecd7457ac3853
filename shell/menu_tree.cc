/*
 * Holds the menu bar as static arrays and links them into lists on first use. The arrays start
 * with null links; LinkTree, which each lookup reaches first, chains items and titles and installs
 * the key namer. Lookups count from 1 and follow the links, so entries appended behind an array
 * are found too. The header's row constants name these positions, so inserting, removing or moving
 * an entry here means changing them as well.
 */
#include "shell/menu_tree.h"

#include <cstring>
#include <iterator>

#include "core/console/key_codes.h"
#include "editor/key_map.h"
#include "help/topics.h"
#include "ui/menu_text.h"

namespace {

constexpr uint16_t kNone = kMenuNoTopic;

// The leading null is the link that Chain fills in. The arguments do not follow the field order:
// status and topic come before key in the item.
#define ITEM(text, key, topic, status) \
  { nullptr, text, status, topic, key, 0, 0, 0 }
// It has no text, key or topic but still takes a row: the first one in the File menu is row 9, so
// the shell item is row 10.
#define SEPARATOR \
  { nullptr, nullptr, nullptr, kNone, 0, MI_SEPARATOR, 0, 0 }

MenuItem fileItems[] = {
    ITEM("S&et...", KEY_F3, HELP_SETFILE, "Load a file of the file list"),
    ITEM("&Add...", KEY_SHIFT_F3, HELP_ADDFILE, "Load a file and add it to the file list"),
    ITEM("&Visit...", KEY_ALT_F3, HELP_VISIT, "Load a file"),
    ITEM("&Save...", KEY_SHIFT_F2, HELP_SAVEFILE, "Save the current file"),
    ITEM("&Last", KEY_F2, HELP_FILESYSTEM, "Load the last previously edited file"),
    ITEM("&Previous", KEY_CTRL_F2, HELP_FILESYSTEM, "Load the previous file of the file list"),
    ITEM("&Next", KEY_ALT_F2, HELP_FILESYSTEM, "Load the next file of the file list"),
    ITEM("&Merge...", 0, HELP_MERGE, "Insert a file at the current Cursor position"),
    SEPARATOR,
    ITEM("S&hell", 0, kNone, "Run a shell from Penwright"),
    ITEM("Shell &Command...", 0, HELP_DOSCMD, "Execute a shell command"),
    SEPARATOR,
    ITEM("Save && Exi&t", KEY_SHIFT_F4, kNone, "Save the current file and exit Penwright"),
    ITEM("E&xit", KEY_ALT_F4, kNone, "Exit Penwright"),
};

// The error log must stay last: UtilitiesFixedEnd takes the final element as the place after which
// the user entries go. It is row 8, which makes their separator row 9 and the first entry row 10.
MenuItem utilitiesItems[] = {
    ITEM("&TeX", KEY_ALT_F5, kNone, "Run TeX over the current file"),
    ITEM("&Build", KEY_CTRL_F5, kNone,
         "Run latexmk: TeX, BibTeX and MakeIndex until the document settles"),
    ITEM("Pre&View", KEY_ALT_F6, kNone, "View layout of the current file"),
    ITEM("&Print...", KEY_ALT_F7, HELP_PRINT, "Print the current file"),
    ITEM("P&ostscript...", KEY_ALT_F8, HELP_PRINT, "Convert the current file to Postscript"),
    SEPARATOR,
    ITEM("V&iew Errors", KEY_ALT_F9, kNone, "View the next TeX-error"),
    ITEM("View &Error Log...", KEY_ALT_F10, kNone, "View more information on the displayed TeX-error"),
};

// The five separators count as rows, so the fourteenth command, Complete, is row 19.
MenuItem editItems[] = {
    ITEM("&Search...", KEY_CTRL_S, HELP_SEARCH, "Search a string"),
    ITEM("Query s&&r...", KEY_CTRL_Q, HELP_SEARCH, "Search a string and replace by another"),
    ITEM("&Continue", KEY_ALT_Q, HELP_SEARCH, "Repeat the last command of 'Search' and 'Query s&r'"),
    SEPARATOR,
    ITEM("Cu&t", KEY_PAD_MINUS, HELP_CLIPBOARD,
         "Copy the marked region to the Clipboard and delete in Buffer"),
    ITEM("Cop&y", KEY_PAD_PLUS, HELP_CLIPBOARD, "Copy the marked region to the Clipboard"),
    ITEM("&Paste", KEY_INS, HELP_CLIPBOARD, "Insert the Clipboard at the Cursor"),
    SEPARATOR,
    ITEM("&Goto Line...", KEY_CTRL_G, HELP_GOTO, "Set the Cursor to a specified line number"),
    ITEM("Goto &Mark", KEY_CTRL_R, kNone, "Set the Cursor to the Marker position"),
    ITEM("Set Mar&k", KEY_ALT_A, kNone, "Set the Marker to the current Cursor position"),
    SEPARATOR,
    ITEM("&Undo", KEY_CTRL_BACKSPACE, HELP_UNDO, "Restore the previously edited line"),
    ITEM("Red&o", KEY_CTRL_O, HELP_UNDO, "Restore the previously undone line"),
    SEPARATOR,
    ITEM("P&ack", KEY_CTRL_P, HELP_PACK, "Pack the Edit Buffer"),
    ITEM("&Editor Settings...", 0, HELP_SETTINGS, "Configure the Editor"),
    SEPARATOR,
    ITEM("Comp&lete", KEY_CTRL_SPACE, HELP_COMPLETION,
         "Complete the label, citation, environment, command or file name at the Cursor"),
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
    SEPARATOR,
    ITEM("&Outline...", KEY_ALT_L, HELP_OUTLINE, "Show the headings, labels and captions of the project"),
    ITEM("&Word Count...", KEY_ALT_W, HELP_WORDCOUNT, "Count the words of the file and of the project"),
    ITEM("&Spell Check...", KEY_ALT_K, HELP_SPELLING, "Check the spelling from the Cursor on"),
};

// None of these carries a topic, so highlighting one pushes nothing on the help context.
MenuItem helpItems[] = {
    ITEM("&Contents...", 0, kNone, "Display table of contents for Help"),
    ITEM("&Last Topic...", KEY_CTRL_F1, kNone, "Display last help window"),
    ITEM("&Current Topic...", KEY_F1, kNone, "Display Help on current Dialogbox"),
    ITEM("&Key Assignments...", 0, kNone, "Display Help on Key Assignments"),
    ITEM("&Mouse Functions...", 0, kNone, "Display Help on Mouse Functions"),
};

#undef ITEM
#undef SEPARATOR

// The order must match the MENU_ values, File at 1 to Help at 6, since MenuTitleAt indexes by
// them.
MenuTitle titles[] = {
    {nullptr, fileItems, "&File", 0, 0, 0, nullptr, 0, 0},
    {nullptr, utilitiesItems, "&Utilities", 0, 0, 0, nullptr, 0, 0},
    {nullptr, editItems, "&Edit", 0, 0, 0, nullptr, 0, 0},
    {nullptr, optionsItems, "&Options", 0, 0, 0, nullptr, 0, 0},
    {nullptr, miscItems, "&Miscellaneous", 0, 0, 0, nullptr, 0, 0},
    {nullptr, helpItems, "&Help", 0, 0, 0, nullptr, 0, 0},
};

// The keys an item shows: Cut and Copy also go on Shift+Del and Ctrl+Ins.
void MenuKeyNames(KeyCode key, char* dest) {
  KeyName(key, dest);
  const char* also = key == KEY_PAD_MINUS ? ", shift+Del" : key == KEY_PAD_PLUS ? ", ctrl+Ins" : nullptr;
  // The second name is added only when both fit with the closing zero, hence less than and not
  // equal; otherwise the main key's name stands alone.
  if (also && std::strlen(dest) + std::strlen(also) < kMenuKeyNameSize) std::strcat(dest, also);
}

template <size_t N>
void Chain(MenuItem (&items)[N]) {
  // The size comes from the array itself, so a new row is linked without a count to update. The
  // last item keeps its null link and ends the list.
  for (size_t i = 0; i + 1 < N; ++i) items[i].next = &items[i + 1];
}

void LinkTree() {
  static bool linked = false;
  if (linked) return;
  linked = true;
  // MenuKeyNames lets KeyName write straight into the menu's buffer, so a key name size beyond
  // that buffer must stop the build rather than overrun it.
  static_assert(kKeyNameSize <= kMenuKeyNameSize);
  MenuSetKeyNamer(MenuKeyNames);
  Chain(fileItems);
  Chain(utilitiesItems);
  Chain(editItems);
  Chain(optionsItems);
  Chain(miscItems);
  Chain(helpItems);
  for (size_t i = 0; i + 1 < std::size(titles); ++i) titles[i].next = &titles[i + 1];
}

}  // namespace

MenuTitle* MenuTitleAt(int position) {
  LinkTree();
  // Positions 1 to 6 become indexes 0 to 5; 0 or 7 gives null, which MenuItemAt passes on.
  if (position < 1 || position > static_cast<int>(std::size(titles))) return nullptr;
  return &titles[position - 1];
}

MenuItem* MenuItemAt(int title, int row) {
  MenuTitle* t = MenuTitleAt(title);
  if (!t || row < 1) return nullptr;
  MenuItem* item = t->items;
  // Row 1 is the first item itself and row 3 follows two links. A row past the end runs into the
  // null link and returns null.
  for (int i = 1; item && i < row; ++i) item = item->next;
  return item;
}

MenuItem* UtilitiesFixedEnd() {
  LinkTree();
  // LinkTree never writes this item's link, so whatever is appended there stays attached through
  // later lookups.
  return &utilitiesItems[std::size(utilitiesItems) - 1];
}
