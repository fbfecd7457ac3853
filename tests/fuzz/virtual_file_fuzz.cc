// ReadVirtualImage on arbitrary bytes, of every layout (records with one-
// and four-byte lengths, the pieces of the earlier layouts joined): it must
// never read or write outside the arena, and an image it accepts must be a
// buffer the line and undo operations can work on without two lines ever
// sharing a record, lines of any length among them.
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

// The records tile [0, top); every slot names a live record that starts
// there, no two the same.
void CheckArena() {
  std::map<uint32_t, int> starts;
  uint64_t offset = 0;
  while (offset < Arena.top) {
    starts[static_cast<uint32_t>(offset)] = 0;
    offset += Arena.Record(static_cast<uint32_t>(offset)).Extent();
  }
  if (offset != Arena.top) std::abort();
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    uint32_t value = Arena.Table().Get(line);
    if (value == NO_RECORD) continue;
    auto start = starts.find(value);
    if (start == starts.end() || !Arena.Record(value).Live() || start->second++) std::abort();
  }
  TextLine text;
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    GetLine(line, &text);
    if (text.size() < LineLength(line)) std::abort();
  }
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
    PutLine(std::string(3000, 'y').c_str(), 0, 3000);  // a record with the wide length
    DeleteLines(0, 2);
    UndoEndCommand();
    CheckArena();
    Undo();
    CheckArena();
  }
  ArenaRelease();
  return 0;
}
