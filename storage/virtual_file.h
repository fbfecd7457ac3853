// Virtual files: a byte image of the arena with its undo ring, one per file
// slot, so that a file is reactivated without reloading it and keeps its
// history across switches and restarts. Layout, little-endian:
//   0     4     the arena's size
//   4     2     0xFFFE, which tells this layout from the earlier ones
//               (0xFFFF: 16-bit columns; a far pointer's offset word, below
//               16, in the one of 16-bit line numbers)
//   6     2     the document's format
//   8     4     tableEnd
//   12    4     top: the records' length T
//   16    4     lastLine
//   20    2800  the undo ring, 200 entries of line, offset, column (32 bits
//               each), flags
//   2820  2     the current undo entry
//   2822  T     the records, as the arena holds them
//   ...   4 n   the line table in memory order (line lastLine first)
//   ...   132   with bit 0x0100 of the format word: the text's codes, the
//               control bytes it holds (4), then the character of each
//               byte 0x00-0x1F (4 each, 0 for none)
//   ...   24    with bit 0x0200: the document's size, modification time in
//               nanoseconds and inode (64 bits each) when the text last
//               matched it (read or saved); bit 0x0400 says the text has
//               edits that were not saved
// Images of the earlier layouts are still read: the one of 16-bit columns
// (0xFFFF, 12-byte undo entries of a 16-bit column, 2422 bytes before the
// records) and the one of 16-bit line numbers (an 18-byte header of size,
// base, tableEnd and top as real-mode far pointers and a 16-bit lastLine,
// then 10-byte undo entries). Both kept a line longer than 249 characters
// in pieces, each but the last with bit 0x10 of its state: the pieces are
// joined into their line again, and the undo history, which names pieces,
// is given up then. The image file's DOS time is the document
// file's when it was written; an image without the document's stamp is
// compared by that time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/buffer.h"

struct TextCodes;

constexpr int kVirtualHeaderBytes = 20;
constexpr int kVirtualPrefixBytes = 2822;
// The layout of 16-bit columns.
constexpr int kVirtualPrefixBytesNarrow = 2422;
// The document's stamp at the image's end.
constexpr int kVirtualStampBytes = 24;
// Bits of the format word beside the document's format: the text's codes
// follow the line table, the document's stamp follows them, the text has
// unsaved edits.
constexpr uint16_t kVirtualCodesFollow = 0x0100;
constexpr uint16_t kVirtualStampFollows = 0x0200;
constexpr uint16_t kVirtualUnsavedEdits = 0x0400;
// The layout of 16-bit line numbers.
constexpr int kVirtualHeaderBytes16 = 18;
constexpr int kVirtualPrefixBytes16 = 2020;

enum : uint8_t {
  RESTORE_NONE = 0,  // no usable image: load the file from disk
  RESTORE_DONE = 1,
  RESTORE_RECOVERED = 2,  // done, and its document was gone: the caller writes it back
  RESTORE_GIVE_UP = 0xFF,
};

// Writes the image of the current slot, its unsaved edits marked as such
// (the cursor line must be stored); false when it could not be written
// (the next activation then loads from disk).
bool SaveVirtualFile();
// Whether slot's image holds edits that were not saved.
bool VirtualFileModified(int slot);

// The current slot's image becomes owed: the arena holds its text as just
// loaded or saved, and the image (named now, an empty file until then) is
// written only when something needs it: before the arena changes or is
// filled anew, before an image is restored, or when the hand-over asks.
// A load or a save followed by the exit then writes none. The image keeps
// the document's stamp of this moment. False after the same messages as
// SaveVirtualFile when the document cannot be opened or no name is left.
bool SaveVirtualFileLater();
// Whether an image is owed (for a slot that still names it).
bool VirtualFileOwed();
// Writes the owed image, if any; false when one was owed and could not be
// written.
bool WriteOwedVirtualFile();
// Owes nothing any more (the temporary files were deleted).
void ForgetOwedVirtualFile();
// Restores slot's image after comparing stamps (size, time in nanoseconds,
// inode) with its document: a changed document may be reloaded
// ("Refresh?", which for unsaved edits says that they are discarded; the
// buffer kept keeps the stamp of its text, so that a save asks before it
// overwrites the change), a vanished one recovered from the image
// ("Recover?"; RESTORE_RECOVERED). An image with unsaved edits comes back
// modified. The slot whose image is owed keeps the arena as it is while
// neither the buffer nor the document changed.
uint8_t RestoreVirtualFile(uint16_t slot);

// Unsaved edits kept against a crash: the image of the arena with its undo
// ring, in the temporary file path names; when path names none of the
// editor's own files (or a link or another file took its place), a new
// one is made and its name put in path. No message; false when it could
// not be written.
bool WriteEditsImage(char* path, size_t size);
// Reads such an image into the arena as the modified text of document,
// with its undo history. stamp is the document as the edits' run read it
// (a save asks when the file changed since); null takes the image's own,
// or the file as it is now when the image has none. False, with the buffer empty, when the image is
// not one of the editor's own files or is unusable.
bool ReadEditsImage(const char* path, const char* document, const FileStamp* stamp);

// What an image says beside its text: the document's stamp when the text
// last matched it (known false for an image without one) and whether the
// text has unsaved edits.
struct VirtualImageState {
  bool known = false;
  bool modified = false;
  FileStamp stamp;
};

// Reads an image from the start of the open file into the arena. An image
// that does not fit the arena, is cut short, or whose records and line
// table do not agree is refused (false; the buffer is then empty); an undo
// ring that does not belong to its records is emptied. On success the
// image's file format is stored in *format, the text's codes in *codes and,
// when state is given, the rest in *state.
bool ReadVirtualImage(int handle, uint8_t* format, TextCodes* codes,
                      VirtualImageState* state = nullptr);
