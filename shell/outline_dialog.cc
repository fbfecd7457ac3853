/*
 * Builds the project's outline, shows it as a list and moves the editor to the chosen entry. The
 * list shows converted rows, while the selected index is used to look up the original entry, so
 * rows and entries must stay in step one to one. Without a project file or any entries, a message
 * ends the command before a window opens.
 */
#include "shell/outline_dialog.h"

#include <string>
#include <vector>

#include "editor/view_state.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/writing_goto.h"
#include "shell/writing_source.h"
#include "storage/buffer.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/list_entries.h"
#include "ui/msgbox.h"
#include "ui/window.h"
#include "writing/outline.h"

namespace {

constexpr int kWidth = 74;
constexpr int kListWidth = kWidth - 4;
// A list entry's number is 16 bits.
constexpr size_t kMaxEntries = 32000;

ListInfo listInfo{0, nullptr, 0, 0, 0, 0, 0, 0, 0};
TextItem gotoLabel{nullptr, nullptr, "&Go to", 1, 0, 0, 0};
Gadget helpButton{nullptr, nullptr, 28, 16, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 16, 16, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget gotoButton{&cancelButton, &gotoLabel, 2, 16, 12, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
Gadget entryList{&gotoButton, nullptr, 2, 1, kListWidth, 15, G_LIST, GA_FOCUS, &listInfo, 0};

}  // namespace

int OutlineCommand(int) {
  std::string root = ProjectRoot();
  if (root.empty()) {
    MessageBoxF(MSG_OK, HELP_OUTLINE, "Outline", "The buffer has no file: there is no outline.");
    return 1;
  }
  std::vector<OutlineEntry> entries = BuildOutline(&WritingIndex(), root);
  if (entries.empty()) {
    MessageBoxF(MSG_OK, HELP_OUTLINE, "Outline", "No headings, labels or captions found.");
    return 1;
  }
  // The cut comes before the rows are made, so both have the same length and each index fits the
  // signed 16-bit selection, which ends at 32767.
  if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
  std::vector<std::string> rows;
  rows.reserve(entries.size());
  // Taken by copy, so the converted text goes into the row only and the entries keep their own.
  for (OutlineEntry entry : entries) {
    std::string shown;
    // Converted before the row is laid out, because CP437 has one byte per character and the width
    // of 66 then counts screen cells.
    Utf8ToCp437(entry.text, &shown);
    entry.text = shown;
    rows.push_back(OutlineRow(entry, kListWidth - 4));
  }
  ListEntries shown;
  shown.Set(std::move(rows));
  listInfo.entries = shown.Pointers();
  listInfo.current = static_cast<int16_t>(
      OutlineEntryAt(entries, NormalPath(BufferFullName()), static_cast<int>(View.cursorLine)));
  listInfo.top = 0;

  WindowRecord window{-1, -1, kWidth, 20, 0, 0, "Outline", 0, 0, nullptr};
  if (!WindowOpen(&window, HELP_OUTLINE)) return 1;
  Gadget* end = nullptr;
  for (;;) {
    end = DialogRun(&entryList, window.placedX, window.placedY, nullptr);
    if (end != &helpButton) break;
    ShowHelp(HELP_OUTLINE);
  }
  WindowClose(&window);
  // The rows belong to a local object, so the static list must not keep pointers to them after the
  // return.
  listInfo.entries = nullptr;
  RedrawAll = 1;
  // Ending on the list itself counts as Go to; any other end leaves the cursor alone.
  if (end != &gotoButton && end != &entryList) return 1;
  const OutlineEntry& chosen = entries[static_cast<size_t>(listInfo.current)];
  if (!GotoProjectLine(chosen.file, chosen.line))
    MessageBoxF(MSG_OK, HELP_OUTLINE, "Outline", "Cannot show %s", chosen.file.c_str());
  return 1;
}
