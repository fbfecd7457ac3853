// The command line users give pw: its own options (--help, --version),
// the editor's '/' switches, "+LINE" before a file, and "--", after which
// every argument is a file name. Anything else beginning with '-' is a
// mistake: pw shows its usage on standard error and ends with code 2.
#pragma once

#include <string>
#include <vector>

enum class LaunchAction { RUN, HELP, VERSION, USAGE_ERROR };

struct LaunchRequest {
  LaunchAction action = LaunchAction::RUN;
  std::vector<std::string> editorArgs;  // for pw.ovl, in the user's order
  std::string problem;                  // USAGE_ERROR: what was wrong
};

LaunchRequest ParseLaunchArguments(const std::vector<std::string>& args);
