// sweep pattern ...: deletes TeX's auxiliary files below the current
// directory. The editor passes its whole pattern list ("*.aux *.log") as one
// argument; each argument is split at blanks into patterns.
#include <cstring>
#include <vector>

#include "sweep/sweep.h"

int main(int argc, char** argv) {
  std::vector<char*> patterns;
  for (int i = 1; i < argc; ++i) {
    for (char* word = std::strtok(argv[i], " \t"); word; word = std::strtok(nullptr, " \t")) {
      patterns.push_back(word);
    }
  }
  return Sweep(patterns.data(), static_cast<int>(patterns.size()));
}
