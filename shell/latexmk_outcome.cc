/*
 * Searches the whole log of a failed latexmk run for LaTeX's requests for another run and picks
 * the status text accordingly.
 */
#include "shell/latexmk_outcome.h"

#include "core/dos/dos.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::string text;
  int handle = DosOpen(path.c_str(), 0);
  // An unreadable log counts as empty, so the line falls back to the exit code.
  if (handle < 0) return text;
  char buffer[16384];
  int32_t n;
  while ((n = DosRead(handle, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  DosClose(handle);
  return text;
}

}  // namespace

std::string LatexmkFailure(int code, const std::string& logPath) {
  std::string log = ReadWhole(logPath);
  for (const char* asked : {"Rerun to get", "Label(s) may have changed", "Rerun LaTeX"}) {
    if (log.find(asked) != std::string::npos) return "latexmk gave up, references unsettled";
  }
  return "latexmk ended with code " + std::to_string(code);
}
