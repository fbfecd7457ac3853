/*
 * Turns the editor's restart string into separate arguments and tests an argument list for a
 * profile switch.
 */
#include "launcher/restart_args.h"

#include "core/dos/dos.h"

std::vector<std::string> SplitRestartArgs(const std::string& text) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    // The string -x /ia b gives "-x" and "/ia b".
    if (text[i] == '/' && i + 1 < text.size() && (text[i + 1] == 'i' || text[i + 1] == 'I')) {
      args.push_back(text.substr(i));
      break;
    }
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(i, end - i));
    i = end;
  }
  return args;
}

bool NamesProfile(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    // A rooted path may also begin with /i, so it does not count as naming a profile.
    if (arg.size() >= 2 && arg[0] == '/' && (arg[1] == 'i' || arg[1] == 'I') &&
        !DosIsRootedPath(arg.c_str())) {
      return true;
    }
  }
  return false;
}
