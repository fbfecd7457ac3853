/*
 * Loads files from a test folder into the buffer and edits them as undoable commands. A test picks
 * currentSlot before Load, because LoadExisting stores the path under that slot, and
 * SaveVirtualFile fails for a slot without one.
 */
#include "tests/support/file_fixture.h"

#include <unistd.h>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/temp_files.h"
#include "storage/undo.h"

void FileFixture::SetUp() {
  BufferFixture::SetUp();
  // Replaces the folder the base has set, so images land beside the documents and dir can read
  // them.
  SetTempDirectory(dir.path().c_str());
  currentSlot = previousSlot = 0;
  BufferFormat = 0;
  BufferStamp = FileStamp{};
  SaveFileRequester = nullptr;
}

void FileFixture::TearDown() {
  SaveFileRequester = nullptr;
  SetTempDirectory("");
  BufferFixture::TearDown();
}

int FileFixture::Load(const std::string& name, const std::string& bytes) {
  dir.Write(name, bytes);
  return LoadExisting(name);
}

int FileFixture::LoadExisting(const std::string& name) {
  std::string path = dir.File(name);
  int handle = DosOpen(path.c_str(), DOS_READ);
  EXPECT_GE(handle, 0) << path;
  // EXPECT_GE only records the failure, so a bad handle has to be stopped here.
  if (handle < 0) return -1;
  int result = LoadFile(handle);
  DosClose(handle);
  SetBufferName(path.c_str());
  VarSetString(kVarSlotPath + currentSlot, path.c_str());
  View = EditView{};
  LoadCurrentLine();
  return result;
}

void FileFixture::Edit(uint32_t line, const std::string& text) {
  // The column is kept with the change, and undoing it puts the cursor back there.
  UndoBeginCommand(View.cursorColumn);
  PutLine(TextOf(text).c_str(), line, text.size());
  UndoEndCommand();
}

bool FileFixture::Exists(const std::string& name) const {
  return access(dir.File(name).c_str(), F_OK) == 0;
}
