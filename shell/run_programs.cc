#include "shell/run_programs.h"

#include <cstring>
#include <string>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/file_place.h"
#include "editor/file_slots.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "options/print_dialogs.h"
#include "options/tex_options.h"
#include "shell/menu_tree.h"
#include "shell/project_directory.h"
#include "shell/run_command.h"
#include "shell/run_outcome.h"
#include "shell/utilities_menu.h"
#include "storage/buffer.h"
#include "tex/master_document.h"
#include "tex/tex_errors.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/window.h"

namespace {

constexpr int kShellCommandMax = kTemplateMax;

// Expands the template for file (null: the current file), with the
// cursor's place; false when the expansion failed or left nothing to run.
bool ExpandCommand(char (&command)[kCommandLineSize], const char* commandTemplate,
                   const char* file) {
  FilePlace place = CursorFilePlace();
  SetTemplateCursor(place.line, place.column);
  if (!ExpandTemplate(command, commandTemplate ? commandTemplate : "", file)) return false;
  return command[std::strspn(command, " \t")] != '\0';
}

// Runs command on file (null: the current file); the restarted editor
// tells what it did.
void Run(const char* command, uint16_t flags, const char* file) {
  NoteRunStart(command, file);
  RunCommand(command, flags);
  // Still here: the hand-over was refused.
  ForgetRunStart();
}

void ExpandAndRun(const char* commandTemplate, uint16_t flags, const char* file = nullptr) {
  char command[kCommandLineSize];
  if (ExpandCommand(command, commandTemplate, file)) Run(command, flags, file);
}

bool HasExtension(const char* file, const char* extension) {
  size_t n = std::strlen(file), k = std::strlen(extension);
  return n >= k && std::strcmp(file + n - k, extension) == 0;
}

// The response file of a run that did not happen has served no one.
void ForgetResponseFile() {
  const char* name = VarGetString(kVarThisFile);
  if (*name) DosDelete(name);
  VarSet(kVarThisFile, nullptr, 0);
}

// The file the programs run on: the master document of the current file.
// A root comment that names no usable file is reported, and the current
// file serves. Empty for a buffer without a file.
std::string MasterForRun() {
  MasterDocument master = CurrentMasterDocument();
  if (!master.problem.empty()) {
    MessageBoxF(MSG_OK, HELP_PROJDIR, "Warning", "%s\nThe current file is used instead.",
                master.problem.c_str());
  }
  return master.path;
}

// A chapter the error viewer opened is a pseudo file the programs take:
// they run on its master.
bool ViewedDocument() {
  return (BufferFlags & BUF_PSEUDO_FILE) && BufferIsDocument();
}

const char* OrCurrent(const std::string& file) {
  return file.empty() ? nullptr : file.c_str();
}

// A driver run for the master document, or for the stand-alone file of
// the print dialogs (which need not be a real file of a slot).
int RunDriver(int templateId, bool standAlone = false) {
  std::string master = standAlone ? std::string() : MasterForRun();
  if (CheckProjectDirectory(standAlone || ViewedDocument(), OrCurrent(master)) != 1) return 1;
  if (standAlone) {
    const char* file = VarGetString(kVarPrintStandAlone);
    if (!*file) {
      ErrorBox(HELP_PRINT, "Choose the stand alone file to print first");
      return 1;
    }
    // A stand-alone DVI or PDF file is printed as what it is, whatever
    // TeX makes: the map sees that output while the template expands, and
    // the setting is back before the profile is written for the run.
    uint32_t switches = VarGetLong(kVarTexSwitches);
    uint32_t asFile = switches;
    if (HasExtension(file, ".dvi")) asFile &= ~TEX_PDF_OUTPUT;
    if (HasExtension(file, ".pdf")) asFile |= TEX_PDF_OUTPUT;
    VarSetLong(kVarTexSwitches, asFile);
    char command[kCommandLineSize];
    bool expanded = ExpandCommand(command, CommandTemplate(templateId), file);
    VarSetLong(kVarTexSwitches, switches);
    if (expanded) Run(command, 0, file);
  } else {
    ExpandAndRun(CommandTemplate(templateId), 0, OrCurrent(master));
  }
  ForgetResponseFile();
  return 1;
}

// The TeX run of the master document by commandTemplate: the file and the
// directory are recorded for the error viewer, which reads the new log
// from its start.
void RunTexProgram(const char* commandTemplate) {
  std::string master = MasterForRun();
  if (CheckProjectDirectory(ViewedDocument(), OrCurrent(master)) != 1) return;
  VarSetString(kVarLastTexFile, master.empty() ? SlotPath(currentSlot) : master.c_str());
  char directory[kDosPathMax];
  if (DosGetCwd(directory, sizeof directory)) VarSetString(kVarTexDirectory, directory);
  TexErrors(TEX_FORGET_LOG);
  ExpandAndRun(commandTemplate, RUN_TEX_FOLDER, OrCurrent(master));
}

// The Print and PostScript commands: their dialog first; "Print" runs.
int RunOutputDialog(PrintEnd (*dialog)(), int templateId) {
  PrintEnd end = dialog();
  if (end == PrintEnd::RUN || end == PrintEnd::RUN_STAND_ALONE) {
    RunDriver(templateId, end == PrintEnd::RUN_STAND_ALONE);
  }
  return 1;
}

// The Shell Command dialog; its template keeps its state between openings.
char commandLine[kShellCommandMax + 1];
StringInfo commandInfo{commandLine, kShellCommandMax, 0};
TextItem commandLabel{nullptr, nullptr, "&Command Line:", 0, -2, 0, 0};
Gadget helpButton{nullptr, nullptr, 40, 5, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 28, 5, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget okButton{&cancelButton, nullptr, 2, 5, 0, 0, G_OK, 0, nullptr, 0};
Gadget commandEntry{&okButton, &commandLabel, 3, 3, 44, 1, G_STRING, GA_FOCUS, &commandInfo, 0};

}  // namespace

// The empty template runs only the map's "all" section, for its settings.
int ShellRunCommand(int) {
  char unused[kCommandLineSize];
  if (!ExpandTemplate(unused, "", nullptr)) return 1;
  RunCommand("", RUN_NO_ECHO);
  return 1;
}

int ShellCommandDialog(int) {
  std::strncpy(commandLine, VarGetString(kVarShellCommand), kShellCommandMax);
  commandLine[kShellCommandMax] = '\0';
  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 52;
  window.height = 9;
  window.title = "Shell Command";
  if (!WindowOpen(&window, HELP_DOSCMD)) return 1;
  Gadget* end;
  while ((end = DialogRun(&commandEntry, window.placedX, window.placedY, nullptr)) == &helpButton) {
    ShowHelp(-1);
  }
  WindowClose(&window);
  if (end != &okButton && end != &commandEntry) return 1;
  VarSetString(kVarShellCommand, commandLine);
  ExpandAndRun(commandLine, 0);
  return 1;
}

int TexRunCommand(int) {
  RunTexProgram(CommandTemplate(kVarTexCommand));
  return 1;
}

int BuildRunCommand(int) {
  if (!DosFindProgram("latexmk")) {
    int answer = MessageBoxF(MSG_YES | MSG_NO, HELP_DEFAULT, "Build",
                             "Build runs latexmk, which is not installed\n"
                             "(Debian package 'latexmk').\nRun TeX once instead (alt+f5)?");
    if (answer == MSG_YES) TexRunCommand(0);
    return 1;
  }
  // The restarted editor sums up the final run's log and transcripts.
  RunTexProgram(kDefaultBuildCommand);
  return 1;
}

int PreviewRunCommand(int) {
  return RunDriver(kVarPreviewCommand);
}
int PrintRunCommand(int) {
  return RunOutputDialog(PrintDialog, kVarPrintCommand);
}
int PostscriptRunCommand(int) {
  return RunOutputDialog(PostscriptDialog, kVarPostscriptCommand);
}

int UserEntryCommand(int id) {
  int entry = MenuIdRow(id) - UTIL_USER_FIRST;
  if (entry < 0 || entry >= kUserEntries) return 1;
  int base = entry * kUserEntryStride;
  uint16_t flags = VarGetWord(kVarUserEntryFlags + base);
  std::string master = MasterForRun();
  if ((flags & USER_CHECK_PROJECT) &&
      CheckProjectDirectory(ViewedDocument(), OrCurrent(master)) != 1) {
    return 1;
  }
  // The entries run TeX's tools on the document (BibTeX, MakeIndex,
  // pdfLaTeX, ...): what they leave is swept too.
  ExpandAndRun(VarGetString(kVarUserEntryTemplate + base),
               RUN_TEX_FOLDER | ((flags & USER_REQUEST_RETURN) ? RUN_REQUEST_ON_RETURN : 0),
               OrCurrent(master));
  return 1;
}
