// ExpandTemplate over (template, map text): the input's bytes up to the
// first newline are the template, the rest is the map file. Whatever the
// map holds, the expansion must end, stay inside its buffers and leave a
// command of at most 249 characters. Message boxes are answered with Esc.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/expand_template.h"
#include "config/profile_links.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

std::string directory;
MemoryConsole* console = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/pwfuzz.XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) std::abort();
  directory = made;
  SetMapFilePath((directory + "/pw.map").c_str());
  SetTempDirectory(directory.c_str());
  console = new MemoryConsole(25);
  console->OnExhausted([] {
    console->Key(KEY_ESC);
    return true;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* newline = static_cast<const char*>(std::memchr(bytes, '\n', size));
  size_t templateLength = newline ? static_cast<size_t>(newline - bytes) : size;
  std::string commandTemplate(bytes, templateLength);
  commandTemplate = commandTemplate.c_str();  // up to a NUL, as a C string
  FILE* f = std::fopen((directory + "/pw.map").c_str(), "wb");
  size_t mapLength = newline ? size - templateLength - 1 : 0;
  if (!f || std::fwrite(newline ? newline + 1 : bytes, 1, mapLength, f) != mapLength ||
      std::fclose(f) != 0) {
    std::abort();
  }
  // The palette lives in the store, which every run empties.
  PaletteDefault();
  VarSetLong(kVarTexSwitches, static_cast<uint32_t>(size * 2654435761u));
  VarSetString(kVarPrintOutput, "prn");
  char out[kCommandLineSize];
  if (ExpandTemplate(out, commandTemplate.c_str(), "/doc/my paper.tex") &&
      std::strlen(out) >= kCommandLineSize) {
    std::abort();
  }
  DeleteTempFiles();
  ProfileClearEnvironmentNames();
  clearenv();
  VarClear();
  return 0;
}
