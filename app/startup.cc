#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/profile.h"
#include "config/profile_links.h"
#include "core/args.h"
#include "core/dos/dos.h"
#include "core/errors.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/clipboard_file.h"
#include "editor/file_slots.h"
#include "editor/flag_indicators.h"
#include "editor/message_line.h"
#include "editor/outside_commands.h"
#include "editor/pending_files.h"
#include "editor/slot_activation.h"
#include "editor/slot_switching.h"
#include "editor/view.h"
#include "shell/dispatch.h"
#include "shell/idle_info.h"
#include "shell/menu_bar_draw.h"
#include "shell/search.h"
#include "shell/utilities_menu.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

// VarStore ids that start-up and the exit read or write.
constexpr int kVarInitialDirectory = 0;
constexpr int kVarVirtualFileFirst = 25;
constexpr int kVarVirtualFileLast = 44;
constexpr int kVarClipboardFile = 65;
constexpr int kVarCommandTempFile = 164;
constexpr int kVarEnvironmentCopy = 201;
constexpr int kVarVideoMode = 202;
constexpr int kVarRestoreMode = 203;
constexpr int kVarTempTexPatterns = 204;

constexpr const char* kHelpFileName = "pw.hlp";
constexpr const char* kSweepName = "sweep";

struct Spine {
  std::string home;
  std::string helpPath;
  StartupArgs args;
  std::vector<std::string> pending;  // copies: argv does not outlive start-up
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

std::string FindTempDirectory() {
  const char* tmp = DosGetEnv("TMP");
  if (!tmp || !*tmp) tmp = DosGetEnv("TMPDIR");
  if (!tmp || !*tmp) tmp = "/tmp";
  return WithSlash(tmp);
}

void ClearVirtualFileSlots() {
  for (int id = kVarVirtualFileFirst; id <= kVarVirtualFileLast; ++id) VarSet(id, nullptr, 0);
  VarSet(kVarClipboardFile, nullptr, 0);
}

void DeleteNamedFile(int id) {
  const char* name = VarGetString(id);
  if (*name) DosDelete(name);
}

// Takes the screen: the editor draws on page 1 and shows it, so that page 0
// keeps the shell's screen. On a terminal page 1 is the alternate screen,
// so this holds at every height.
bool OpenScreen() {
  int mode = -1;
  if (!spine.args.keepMode && VarGet(kVarVideoMode, nullptr)) {
    mode = static_cast<int16_t>(VarGetWord(kVarVideoMode));
  }
  spine.screen = ScreenOpen(mode);
  if (!spine.screen || spine.screen->columns != kScreenColumns) {
    PrintError(ERR_STARTUP_VIDEO);
    return false;
  }
  PaletteInit(spine.args.defaultPalette);
  MouseInit();
  ScreenSetBlink(false);
  ScreenSelectPage(1);
  ScreenShowPage(1);
  EventSetVideoPage(1);
  MouseSetPage(1);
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
}

enum class StartResult { OK, FAILED, REFUSED };

StartResult Startup(int argc, char** argv) {
  // 1. The text arena (a refusal has printed its error).
  if (!ArenaInit()) return StartResult::FAILED;

  // 2. Break checking off; the hooks of the event reader.
  spine.savedBreak = DosSetBreak(0);
  EventSetHook(MessageLinePrompt, HOOK_PROMPT);
  EventSetHook(IdleInfoHook, HOOK_IDLE);
  ShowFlagsHook = ShowFlags;
  MenuBarDrawHook = DrawMenuBar;
  InstallFileSlotHooks();
  // Seam: context help (HOOK_HELP) is installed here once the help viewer exists.

  // 3. Home directory, help file and the profile path buffer.
  spine.home = FindHomeDirectory(argc > 0 ? argv[0] : nullptr);
  spine.helpPath = spine.home + kHelpFileName;

  // 4. Arguments.
  ParseArguments(argc, argv, spine.home.c_str(), spine.args);
  spine.pending.assign(spine.args.pending, spine.args.pending + spine.args.pendingCount);

  // 5. The block shared with the launcher.
  uint8_t* block = nullptr;
  if (spine.args.block) block = DosAttachSharedBlock(spine.args.block, kLauncherBlockSize);
  if (!LauncherBlockValid(block)) {
    PrintError(ERR_COMMUNICATION);
    return StartResult::REFUSED;
  }
  SetLauncherBlockAddress(block);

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
  ProfileLinkWord(3, &currentSlot);
  ProfileLinkWord(69, &previousSlot);
  ProfileLinkWord(4, &BufferFlags);
  InstallSearch();
  // The current slot's view goes into the store with the slot numbers.
  ProfileSetHooks(nullptr, [] { SaveViewState(); });
  spine.profileLoaded = LoadProfile(!spine.args.restart) || spine.args.writeProfile;

  // 8. Temporary directory.
  SetTempDirectory(FindTempDirectory().c_str());

  // 9. Learn key, toolkit, help key.
  EventSetLearnKey(KEY_CTRL_L);
  spine.toolkit = ToolkitInit(0);
  if (!spine.toolkit) return StartResult::FAILED;
  EventSetHelpKey(KEY_F1);

  // 10. Video.
  if (!OpenScreen()) return StartResult::FAILED;
  View.textRows = static_cast<uint8_t>(spine.screen->rows - 2);

  // 11. The menu bar, the flag indicators and the clock.
  DrawMenuBar(true);
  ShowIdleInfo(1);

  // 12. The initial directory defaults to the home directory.
  if (!VarGet(kVarInitialDirectory, nullptr))
    VarSetString(kVarInitialDirectory, spine.home.c_str());

  // 13. The user entries of the Utilities menu.
  BuildUtilitiesMenu();

  // 14. On a first start virtual files of an earlier run are forgotten.
  if (!spine.args.restart) {
    ClearVirtualFileSlots();
    DeleteTempFiles();
  }

  // 15. The temporary file of an interrupted command.
  DeleteNamedFile(kVarCommandTempFile);
  return StartResult::OK;
}

void MainLoop() {
  // 1. The clipboard of the run before the hand-over.
  ClipboardLoad();

  // 2. The files of the command line, in their order: the last one named
  // is current.
  for (const std::string& name : spine.pending) OpenPendingFile(name.c_str());

  // 3. The current slot (from the profile, or the last file named).
  OpenSlotOrAny(currentSlot);
  UpdateScreen();
  ScreenFlush();

  // 4. The environment copy served the restart; it is not needed any more.
  VarSet(kVarEnvironmentCopy, nullptr, 0);

  // 5. The event loop.
  while (Dispatch(EventGet())) {
  }
}

}  // namespace

