/*
 * Sorts the command line into switches, a profile path, a block notation and a list of file names,
 * each with the line it opens at. ParseArguments takes each argument through one chain of tests
 * whose order settles what an ambiguous word means. It cannot tell yet whether the restart marker
 * is genuine, so it files the marker as a name and notes its index. SettleRestart has to run
 * afterwards to take that name out or let it stand.
 */
#include "core/args.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/errors.h"

namespace {

const char* SkipSeparators(const char* p) {
  while (*p == ':' || *p == '=') ++p;
  return p;
}

// /I: a name holding '/' is the whole path; a bare name goes into the home
// directory. A name that does not fit keeps the default.
void ProfileOption(const char* argument, const char* homeDir, StartupArgs& args) {
  if (args.profileNamed) {
    PrintError(ERR_PROFILE_TWICE, argument);
    return;
  }
  args.profileNamed = true;
  const char* name = SkipSeparators(argument + 2);
  size_t homeLength = std::strlen(homeDir);
  bool fullPath = std::strchr(name, '/') != nullptr;
  size_t needed = std::strlen(name) + (fullPath ? 0 : homeLength);
  // Using >= leaves room for the terminator: with a size of 260, 259 characters is the longest
  // path that fits.
  if (*name == '\0' || needed >= kProfilePathSize) {
    PrintError(ERR_PROFILE_NAME, name);
    if (homeLength + std::strlen(kDefaultProfileName) < kProfilePathSize) {
      std::strcpy(args.profilePath + homeLength, kDefaultProfileName);
    }
    return;
  }
  if (fullPath) std::strcpy(args.profilePath, name);
  else std::strcpy(args.profilePath + homeLength, name);
}

void PushName(StartupArgs& args, const char* name, int32_t line = -1) {
  // Names past the pending list go to extra, whose count keeps rising after its array is full.
  // With 45 names, pending holds 20, extra holds 20 and extraCount is 25, so readers of extra must
  // cap their index.
  if (args.pendingCount < kPendingFilesMax) {
    args.pendingLine[args.pendingCount] = line;
    args.pending[args.pendingCount++] = name;
    return;
  }
  if (args.extraCount < kPendingFilesMax) args.extra[args.extraCount] = name;
  ++args.extraCount;
}

bool IsSwitch(const char* arg) {
  // Only the exact two-character forms count, so "/p" is a switch even where a directory of that
  // name exists, while "/pw" is left to a later test.
  return arg[1] != '\0' && arg[2] == '\0' && std::strchr("PpFfCc", arg[1]) != nullptr;
}

}  // namespace

void ParseArguments(int argc, char** argv, const char* homeDir, StartupArgs& args) {
  if (std::strlen(homeDir) < kProfilePathSize) std::strcpy(args.profilePath, homeDir);
  bool optionsEnded = false;
  int32_t line = -1;  // from "+LINE", for the next name
  auto name = [&](const char* text) {
    PushName(args, text, line);
    // A line serves one name only: "+12 a.tex b.tex" opens a.tex at index 11 and b.tex at -1.
    line = -1;
  };
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (optionsEnded) {
      name(arg);
    } else if (std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (ParseLineArgument(arg, &line)) {
      continue;  // the line waits for its name
    } else if (std::strcmp(arg, kRestartMarker) == 0 && args.markerAt < 0) {
      args.restart = true;
      // With pending full the marker lands in extra, where SettleRestart does not look, so no
      // index is noted.
      args.markerAt = args.pendingCount < kPendingFilesMax ? args.pendingCount : -1;
      name(arg);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      PrintError(ERR_BAD_OPTION, arg);
    } else if (arg[0] != '/' || (!IsSwitch(arg) && DosIsRootedPath(arg))) {
      // On POSIX an absolute path begins with '/' too: it is a file name
      // when its first component exists.
      name(arg);
    } else if (std::strncmp(arg, "/pw", 3) == 0) {
      args.block = SkipSeparators(arg + 3);
    } else if (std::strcmp(arg, "/P") == 0 || std::strcmp(arg, "/p") == 0) {
      args.defaultPalette = true;
    } else if (std::strcmp(arg, "/F") == 0 || std::strcmp(arg, "/f") == 0) {
      args.keepMode = true;
    } else if (std::strcmp(arg, "/C") == 0 || std::strcmp(arg, "/c") == 0) {
      args.writeProfile = true;
    } else if (arg[1] == 'I' || arg[1] == 'i') {
      ProfileOption(arg, homeDir, args);
    } else {
      PrintError(ERR_BAD_OPTION, arg);
    }
  }
  args.shownLine = line;
}

void SettleRestart(StartupArgs& args, bool launcherRestarting) {
  if (!launcherRestarting) args.restart = false;
  if (args.restart && args.markerAt >= 0) {
    // Names and lines shift down together, because they are paired by index.
    for (int i = args.markerAt; i + 1 < args.pendingCount; ++i) {
      args.pending[i] = args.pending[i + 1];
      args.pendingLine[i] = args.pendingLine[i + 1];
    }
    --args.pendingCount;
  }
  args.markerAt = -1;
}
