// Writing the buffer back to its file.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  SAVE_IF_MODIFIED = 0,  // before the buffer is left: asks first unless AutoSave is set
  SAVE_AS = 1,           // always asks for the name
  SAVE_ALWAYS = 2,       // writes without asking
  SAVE_PERIODIC = 3,     // asks as SAVE_IF_MODIFIED, but the buffer stays
};

// Saves the buffer; false when it was not saved (refused, cancelled or
// failed; the buffer then stays modified). SAVE_IF_MODIFIED and
// SAVE_PERIODIC write only a changed buffer and ask nothing here: the
// editor's SaveFile (editor/save_command.h) asks first. The text is
// written to a new file beside the target, flushed to the disk and renamed
// over the target only when every byte is there, so a failed save never
// costs the file on disk; the new file takes the old one's permission
// bits. Lines end as the file's did (CR LF unless it had LF alone), and a
// UTF-8 file is written in UTF-8. cursorLine, the view's cursor line, may
// still be in the line buffer, unstored; cursorColumn is its column.
bool SaveBuffer(int mode, uint32_t cursorLine, uint32_t cursorColumn);

// Stores the line buffer as line in a command of its own, which restores
// column when undone; false when the arena is full.
bool StoreLineAsCommand(uint32_t line, uint32_t column);

// With Backup set, moves the file at path to its ".bak" name (the
// extension replaced: paper.tex keeps paper.bak). Returns 0 or the DOS
// error code; a file that does not exist or may not be written gets no
// backup and no error, and a ".bak" file none either.
int MakeBackup(const char* path);

// The "Save File" requester: fills name (size bytes) with the chosen path,
// starting from start; an empty name when the user chose none. Null until
// the file requester installs it; a save that needs a name fails then.
extern void (*SaveFileRequester)(char* name, size_t size, const char* start);

// A new file that a save left beside document when the editor was killed
// during it (document's real name with ".pwsave"): removed when it is the
// user's own regular file, no link, written before this run began.
void RemoveStaleSaveFile(const char* document);
