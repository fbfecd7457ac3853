// The editor's command line, examined argument by argument.
#pragma once

#include <cstddef>
#include <cstdint>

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
  // "+LINE" before a name: the 0-based line that name opens at, -1 for
  // none. A "+LINE" no name follows is for the file shown at the start.
  int32_t pendingLine[kPendingFilesMax] = {};
  int32_t shownLine = -1;
};

// "+LINE" (the form viewers and git use to start $EDITOR): '+' and decimal
// digits only. line receives the 0-based line, capped far above any file's
// length; "+0" is the first line like "+1".
inline bool ParseLineArgument(const char* text, int32_t* line) {
  if (text[0] != '+' || text[1] == '\0') return false;
  int64_t number = 0;
  for (const char* p = text + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    if (number < INT32_MAX) number = number * 10 + (*p - '0');
  }
  if (number > INT32_MAX) number = INT32_MAX;
  *line = number > 0 ? static_cast<int32_t>(number - 1) : 0;
  return true;
}

// Examines argv[1..argc-1]. homeDir ends in '/' and fills profilePath first.
// "--" ends the options: every later argument is a file name. Messages for
// bad options ('/' or '-' ones) go to standard output; pending names point
// into argv.
void ParseArguments(int argc, char** argv, const char* homeDir, StartupArgs& args);

// The marker counts only when the launcher's block says it is restarting
// the editor: then it leaves the names; otherwise it is a file name like
// any other and the restart flag is cleared.
void SettleRestart(StartupArgs& args, bool launcherRestarting);
