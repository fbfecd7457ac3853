/*
 * Keeps one output description for the whole program.
 */
#include "core/console/terminal_output.h"

namespace {

TerminalOutput output;

}  // namespace

void SetTerminalOutput(const TerminalOutput& value) { output = value; }

// Later sets show through this reference.
const TerminalOutput& CurrentTerminalOutput() { return output; }
