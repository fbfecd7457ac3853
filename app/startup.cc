#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/expand_template.h"
#include "config/profile.h"
#include "config/profile_links.h"
#include "core/args.h"
#include "core/console/cp437.h"
#include "core/console/text_characters.h"
#include "core/dos/dos.h"
#include "core/errors.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/clipboard_keep.h"
#include "editor/file_slots.h"
#include "editor/flag_indicators.h"
#include "editor/full_path.h"
#include "editor/goto_position.h"
#include "editor/marked_word.h"
#include "editor/outside_commands.h"
#include "editor/pending_files.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/slot_switching.h"
#include "editor/source_view.h"
#include "editor/status_line.h"
#include "editor/typed_characters.h"
#include "editor/view.h"
#include "filereq/file_requester.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "macros/keyboard_macros.h"
#include "options/tex_options.h"
#include "shell/dispatch.h"
#include "shell/dispatch_depth.h"
#include "shell/goto_requests.h"
#include "shell/help_viewer.h"
#include "shell/idle_info.h"
#include "shell/menu_bar_draw.h"
#include "shell/run_outcome.h"
#include "shell/run_records.h"
#include "shell/search.h"
#include "shell/starter_entries.h"
#include "shell/state_keeper.h"
#include "shell/storage_dialogs.h"
#include "shell/tex_folders.h"
#include "shell/utilities_menu.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "tex/line_shifts.h"
#include "tex/tex_errors.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"
#include "ui/palette.h"
#include "ui/screen_pages.h"
#include "ui/toolkit.h"

