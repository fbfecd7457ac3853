// What storage asks the user and tells them: it shows nothing itself. The
// command layer installs the hooks at start-up; while one is unset every
// question is answered Cancel, as by a user who declines, and nothing is
// shown.
#pragma once

#include <cstdint>

enum class Answer : uint8_t { YES, NO, CANCEL };

// The questions, each about path (none for TOO_LARGE and LINE_TOO_LONG).
enum class Question : uint8_t {
  OVERWRITE,         // a file of the chosen name exists: overwrite it?
  CHANGED_ON_DISK,   // another program wrote the file: overwrite? (No: another name)
  SAVE_READ_ONLY,    // the file is read-only: save anyway? No the default
  TOO_LARGE,         // the file does not fit: load the next block? (No: keep what was read)
  LINE_TOO_LONG,     // a line is longer than any line may be: the same question
  REFRESH,           // the document changed on disk: read it again? (Esc gives up)
  REFRESH_MODIFIED,  // the same, discarding the unsaved edits? No the default
  RECOVER,           // the document was deleted: recover its text from the image?
};

// What went wrong, for the box the command layer shows.
enum class Fault : uint8_t {
  DOS_ERROR,        // dosCode (a DOS_ERR_* value) on path
  OUT_OF_MEMORY,    // a line could not be stored: the arena is full
  NO_SAVE_MEMORY,   // no memory for the output buffer of a save
  DISK_FULL,        // a short write to path
  OLD_TEXT_KEPT,    // writing path in place failed: its old text is kept in other
  PARTIAL_FILE,     // path was loaded only in part and may not replace the file
  NO_VIRTUAL_FILE,  // the virtual file path could not be created
  NO_DOCUMENT,      // the current slot names no document
  LINE_TOO_LONG,    // line would grow beyond the longest a line may be
};

struct StorageError {
  Fault fault;
  uint16_t dosCode = 0;
  const char* path = nullptr;
  const char* other = nullptr;
  uint32_t line = 0;  // LINE_TOO_LONG: the line, from 0
};

struct StorageHooks {
  Answer (*ask)(Question question, const char* path) = nullptr;
  // Shows the error; true when the user chose to try again (the DOS error
  // box of a write offers Retry).
  bool (*report)(const StorageError& error) = nullptr;
  // A save of path begins: "Saving path...".
  void (*saving)(const char* path) = nullptr;
  // Lines loaded or saved so far, every few lines.
  void (*progress)(uint32_t lines) = nullptr;
  // The buffer's name or flags changed: the status line shows them anew.
  void (*statusChanged)() = nullptr;
  // Lines are about to be inserted (delta 1 at line) or removed (delta
  // -count from line on): the view's mark moves with them.
  void (*linesMoving)(uint32_t line, int32_t delta) = nullptr;
};

extern StorageHooks StorageHook;

// The hooks, answering Cancel and reporting nothing while unset.
Answer StorageAsk(Question question, const char* path);
bool StorageReport(const StorageError& error);
