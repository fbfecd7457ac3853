// The state kept beside the arena for the current buffer: its flag word,
// the editor's copy of the cursor line, the file slot it shows and its names.
#pragma once

#include <cstdint>

#include "storage/text_line.h"

// BufferFlags bits, each comment starting with the flag's name.
enum : uint16_t {
  BUF_MODIFIED = 0x0001,        // Modified: the text differs from the file
  BUF_LINE_DIRTY = 0x0002,      // LineDirty: LineBuffer holds unstored changes
  BUF_PSEUDO_FILE = 0x0004,     // PseudoFile: not the file of a slot
  BUF_AUTO_INDENT = 0x0008,     // AutoIndent
  BUF_AUTO_SAVE = 0x0010,       // AutoSave: save without asking
  BUF_OVERWRITE = 0x0020,       // Overwrite
  BUF_READ_ONLY = 0x0040,       // ReadOnly: the file may not be written
  BUF_READ_ONLY_LOCK = 0x0080,  // ReadOnlyLock
  BUF_MARK_ACTIVE = 0x0100,     // MarkActive
  BUF_BACKUP = 0x0200,          // Backup: keep the previous file as .bak
  BUF_SHIFT_SELECT = 0x0400,    // ShiftSelect
  BUF_EXPAND_TABS = 0x1000,     // ExpandTabs: save blanks, not tabs
  BUF_TRACK_FILES = 0x2000,     // TrackFiles
  BUF_TRACK_LINES = 0x4000,     // TrackLines
  BUF_DISPLAY_MEMORY = 0x8000,  // DisplayMemory
};

extern uint16_t BufferFlags;

// The cursor line in expanded form (no tabs, no NULs), its size the
// line's length.
extern TextLine LineBuffer;

// How the document file is written, decided from its bytes when it is
// loaded and carried by its virtual file.
enum : uint8_t {
  FORMAT_UTF8 = 0x01,          // UTF-8 on disk, code page 437 in the buffer
  FORMAT_LF = 0x02,            // changed and new lines end in LF alone, not CR LF
  FORMAT_NO_FINAL_END = 0x04,  // the last line has no line end
  FORMAT_PARTIAL = 0x08,       // only part of the file was loaded: never saved over it
  FORMAT_UTF8_BYTES = 0x10,    // kept byte for byte, but valid UTF-8: typing adds UTF-8
};
extern uint8_t BufferFormat;

// The document file as it was read or last written: a save compares it
// with the file on disk before it writes.
struct FileStamp {
  int64_t size = -1;     // -1: no file known
  int64_t modified = 0;  // modification time in nanoseconds
  uint64_t inode = 0;    // another file put in its place has another one
  bool operator==(const FileStamp&) const = default;
};
extern FileStamp BufferStamp;
// The regular file at path as the system describes it now (links
// followed); size -1 when there is none.
FileStamp StampOfFile(const char* path);

// The slot whose file the buffer shows, and the one shown before it.
extern uint16_t currentSlot;
extern uint16_t previousSlot;

// The buffer's file: the full name as given (null when none) and the name
// the status line shows (at most 27 characters).
constexpr int kDisplayNameMax = 27;
const char* BufferFullName();
const char* BufferDisplayName();
// Both names from path; false (names unchanged) when no copy can be made.
bool SetBufferName(const char* path);
// A display name without a file ("<untitled>"); the full name is released.
void SetBufferPseudoName(const char* displayName);
void ReleaseBufferName();

// Redraws the flag indicators after the flags changed; null until the
// status line installs it.
extern void (*ShowFlagsHook)();
void ShowBufferFlags();
