/*
 * Runs one of two dialogs and turns the gadget that ended it into option bits. Each static
 * Template is a linked list of gadgets that SearchDialog hands to DialogRun by its first member.
 * Before a run the string fields are pointed at the caller's buffers and the check boxes are set
 * from options. Only when the dialog ends in something other than Cancel or Esc is the result
 * written back to options.
 */
#include "shell/search_dialog.h"

#include "help/show_help.h"
#include "help/topics.h"
#include "shell/find_text.h"
#include "ui/dialog.h"
#include "ui/window.h"

namespace {

constexpr int kWidth = 60;
constexpr int kFieldWidth = 52;
// One less than the 250-byte buffers, which leaves room for the terminating NUL.
constexpr int kMaxText = 249;

// One dialog's template; the query dialog has the replacement field and
// everything below it four rows lower. The records keep their state
// between openings, as every dialog's do.
struct Template {
  explicit Template(bool query) : rows(query ? 4 : 0) {
    // Find has its check boxes on row 6, its buttons on row 8 and a height of 12; query has 10, 12
    // and 16.
    int r = 6 + rows;
    searchEntry = {nullptr,  &searchLabel,       3,           3, kFieldWidth, 1,
                   G_STRING, GA_FOCUS | GA_TEXT, &searchInfo, 0};
    replaceEntry = {nullptr, &replaceLabel, 3, 7, kFieldWidth, 1, G_STRING,
                    GA_TEXT, &replaceInfo,  0};
    caseBox = {nullptr, &caseLabel, 3, static_cast<int16_t>(r), 19, 1, G_CHECK | G_TOGGLE,
               0,       nullptr,    0};
    filesBox = {nullptr, &filesLabel, 28, static_cast<int16_t>(r), 24, 1, G_CHECK | G_TOGGLE,
                0,       nullptr,     0};
    int b = r + 2;
    downButton = {nullptr, &downLabel, 2, static_cast<int16_t>(b), 8, 3, G_BUTTON | G_ENDS,
                  0,       nullptr,    0};
    upButton = {nullptr, &upLabel, 12, static_cast<int16_t>(b), 6, 3, G_BUTTON | G_ENDS,
                0,       nullptr,  0};
    cancelButton = {nullptr, nullptr, 20, static_cast<int16_t>(b), 0, 0, G_CANCEL, 0, nullptr, 0};
    helpButton = {nullptr, nullptr, kWidth - 11, static_cast<int16_t>(b), 0, 0, G_HELP, 0,
                  nullptr, 0};
    Gadget* order[] = {&searchEntry,  query ? &replaceEntry : nullptr,
                       &caseBox,      &filesBox,
                       &downButton,   &upButton,
                       &cancelButton, &helpButton};
    // Links the gadgets in array order. In the find dialog the replacement field is skipped and so
    // never becomes part of the list, although its record exists.
    Gadget* previous = nullptr;
    for (Gadget* g : order) {
      if (!g) continue;
      if (previous) previous->next = g;
      previous = g;
    }
    height = b + 4;
  }

  int rows;
  int height;
  // The gadgets hold pointers to these infos and labels in the same object, so a Template must
  // stay where it was built: a copy would still point into the original.
  StringInfo searchInfo{nullptr, kMaxText, 0};
  StringInfo replaceInfo{nullptr, kMaxText, 0};
  TextItem searchLabel{nullptr, nullptr, "&Enter Search String:", 0, -2, 0, 0};
  TextItem replaceLabel{nullptr, nullptr, "&Replace by:", 0, -2, 0, 0};
  TextItem caseLabel{nullptr, nullptr, "&Case Sensitive", 4, 0, 0, 0};
  TextItem filesLabel{nullptr, nullptr, "&Search Across Files", 4, 0, 0, 0};
  TextItem downLabel{nullptr, nullptr, "&Down", 1, 0, 0, 0};
  TextItem upLabel{nullptr, nullptr, "&Up", 1, 0, 0, 0};
  Gadget searchEntry, replaceEntry, caseBox, filesBox, downButton, upButton, cancelButton,
      helpButton;
};

void SetSelected(Gadget& g, bool selected) {
  if (selected)
    g.flags |= G_SELECTED;
  else
    g.flags &= ~G_SELECTED;
}

}  // namespace

bool SearchDialog(bool query, char* search, char* replacement, uint16_t& options) {
  static Template find(false), replace(true);
  Template& t = query ? replace : find;
  t.searchInfo.buffer = search;
  t.replaceInfo.buffer = replacement;
  // The boxes are set or cleared on each call, because a cancelled dialog may have left them
  // toggled.
  SetSelected(t.caseBox, options & SEARCH_CASE);
  SetSelected(t.filesBox, options & SEARCH_FILES);
  // Return in a field chooses the button of the current direction.
  bool up = options & SEARCH_UP;

  WindowRecord window{};
  window.x = window.y = -1;
  window.width = kWidth;
  window.height = static_cast<int16_t>(t.height);
  window.title = query ? "Query Search & Replace" : "Search String";
  if (!WindowOpen(&window, HELP_SEARCH)) return false;
  Gadget* end;
  // Help does not end the dialog: the loop runs it again in the window that is still open.
  while ((end = DialogRun(&t.searchEntry, window.placedX, window.placedY, nullptr)) ==
         &t.helpButton) {
    ShowHelp(-1);
  }
  WindowClose(&window);
  if (!end || end == &t.cancelButton) return false;
  if (end == &t.downButton) up = false;
  if (end == &t.upButton) up = true;
  // Bits outside these four survive, and exactly one direction bit is set afterwards. With
  // SEARCH_UP and SEARCH_CASE on entry, Down pressed and the case box left on, the result is
  // SEARCH_DOWN and SEARCH_CASE.
  options &= static_cast<uint16_t>(~(SEARCH_DOWN | SEARCH_UP | SEARCH_CASE | SEARCH_FILES));
  options |= up ? SEARCH_UP : SEARCH_DOWN;
  if (t.caseBox.flags & G_SELECTED) options |= SEARCH_CASE;
  if (t.filesBox.flags & G_SELECTED) options |= SEARCH_FILES;
  return true;
}
