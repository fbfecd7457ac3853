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
// failed; the buffer then stays modified). The answer No to the question
// of SAVE_IF_MODIFIED returns true with the edits kept, unsaved: in the
// slot's virtual file, where the slot finds them when it is shown again;
// a pseudo file, which has none, asks whether they may be discarded
// instead (No to that returns false). The text is written to a new
// file beside the target, flushed to the disk and renamed over the target
// only when every byte is there, so a failed save never costs the file on
// disk; the new file takes the old one's permission bits. Lines end as
// the file's did (CR LF unless it had LF alone), and a UTF-8 file is
// written in UTF-8. The cursor line, which may still be in the line
// buffer, and its column are the view's (editor/save_command.h saves
// with them).
bool SaveBuffer(int mode, uint32_t cursorLine, uint16_t cursorColumn);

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