namespace {

constexpr const char* kHelpFileName = "pw.hlp";
constexpr const char* kMapFileName = "pw.map";
// Where the help and map files lie relative to pw.ovl once installed
// (libexec/penwright/ and share/penwright/); in the build tree they lie
// beside it.
#ifndef PW_DATA_FROM_LIBEXEC
#define PW_DATA_FROM_LIBEXEC "../../share/penwright/"
#endif
constexpr const char* kSweepName = "sweep";

struct Spine {
  EarlierRun earlier = EarlierRun::ENDED;
  std::string home;
  std::string helpPath;
  StartupArgs args;
  std::string startDirectory;        // where pw was started; empty when it cannot be named
  std::vector<std::string> pending;  // full paths: argv does not outlive start-up
  std::vector<int32_t> pendingLines;  // each name's "+LINE", 0-based, or -1
  std::vector<std::string> notOpened;  // names no slot was left for
  std::vector<std::string> unnamed;    // relative names without a start directory
  bool profileLoaded = false;
  int savedBreak = 0;
  ScreenInfo* screen = nullptr;
  ToolkitSettings* toolkit = nullptr;
};

Spine spine;

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

// The folder the program was started from, with a trailing '/'; the current
// directory when the system names no program path.
std::string FindHomeDirectory(const char* argv0) {
  char path[kDosPathMax];
  std::string program;
  if (DosProgramPath(path, sizeof path))
    program = path;
  else if (argv0)
    program = argv0;
  size_t cut = program.rfind('/');
  if (cut != std::string::npos) return program.substr(0, cut + 1);
  if (!DosGetCwd(path, sizeof path)) return "./";
  return WithSlash(path);
}

// The path of one of the program's data files: beside pw.ovl, or where
// the installed layout keeps it.
std::string DataFilePath(const char* name) {
  char folder[kDosPathMax];
  if (!DosPartFolder(spine.home.c_str(), name, PW_DATA_FROM_LIBEXEC, folder, sizeof folder)) {
    return spine.home + name;
  }
  return std::string(folder) + name;
}

std::string FindTempDirectory() {
  const char* tmp = DosGetEnv("TMP");
  if (!tmp || !*tmp) tmp = DosGetEnv("TMPDIR");
  if (!tmp || !*tmp) tmp = "/tmp";
  return WithSlash(tmp);
}

void ClearVirtualFileSlots() {
  for (int id = kVarSlotVirtualFile; id <= kVarSlotVirtualFileLast; ++id) VarSet(id, nullptr, 0);
  VarSet(kVarClipboardFile, nullptr, 0);
}

// A profile is outside input: only a file of the temporary files' form
// in the temporary directory is deleted.
void DeleteNamedFile(int id) {
  DeleteTempFile(VarGetString(id));
}

// Takes the screen: the editor draws on page 1 and shows it, so that page 0
// keeps the shell's screen. On a terminal page 1 is the alternate screen,
// so this holds at every height.
// The reporter of start-up errors while the screen is the editor's (a
// profile chosen in the settings that cannot be read): the text in a box,
// without its line end.
bool ReportInBox(const char* text) {
  if (!ScreenGetInfo()) return false;
  int length = static_cast<int>(std::strcspn(text, "\n"));
  ErrorBox(HELP_DEFAULT, "%.*s", length, text);
  return true;
}

bool OpenScreen() {
  int mode = -1;
  if (!spine.args.keepMode && VarGet(kVarVideoMode, nullptr)) {
    mode = static_cast<int16_t>(VarGetWord(kVarVideoMode));
  }
  spine.screen = ScreenOpen(mode);
  if (!spine.screen || spine.screen->columns != kScreenColumns) {
    PrintError(ScreenNotFullScreen() ? ERR_STARTUP_NOT_FULL_SCREEN
               : ScreenNoTerminal()  ? ERR_STARTUP_NO_TERMINAL
                                     : ERR_STARTUP_VIDEO);
    return false;
  }
  PaletteInit(spine.args.defaultPalette);
  MouseInit();
  ScreenSetBlink(false);
  ShowEditorPage();
  if (spine.args.keepMode) VarSetWord(kVarVideoMode, spine.screen->mode);
  if (!spine.args.restart) VarSetWord(kVarRestoreMode, 0xFFFF);  // no mode was changed
  return true;
}

// The editor reaches the file slots through these: the status line's clicks
// on the name, Save As and Esc on a locked buffer. The view of the file
// left is kept before every switch.
void InstallFileSlotHooks() {
  NextFileHook = [] {
    SaveViewState();
    return NextFile();
  };
  PreviousFileHook = [] {
    SaveViewState();
    return PreviousFile();
  };
  SaveViewStateHook = SaveViewState;
  FallbackActivationHook = FallbackActivation;
  SaveFileRequester = SaveFileRequest;
}

// The names of the command line become full paths against the start
// directory now, before the profile may change directory.
void TakePendingNames() {
  for (int i = 0; i < spine.args.pendingCount; ++i) {
    const char* name = spine.args.pending[i];
    char path[kDosPathMax];
    if (MakeFullPath(name, path, sizeof path)) {
      spine.pending.emplace_back(path);
      spine.pendingLines.push_back(spine.args.pendingLine[i]);
    } else {
      spine.unnamed.emplace_back(name);
    }
  }
}

// What the start could not do, told once the editor's screen is up.
void ReportStartProblems() {
  if (spine.startDirectory.empty()) {
    ErrorBox(0,
             "Penwright cannot name the working directory:\n"
             "its path is longer than %d characters, or it was removed.\n"
             "Name files by their full paths.",
             kDosPathMax - 1);
  }
  auto join = [](const std::vector<std::string>& list) {
    std::string names, shown;
    for (const std::string& name : list) {
      Cp437FromUtf8(name, shown, '?');
      names += (names.empty() ? "" : ", ") + shown;
    }
    return names;
  };
  if (!spine.unnamed.empty()) {
    std::string names = join(spine.unnamed);
    ErrorBox(0,
             "These files were not opened: their full paths are too long\nor the working directory "
             "cannot be named.\n%s",
             names.c_str());
  }
  int extra = std::min(spine.args.extraCount, kPendingFilesMax);
  spine.notOpened.insert(spine.notOpened.end(), spine.args.extra, spine.args.extra + extra);
  if (spine.args.extraCount > kPendingFilesMax) spine.notOpened.emplace_back("...");
  if (!spine.notOpened.empty()) {
    std::string names = join(spine.notOpened);
    ErrorBox(HELP_NOSLOTS,
             "There are no more free slots.\nChoose 'File/Set' to close one or\nmore files and "
             "try again...\n\nNot opened: %s",
             names.c_str());
  }
}

// The shell's idle work: the clock, and the state kept against a crash.
int IdleWork(int, const char*) {
  // Colours are painted only while the text is all the screen shows.
  if (!DispatchRunning() && SourceColourWhenIdle()) {
    RedrawMarks = 1;
    UpdateScreen();
  }
  ShowIdleInfo(0);
  KeepStateWhenIdle();
  ServeGotoRequests();
  return 0;
}

enum class StartResult { OK, FAILED, REFUSED };

StartResult Startup(int argc, char** argv) {
  // 1. The text arena (a refusal has printed its error).
  if (!ArenaReserve()) return StartResult::FAILED;

  // 2. Break checking off; the hooks of the event reader.
  spine.savedBreak = DosSetBreak(0);
  EventSetHook(MessageLinePrompt, HOOK_PROMPT);
  EventSetHook(IdleWork, HOOK_IDLE);
  ConsoleSetTypedCharacterHook(CodeForTypedCharacter);
  ConsoleSetTextCodeHook(CharacterOfCode);
  ShowFlagsHook = ShowFlags;
  MenuBarDrawHook = DrawMenuBar;
  InstallFileSlotHooks();
  InstallStorageDialogs();
  TexErrorLogHook = [] { TexErrors(TEX_VIEW_LOG); };
  EventSetHook(
      [](int, const char*) {
        ShowHelp(-1);
        return 0;
      },
      HOOK_HELP);

  // 3. Home directory, help file and the profile path buffer.
  spine.home = FindHomeDirectory(argc > 0 ? argv[0] : nullptr);
  spine.helpPath = DataFilePath(kHelpFileName);
  HelpViewerInstall(spine.helpPath.c_str(), HelpMarkHooks{MarkedWord, DropMarkedWord});
  SetMapFilePath(DataFilePath(kMapFileName).c_str());

  // 4. Arguments; the directory pw was started from.
  ParseArguments(argc, argv, spine.home.c_str(), spine.args);
  char start[kDosPathMax];
  if (DosGetCwd(start, sizeof start)) spine.startDirectory = start;

  // 5. The block shared with the launcher.
  uint8_t* block = nullptr;
  if (spine.args.block) block = DosAttachSharedBlock(spine.args.block, kLauncherBlockSize);
  if (!LauncherBlockValid(block)) {
    PrintError(ERR_COMMUNICATION);
    return StartResult::REFUSED;
  }
  SetLauncherBlockAddress(block);
  // The block says whether the launcher restarts the editor after a
  // hand-over; the flag is set again by the next hand-over.
  SettleRestart(spine.args, block[kBlockRestartFlag] == 1);
  block[kBlockRestartFlag] = 0;
  TakePendingNames();

  // 6. The default profile name.
  if (!spine.args.profileNamed) {
    size_t length = std::strlen(spine.args.profilePath);
    if (length + std::strlen(kDefaultProfileName) < kProfilePathSize) {
      std::strcpy(spine.args.profilePath + length, kDefaultProfileName);
    }
  }
  SetProfilePath(spine.args.profilePath);

  // 7. The profile, entering the initial directory only on a first start.
  // The buffer's flags and file slots are working variables it exchanges.
  ProfileLinkWord(kVarWrapColumn, &View.wrapColumn);
  ProfileLinkWord(kVarTabStops, &View.tabWidth);
  ProfileLinkWord(kVarCurrentSlot, &currentSlot);
  ProfileLinkWord(kVarPreviousSlot, &previousSlot);
  ProfileLinkWord(kVarBufferFlags, &BufferFlags);
  InstallSearch();
  // The current slot's view goes into the store with the slot numbers.
  ProfileSetHooks(nullptr, [] { SaveViewState(); });
  bool profileRead = LoadProfile(!spine.args.restart);
  // On a first start TeX has run nowhere yet.
  if (!spine.args.restart) ForgetTexFolders();
  // A profile that holds nothing is a new user's.
  bool newProfile = StoreIsEmpty();
  // Without a readable profile the working variables still get the values
  // of a first start.
  if (!profileRead) ProfileLoadWorkingVariables();
  spine.profileLoaded = profileRead || spine.args.writeProfile;

  // 8. Temporary directory.
  SetTempDirectory(FindTempDirectory().c_str());

  // 9. Learn key, toolkit, help key.
  EventSetLearnKey(KEY_CTRL_L);
  MacroInstall([] { ShowStatus(true); });
  spine.toolkit = ToolkitInit(0);
  if (!spine.toolkit) return StartResult::FAILED;
  EventSetHelpKey(KEY_F1);

  // 10. Video.
  if (!OpenScreen()) return StartResult::FAILED;
  // From now on an error the profile reader reports is shown in a box.
  SetErrorReporter(ReportInBox);
  View.textRows = static_cast<uint8_t>(spine.screen->rows - 2);

  // 11. The menu bar, the flag indicators and the clock.
  DrawMenuBar(true);
  ShowIdleInfo(1);

  // 12. An empty initial directory stands for the start directory: it stays
  // empty, so that every start works where pw was started.

  // 13. The user entries of the Utilities menu.
  if (newProfile) {
    OfferStarterEntries();
    SetNewProfileTexSwitches();
  }
  BuildUtilitiesMenu();

  // 14. On a first start the temporary files the profile names are
  // settled: deleted, unless another editor still runs on this profile;
  // the unsaved edits and the clipboard of a run that died are kept to be
  // offered back.
  if (!spine.args.restart) {
    spine.earlier = ExamineEarlierRun();
    SettleEarlierRun(spine.earlier);
  }
  MarkRunActive();

  // 15. The temporary file of an interrupted command.
  DeleteNamedFile(kVarThisFile);

  // 16. The error viewer's lines follow the edits from now on.
  TrackLineShifts();
  return StartResult::OK;
}

void MainLoop() {
  // 1. The clipboard of the run before the hand-over.
  ClipboardLoad();

  // 2. The files of the command line, in their order: the last one named
  // is current.
  for (size_t i = 0; i < spine.pending.size(); ++i) {
    const std::string& name = spine.pending[i];
    if (OpenPendingFile(name.c_str(), spine.pendingLines[i]) == PendingResult::NO_SLOT) {
      spine.notOpened.push_back(name);
    }
  }

  // 3. The current slot (from the profile, or the last file named); after
  // a run that died, or an exit that kept them, its unsaved edits when the
  // user wants them back.
  // Other runs on this profile that died leave their edits in their own
  // records: they go back into their slots first.
  if (!spine.args.restart) RecoverDeadRuns();
  bool recovered = !spine.args.restart && spine.earlier != EarlierRun::RUNNING && OfferRecovery();
  if (!recovered) OpenSlotOrAny(currentSlot);
  // A "+LINE" after the last name is for the file shown.
  if (spine.args.shownLine >= 0 && !recovered) GotoPosition(0, 0, 0, spine.args.shownLine);
  UpdateScreen();
  ReportStartProblems();
  UpdateScreen();
  // Back from a program: what it did.
  if (spine.args.restart) ShowRunOutcome();
  ScreenFlush();

  // 4. The environment copy served the restart; it is not needed any more.
  VarSet(kVarEnvironmentCopy, nullptr, 0);

  // From here on the state is kept against a crash, and a request to end
  // from outside saves it. The profile names this run's files and marker
  // from the start, so that nothing of it is left behind if it dies.
  KeepStateStart(spine.profileLoaded);
  WriteKeptState(true);
  EventSetQuitHook(QuitInOrder);

  // 5. The event loop; viewers reach the editor through its socket.
  GotoRequestsStart();
  while (Dispatch(EventGet())) {
  }
  GotoRequestsStop();
}

}  // namespace

