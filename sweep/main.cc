// sweep patterns [folder ...]: deletes TeX's auxiliary files in each folder
// and below it (in the current directory when no folder is named). The
// editor passes its whole pattern list ("*.aux *.log") as the first
// argument, split here at blanks, and then the folders where TeX ran.
#include <cstring>
#include <vector>

#include "sweep/sweep.h"

int main(int argc, char** argv) {
  std::vector<char*> patterns;
  if (argc > 1) {
    for (char* word = std::strtok(argv[1], " \t"); word; word = std::strtok(nullptr, " \t")) {
      patterns.push_back(word);
    }
  }
  int count = static_cast<int>(patterns.size());
  if (argc <= 2) return Sweep(patterns.data(), count, ".");
  for (int i = 2; i < argc; ++i) {
    int result = Sweep(patterns.data(), count, argv[i]);
    if (result != 0) return result;
  }
  return 0;
}
