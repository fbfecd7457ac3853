/*
 * Turns error codes into texts and shows them through the installed reporter or, without one or
 * when it returns false, on standard output. A text is formatted in two steps: ErrorText builds a
 * format, then PrintError fills in the argument.
 */
#include "core/errors.h"

#include <cstdio>
#include <string>

namespace {

// The order is bound to the low twelve bits of the codes: 0x3007 picks entry 7, "Profile not
// found".
const char* const kErrorTexts[] = {
    "Edit buffer not allocatable",
    "Video mode not supported",
    "Out of memory",
    "Not enough core",
    "Read error",
    "Illegal name for initialization file: '%s', using default",
    "Already has initialization file.",
    "Profile not found: '%s'",
    "Profile corrupt: '%s': bad or missing file introducer",
    "Unable to load profile: '%s'",
    "Ignoring illegal option or parameter: '%s'",
    "Too many arguments: '%s'",
    "Communication corrupt: pw <-> pw.ovl",
    "No terminal: Penwright runs in a terminal of at least 80 x 24",
    "Penwright needs a full-screen terminal (TERM names none)",
};
constexpr unsigned kErrorTextCount = sizeof kErrorTexts / sizeof kErrorTexts[0];

// An index without a text gives an empty one.
const char* TableText(unsigned index) {
  return index < kErrorTextCount ? kErrorTexts[index] : "";
}

}  // namespace

const char* ErrorText(uint16_t code) {
  static char text[100];
  if (code < 0x1000) {
    std::snprintf(text, sizeof text, "%s", TableText(code));
  } else {
    // The table text goes in as an argument, so its own %s survives for PrintError to fill.
    std::snprintf(text, sizeof text, "Penwright Error %#x: %s\n", code, TableText(code & 0xFFF));
  }
  return text;
}

namespace {

ErrorReporter reporter = nullptr;

}  // namespace

void SetErrorReporter(ErrorReporter report) {
  reporter = report;
}

void PrintError(uint16_t code, const char* argument) {
  // The argument may itself be an ErrorText result, which the next call
  // overwrites.
  std::string copy = argument ? argument : "";
  char text[360];
  // A text without %s ignores the argument; a result over 359 characters is cut.
  std::snprintf(text, sizeof text, ErrorText(code), copy.c_str());
  if (reporter && reporter(text)) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}
