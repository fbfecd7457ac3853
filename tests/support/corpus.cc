/*
 * Reads corpus files whole and in binary from under PW_SOURCE_DIR; to the caller, a missing file
 * looks like an empty one.
 */
#include "tests/support/corpus.h"

#include <cstdio>

std::string CorpusFolder() {
  return std::string(PW_SOURCE_DIR) + "/tests/tex/corpus";
}

std::string CorpusFile(const std::string& name) {
  std::string bytes;
  if (FILE* f = std::fopen((CorpusFolder() + "/" + name).c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}