int Terminate(int code) {
  EventSetQuitHook(nullptr);
  KeepStateStop();
  // 1. The temporary files (but unsaved edits the exit kept).
  DeleteTempFilesAtExit();
  ClearVirtualFileSlots();
  // The run ends in order: the profile says so.
  MarkRunEnded();
  // The next run starts with no folder to sweep.
  std::vector<std::string> texFolders = TexFolders();
  ForgetTexFolders();

  // 2. The profile, when it was read (or /C asked for it) and all went well.
  if (spine.profileLoaded && code == 0) SaveProfile();

  // 3. The screen goes back to the shell.
  if (code == 0) VarSet(kVarRestoreMode, nullptr, 0);
  if (spine.screen) {
    HandBackScreen();
    spine.screen = nullptr;
  }

  // 4. Break state, memory and mouse.
  DosSetBreak(spine.savedBreak);
  ArenaRelease();
  MouseInit();

  // 5. The run ends for good.
  if (uint8_t* block = LauncherBlockAddress()) block[kBlockRestartFlag] = 0;

  // 6. The initial directory; the delete utility for temporary TeX files,
  // in the folders where TeX ran during this run and below them.
  std::string initial = VarGetString(kVarInitialDirectory);
  if (initial.empty()) initial = spine.startDirectory;
  if (!initial.empty()) DosChangeDir(initial.data());
  const char* patterns = VarGetString(kVarTempTexFiles);
  if (*patterns && !texFolders.empty()) {
    std::string sweep = spine.home + kSweepName;
    std::string pattern = patterns;
    std::vector<char*> argv{sweep.data(), pattern.data()};
    for (std::string& folder : texFolders) argv.push_back(folder.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    DosExec(sweep.c_str(), argv.data());
  }
  return code;
}

int EditorRun(int argc, char** argv, ConsoleBackend* backend) {
  spine = Spine{};
  SetLauncherBlockAddress(nullptr);
  VarClear();
  ConsoleInstall(backend);
  switch (Startup(argc, argv)) {
    case StartResult::REFUSED:
      return 0;
    case StartResult::FAILED:
      return Terminate(1);
    case StartResult::OK:
      break;
  }
  MainLoop();
  return Terminate(0);
}

const char* HomeDirectory() {
  return spine.home.c_str();
}
const char* HelpFilePath() {
  return spine.helpPath.c_str();
}
bool IsRestart() {
  return spine.args.restart;
}
int PendingFileCount() {
  return static_cast<int>(spine.pending.size());
}
const char* PendingFile(int index) {
  return index >= 0 && index < PendingFileCount() ? spine.pending[index].c_str() : nullptr;
}
