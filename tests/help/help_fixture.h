// Help databases for the tests: compiled from source text with the help
// compiler's own code, so the tests read what the compiler writes.
#pragma once

#include <string>

#include "tools/helpc/help_source.h"

// The database of the sources (no program topics required); fails the
// test on a compiler error.
std::string CompileHelp(const std::string& sources, HelpCompiled* compiled = nullptr);
// The compiler's error for sources that must not compile ("" when they do).
std::string HelpCompileError(const std::string& sources);

// Three topics: DEFAULT (the contents), GOTO and B (alias b2).
extern const char kSmallHelp[];
