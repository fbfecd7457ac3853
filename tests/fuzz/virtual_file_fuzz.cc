// ReadVirtualImage on arbitrary bytes: it must never read or write outside
// the arena, and an image it accepts must be a buffer the line and undo
// operations can work on without two lines ever sharing a record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/dos/dos.h"
#include "editor/undo_commands.h"
#include "editor/view_state.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"

namespace {

std::string path;
MemoryConsole* console;

// Every slot names a live record, no two the same.
void CheckArena() {
  std::map<uint32_t, int> named;
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    uint32_t value = Arena.Table().Get(line);
    if (value == NO_RECORD) continue;
    if (value >= Arena.top || !Arena.Record(value).Live() || named[value]++) std::abort();
  }
  char text[kLineBufferSize];
  for (uint32_t line = 0; line <= Arena.lastLine; ++line)
    GetLine(static_cast<uint16_t>(line), text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/pwfuzz.XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) std::abort();
  path = std::string(made) + "/image.tmp";
  console = new MemoryConsole();
  console->OnExhausted([] {
    console->Key(KEY_RETURN);
    return true;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
  if (ArenaInit(131072) != 65536) std::abort();
  BufferFlags = 0;
  int handle = DosOpen(path.c_str(), DOS_READ);
  uint8_t format = 0;
  TextCodes codes;
  bool read = ReadVirtualImage(handle, &format, &codes);
  DosClose(handle);
  CheckArena();
  if (read) {
    for (int i = 0; i < 3; ++i) {
      Undo();
      CheckArena();
    }
    for (int i = 0; i < 3; ++i) {
      Redo();
      CheckArena();
    }
    UndoBeginCommand(View.cursorColumn);
    PutLine(std::string(200, 'x').c_str(), 0, 200);
    InsertLine(0);
    DeleteLines(0, 2);
    UndoEndCommand();
    CheckArena();
    Undo();
    CheckArena();
  }
  ArenaRelease();
  return 0;
}
