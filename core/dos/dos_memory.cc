/*
 * Hands out memory and estimates how much is left. DosAlloc and DosFree work on the zeroed heap in
 * paragraphs of 16 bytes; DosReserve and DosUnreserve map whole address ranges, whose pages
 * DosDiscard gives back and DosPrepare brings in early. The two kinds must not be mixed when
 * freeing. While DosCallLock is above zero, allocating, reserving and asking for the free amount
 * fail with DOS_ERR_NO_MEMORY, and DosFree leaves the block allocated.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

// Zero paragraphs still give a block of 16 bytes, so null always means failure.
void* DosAlloc(uint32_t paragraphs) {
  LastDosError = 0;
  if (DosCallLock > 0) {
    DosFailWith(DOS_ERR_NO_MEMORY);
    return nullptr;
  }
  // Zeroed, so that no stale heap contents ever reach a file written from it.
  void* block = std::calloc(paragraphs ? paragraphs : 1, 16);
  if (!block) DosFailWith(DOS_ERR_NO_MEMORY);
  return block;
}

void DosFree(void* block) {
  LastDosError = 0;
  if (DosCallLock > 0) return;
  std::free(block);
}

void* DosReserve(uint64_t bytes) {
  LastDosError = 0;
  if (DosCallLock > 0 || bytes == 0) {
    DosFailWith(DOS_ERR_NO_MEMORY);
    return nullptr;
  }
  // Pages take up memory only once they are touched, so a range may be far larger than what is
  // used of it.
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) {
    DosFailWith(DOS_ERR_NO_MEMORY);
    return nullptr;
  }
  return block;
}

void DosUnreserve(void* block, uint64_t bytes) {
  LastDosError = 0;
  if (block) munmap(block, bytes);
}

void DosDiscard(void* start, uint64_t bytes) {
  long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return;
  // Rounds inward, because discarded pages lose their contents and neighbours sharing a page must
  // keep theirs. With 4096-byte pages, start 5000 and 10000 bytes, only 8192 to 12287 is dropped.
  uintptr_t from = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(uintptr_t(page) - 1);
  uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(uintptr_t(page) - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void DosPrepare(void* start, uint64_t bytes) {
#ifdef MADV_POPULATE_WRITE
  long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return;
  // Rounds outward at the start, as madvise needs a page address and filling in a page early keeps
  // its contents: 5000 becomes 4096. A failure is ignored, since pages still arrive on first use.
  uintptr_t from = reinterpret_cast<uintptr_t>(start) & ~(uintptr_t(page) - 1);
  uintptr_t to = reinterpret_cast<uintptr_t>(start) + bytes;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

namespace {

// MemAvailable of /proc/meminfo in bytes, or 0 when it cannot be read.
uint64_t MemAvailable() {
  FILE* meminfo = std::fopen("/proc/meminfo", "re");
  if (!meminfo) return 0;
  char line[128];
  unsigned long long kilobytes = 0;
  while (std::fgets(line, sizeof line, meminfo)) {
    if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) break;
  }
  std::fclose(meminfo);
  return static_cast<uint64_t>(kilobytes) * 1024;
}

// What a memory limit of the process's control group (version 2) still
// leaves, or 0 when there is no such limit.
uint64_t CgroupLeft() {
  FILE* cgroup = std::fopen("/proc/self/cgroup", "re");
  if (!cgroup) return 0;
  char line[512];
  char group[512] = "";
  while (std::fgets(line, sizeof line, cgroup)) {
    // The version 2 entry starts with "0::"; "0::/user.slice" gives the group "/user.slice".
    if (std::strncmp(line, "0::", 3) == 0) {
      std::snprintf(group, sizeof group, "%s", line + 3);
      group[std::strcspn(group, "\n")] = '\0';
    }
  }
  std::fclose(cgroup);
  if (!*group) return 0;
  auto read = [&](const char* name, unsigned long long& value) {
    char path[700];
    std::snprintf(path, sizeof path, "/sys/fs/cgroup%s/%s", group, name);
    FILE* f = std::fopen(path, "re");
    if (!f) return false;
    bool ok = std::fscanf(f, "%llu", &value) == 1;
    std::fclose(f);
    return ok;
  };
  unsigned long long most = 0, used = 0;
  if (!read("memory.max", most) || !read("memory.current", used)) return 0;  // "max": none
  // A used-up limit gives 1, because 0 stands for no limit.
  return most > used ? most - used : 1;
}

}  // namespace

uint32_t DosAvailableMemory() {
  LastDosError = 0;
  if (DosCallLock > 0) {
    DosFailWith(DOS_ERR_NO_MEMORY);
    return 0;
  }
  uint64_t bytes = MemAvailable();
  uint64_t limit = CgroupLeft();
  // The smaller figure wins; a bytes value of 0 means unknown and so yields to any limit.
  if (limit && (bytes == 0 || limit < bytes)) bytes = limit;
  if (bytes == 0) {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) bytes = static_cast<uint64_t>(pages) * pageSize;
  }
  // Capped to fit the result: 8 GiB available reports 0xFFFFFFFF.
  return bytes > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(bytes);
}
