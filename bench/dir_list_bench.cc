// Reads a directory of 10,000 files as the file requester does (every
// entry found, stated, formatted and sorted) and prints the times. The
// target is under 30 ms.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "filereq/dir_list.h"

namespace {

constexpr int kRounds = 15;
constexpr int kFiles = 9990;  // with the roots, ".." and 5 folders: the limit

}  // namespace

int main() {
  char pattern[] = "/tmp/pwbench.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string dir = pattern;
  for (int i = 0; i < kFiles; ++i) {
    std::string name = dir + "/chapter-" + std::to_string(i * 7919 % kFiles) + ".tex";
    int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) {
      if (write(fd, "x", static_cast<size_t>(i % 3)) < 0) return 1;
      close(fd);
    }
  }
  for (int i = 0; i < 5; ++i) std::filesystem::create_directory(dir + "/dir" + std::to_string(i));
  if (chdir(dir.c_str()) != 0) return 1;

  const uint16_t sorts[] = {SORT_NAME, SORT_SIZE | SORT_REVERSE};
  const char* names[] = {"name", "size"};
  for (int s = 0; s < 2; ++s) {
    std::vector<double> times;
    size_t count = 0;
    for (int round = 0; round < kRounds; ++round) {
      DirListing listing;
      auto start = std::chrono::steady_clock::now();
      ReadDirectory("*.*", sorts[s], listing);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      count = listing.entries.size();
    }
    std::sort(times.begin(), times.end());
    std::printf("read %zu entries, sorted by %s: best %6.2f ms   median %6.2f ms\n", count,
                names[s], times.front(), times[times.size() / 2]);
  }
  if (chdir("/") != 0) return 1;
  std::filesystem::remove_all(dir);
  return 0;
}
