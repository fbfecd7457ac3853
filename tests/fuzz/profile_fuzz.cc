// ReadProfile on arbitrary bytes: it must never read outside the file's
// image, and whatever it accepted must be written and read back unchanged.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/profile.h"
#include "core/varstore.h"

namespace {

std::string directory;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

struct Snapshot {
  std::string slots[kVarSlots];
  bool present[kVarSlots];
  void Take() {
    for (int id = 0; id < kVarSlots; ++id) {
      const void* p = VarGet(id, nullptr);
      present[id] = p != nullptr;
      slots[id] = p ? std::string(static_cast<const char*>(p), VarLength(id)) : "";
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The profile messages go to standard output; the fuzzer reports on stderr.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  char pattern[] = "/tmp/pwfuzz.XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) std::abort();
  directory = made;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string in = directory + "/in.ini", out = directory + "/out.ini";
  if (!WriteFile(in, data, size)) std::abort();
  VarClear();
  ReadProfile(in.c_str());
  Snapshot read;
  read.Take();
  if (!WriteProfile(out.c_str())) std::abort();
  VarClear();
  if (!ReadProfile(out.c_str())) std::abort();
  Snapshot again;
  again.Take();
  for (int id = 0; id < kVarSlots; ++id) {
    if (read.present[id] != again.present[id] || read.slots[id] != again.slots[id]) std::abort();
  }
  VarClear();
  return 0;
}
