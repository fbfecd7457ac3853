#include "shell/goto_line.h"

#include "editor/view.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "ui/dialog.h"
#include "ui/window.h"

namespace {

// The template keeps its state between openings, as every dialog's does;
// the field is preset anew each time.
StringInfo lineInfo{nullptr, 11, 0};
TextItem lineLabel{nullptr, nullptr, "&Goto line:", 0, -2, 0, 0};
Gadget helpButton{nullptr, nullptr, 24, 5, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 11, 5, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget okButton{&cancelButton, nullptr, 2, 5, 0, 0, G_OK, 0, nullptr, 0};
Gadget lineEntry{&okButton, &lineLabel, 3, 3, 12, 1, G_STRING | G_INTEGER, GA_FOCUS, &lineInfo, 0};

}  // namespace

int GotoLineCommand(int) {
  // The field counts lines from 1, as the status line and TeX do.
  lineInfo.value = static_cast<int32_t>(View.cursorLine + 1);
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 34;
  window.height = 9;
  window.title = "Goto Line";
  if (!WindowOpen(&window, HELP_GOTO)) return 1;
  Gadget* end;
  while ((end = DialogRun(&lineEntry, window.placedX, window.placedY, nullptr)) == &helpButton) {
    ShowHelp(-1);
  }
  WindowClose(&window);
  if ((end == &okButton || end == &lineEntry) && lineInfo.value >= 0) {
    int line = lineInfo.value > 0 ? lineInfo.value - 1 : 0;
    GotoPosition(View.leftColumn, View.topLine, View.cursorColumn, line);
    RedrawAll = RedrawMarks = 1;
  }
  return 1;
}