int Terminate(int code) {
  // 1. The temporary files.
  DeleteTempFiles();
  ClearVirtualFileSlots();

  // 2. The profile, when it was read (or /C asked for it) and all went well.
  if (spine.profileLoaded && code == 0) SaveProfile();

  // 3. The screen goes back to the shell.
  if (code == 0) VarSet(kVarRestoreMode, nullptr, 0);
  if (spine.screen) {
    MouseHide();
    ScreenShowPage(0);
    EventSetVideoPage(0);
    MouseSetPage(0);
    ScreenFlush();
    ScreenClose();
    spine.screen = nullptr;
  }

  // 4. Break state, memory and mouse.
  DosSetBreak(spine.savedBreak);
  ArenaRelease();
  MouseInit();

  // 5. The run ends for good.
  if (uint8_t* block = LauncherBlockAddress()) block[kBlockRestartFlag] = 0;

  // 6. The initial directory; the delete utility for temporary TeX files.
  std::string initial = VarGetString(kVarInitialDirectory);
  if (!initial.empty()) DosChangeDir(initial.data());
  const char* patterns = VarGetString(kVarTempTexPatterns);
  if (*patterns) {
    std::string sweep = spine.home + kSweepName;
    std::string pattern = patterns;
    char* argv[] = {sweep.data(), pattern.data(), nullptr};
    std::fflush(nullptr);
    DosExec(sweep.c_str(), argv);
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
bool DefaultPaletteRequested() {
  return spine.args.defaultPalette;
}
bool ProfileLoaded() {
  return spine.profileLoaded;
}
void SetProfileLoaded(bool loaded) {
  spine.profileLoaded = loaded;
}
int PendingFileCount() {
  return static_cast<int>(spine.pending.size());
}
const char* PendingFile(int index) {
  return index >= 0 && index < PendingFileCount() ? spine.pending[index].c_str() : nullptr;
}
