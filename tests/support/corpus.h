// The logs and documents of real TeX runs in tests/tex/corpus (made by its
// make-logs.sh).
#pragma once

#include <string>

// The corpus folder.
std::string CorpusFolder();
// The bytes of a corpus file ("multi/main.map.log"); "" when it is missing.
std::string CorpusFile(const std::string& name);
