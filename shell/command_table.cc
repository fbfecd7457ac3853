#include "shell/command_table.h"

#include <iterator>

#include "shell/completion_popup.h"
#include "shell/edit_commands.h"
#include "shell/editor_settings.h"
#include "shell/exit_commands.h"
#include "shell/file_commands.h"
#include "shell/file_list_dialog.h"
#include "shell/goto_line.h"
#include "shell/help_commands.h"
#include "shell/info_boxes.h"
#include "shell/menu_tree.h"
#include "shell/option_commands.h"
#include "shell/outline_dialog.h"
#include "shell/run_programs.h"
#include "shell/search.h"
#include "shell/slot_commands.h"
#include "shell/spell_dialog.h"
#include "shell/tex_commands.h"
#include "shell/view_output.h"
#include "shell/word_count_box.h"
#include "ui/menu.h"

namespace {

// Each row is an item's position in its menu, from 1.
constexpr ShellCommand kSeparator = nullptr;

const ShellCommand kFile[] = {
    FileListCommand,      // S&et...
    AddFileCommand,       // &Add...
    VisitFileCommand,     // &Visit...
    SaveAsCommand,        // &Save...
    LastFileCommand,      // &Last
    PreviousFileCommand,  // &Previous
    NextFileCommand,      // &Next
    MergeFileCommand,     // &Merge...
    kSeparator,
    ShellRunCommand,     // S&hell
    ShellCommandDialog,  // Shell &Command...
    kSeparator,
    SaveAndExitCommand,  // Save & Exi&t
    ExitCommand,         // E&xit
};

const ShellCommand kUtilities[] = {
    TexRunCommand,         // &TeX
    BuildRunCommand,       // &Build
    PreviewRunCommand,     // Pre&View
    PrintRunCommand,       // &Print...
    PostscriptRunCommand,  // P&ostscript...
    kSeparator,
    ViewErrorsCommand,    // V&iew Errors
    ViewErrorLogCommand,  // View &Error Log...
};
// The user entries (rows 9-22) run their command templates.
constexpr ShellCommand kUserEntry = UserEntryCommand;

const ShellCommand kEdit[] = {
    SearchItem,          // &Search...
    QuerySearchItem,     // Query s&&r...
    ContinueSearchItem,  // &Continue
    kSeparator,
    CutItem,    // Cu&t
    CopyItem,   // Cop&y
    PasteItem,  // &Paste; Ins alone toggles overwrite
    kSeparator,
    GotoLineCommand,  // &Goto Line...
    GotoMarkItem,     // Goto &Mark
    SetMarkItem,      // Set Mar&k
    kSeparator,
    UndoItem,  // &Undo
    RedoItem,  // Red&o
    kSeparator,
    PackItem,               // P&ack
    EditorSettingsCommand,  // &Editor Settings...
    kSeparator,
    CompleteCommand,  // Comp&lete
};

const ShellCommand kOptions[] = {
    TexOptionsCommand,         // &TeX...
    PreviewOptionsCommand,     // Pre&View...
    PrintOptionsCommand,       // &Print...
    PostscriptOptionsCommand,  // P&ostscript...
    DriverOptionsCommand,      // &Driver...
    PagesCommand,              // Pa&ges...
    kSeparator,
    CustomizeMenuCommand,  // &Customize Menu...
};

const ShellCommand kMisc[] = {
    AboutItem,   // &About...
    MemoryItem,  // &Memory...
    kSeparator,
    ViewOutputCommand,  // &View Output
    kSeparator,
    OutlineCommand,     // &Outline...
    WordCountCommand,   // &Word Count...
    SpellCheckCommand,  // &Spell Check...
};

const ShellCommand kHelp[] = {
    HelpContentsCommand,      // &Contents...
    HelpLastTopicCommand,     // &Last Topic...
    HelpCurrentTopicCommand,  // &Current Topic...
    HelpKeysCommand,          // &Key Assignments...
    HelpMouseCommand,         // &Mouse Functions...
};

struct Menu {
  const ShellCommand* rows;
  int count;
};

template <size_t N>
constexpr Menu Rows(const ShellCommand (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}

const Menu kMenus[] = {Rows(kFile),    Rows(kUtilities), Rows(kEdit),
                       Rows(kOptions), Rows(kMisc),      Rows(kHelp)};

}  // namespace

ShellCommand CommandFor(int id) {
  int title = MenuIdTitle(id), row = MenuIdRow(id);
  if (title < 1 || title > static_cast<int>(std::size(kMenus)) || row < 1) return nullptr;
  if (title == MENU_UTILITIES && row >= UTIL_USER_FIRST) return kUserEntry;
  const Menu& menu = kMenus[title - 1];
  return row <= menu.count ? menu.rows[row - 1] : nullptr;
}
