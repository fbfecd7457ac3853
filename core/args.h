// The editor's command line, examined argument by argument.
#pragma once

#include <cstddef>

constexpr size_t kProfilePathSize = 260;
constexpr int kPendingFilesMax = 20;
// The word the editor leaves for its own restart after a hand-over.
constexpr const char* kRestartMarker = "qbrr73";
constexpr const char* kDefaultProfileName = "pw.ini";

struct StartupArgs {
  bool restart = false;         // the marker: this start continues a hand-over
  bool keepMode = false;        // /F
  bool defaultPalette = false;  // /P
  bool writeProfile = false;    // /C
  bool profileNamed = false;    // /I seen
  const char* block = nullptr;  // the block notation after /pw and its ':' or '='
  char profilePath[kProfilePathSize] = {};  // the home directory, or /I's path
  // File names to open, in command-line order. The marker is one of them
  // until SettleRestart knows whether this is a restart; names past the
  // 20th are counted in extraCount, and the first 20 of them kept.
  const char* pending[kPendingFilesMax] = {};
  int pendingCount = 0;
  const char* extra[kPendingFilesMax] = {};
  int extraCount = 0;
  int markerAt = -1;  // index in pending of the marker word, or -1
};

// Examines argv[1..argc-1]. homeDir ends in '/' and fills profilePath first.
// Messages for bad options go to standard output; pending names point into
// argv.
void ParseArguments(int argc, char** argv, const char* homeDir, StartupArgs& args);

// The marker counts only when the launcher's block says it is restarting
// the editor: then it leaves the names; otherwise it is a file name like
// any other and the restart flag is cleared.
void SettleRestart(StartupArgs& args, bool launcherRestarting);
