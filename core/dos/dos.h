// DOS services on POSIX: files, directories, drives, memory, break checking,
// exec and the extended error codes. Paths use '/'. Every call clears
// LastDosError first and stores the DOS error code there when it fails.
// This layer depends on nothing else of the program (sweep links it alone).
#pragma once

#include <cstddef>
#include <cstdint>

// Error code of the last failing call, 0 when the last call succeeded.
extern uint16_t LastDosError;
// Raised while a device-error prompt runs; memory and clock services then
// fail without calling the system. Never raised on POSIX, kept for callers.
extern int16_t DosCallLock;

// DOS file attributes.
enum : uint16_t {
  DOS_ATTR_READONLY = 0x01,
  DOS_ATTR_HIDDEN = 0x02,
  DOS_ATTR_SYSTEM = 0x04,
  DOS_ATTR_VOLUME = 0x08,
  DOS_ATTR_DIRECTORY = 0x10,
  DOS_ATTR_ARCHIVE = 0x20,
};

// Open modes.
enum { DOS_READ = 0, DOS_WRITE = 1, DOS_READWRITE = 2 };
// Seek origins.
enum { DOS_SEEK_SET = 0, DOS_SEEK_CUR = 1, DOS_SEEK_END = 2 };

constexpr int kDosNameMax = 255;
constexpr int kDosPathMax = 4096;

// The directory-search record. DOS keeps the search state in the reserved
// bytes; here the state lives in the dos layer and the name is the full name.
struct FindData {
  uint8_t reserved[21];
  uint8_t attribute;
  uint16_t time;  // DOS packing of the local modification time
  uint16_t date;
  uint32_t size;
  char name[kDosNameMax + 1];
};

// Files. Handles are close-on-exec, so child programs never inherit them.
int DosCreate(const char* name, uint16_t attributes);  // create or truncate
// Creates a new file with mode 0600; fails (80) when the name exists in any
// form, a symbolic link included.
int DosCreateNew(const char* name);
int DosOpen(const char* name, int mode);
bool DosExists(const char* name, int mode);
int DosClose(int handle);
int32_t DosRead(int handle, void* buffer, uint32_t count);
// A write that runs out of space comes back short with no error code.
int32_t DosWrite(int handle, const void* buffer, uint32_t count);
// Reads up to a CR (its LF is dropped), end of file or max bytes; stores the
// line without terminator, 0-terminated. The count includes one for the CR;
// 0 means end of file at the start of a line.
int DosReadLine(int handle, char* buffer, int max);
int32_t DosSeek(int handle, int32_t offset, int origin);
// Flushes the file to the disk (fsync); false on failure.
bool DosCommit(int handle);
// Gives the file behind handle the permission bits of the file name.
bool DosCopyPermissions(const char* name, int handle);
bool DosDelete(const char* name);
int DosRename(const char* oldName, const char* newName);  // 0 or the error code
// Attribute word, or -1 when the name does not exist.
int DosGetAttributes(const char* name);
// Packed stamp: time in the low 16 bits, date in the high 16 bits; 0 on failure.
uint32_t DosGetFileTime(int handle);
bool DosSetFileTime(uint16_t time, uint16_t date, int handle);

// Directory search with DOS wildcards ('*', '?'; "*.*" matches every name).
// attributes: DOS_ATTR_DIRECTORY includes directories, DOS_ATTR_HIDDEN
// includes names starting with '.'. Ordinary files are always included.
bool DosFindFirst(const char* pattern, uint16_t attributes);
bool DosFindNext();
FindData* DosGetFindData();
// True when name matches the DOS wildcard pattern (case-sensitive).
bool DosWildcardMatch(const char* pattern, const char* name);

// Directories and drives. There are no drive letters: one drive, number 0.
bool DosGetCwd(char* buffer, size_t size);
// Removes a trailing '/' from path (in the caller's string) unless it is "/".
bool DosChangeDir(char* path);
bool DosMakeDir(const char* path);
bool DosSetDrive(int drive);
int DosGetDrive();
int DosDriveCount();

// Memory blocks, counted in 16-byte paragraphs.
void* DosAlloc(uint32_t paragraphs);
void DosFree(void* block);
// Memory the system says is available, capped to 32 bits.
uint32_t DosAvailableMemory();

// Break checking: 0 off, 1 on, -1 leave; returns the previous state.
int DosSetBreak(int state);
[[noreturn]] void DosTerminate(int code);
// Replaces the running program (execve); returns only on failure (-1).
int DosExec(const char* program, char* const argv[]);
const char* DosGetEnv(const char* name);

// Local date and time stamps in DOS packing.
uint16_t DosPackTime(int hour, int minute, int second);
uint16_t DosPackDate(int year, int month, int day);

// Errors.
struct DosErrorRecord {
  uint16_t code;
  const char* text;
  uint16_t buttons;  // message-box style bits: OK, or Retry + Cancel
};
constexpr int kDosErrorTableSize = 91;
// Message-box style bits used by the table (the same values as MSG_OK and
// family of the message boxes).
enum : uint16_t { DOS_BUTTONS_OK = 0x01, DOS_BUTTONS_RETRY = 0x08 | 0x10 };

uint16_t DosLastError();
// code -1 means DosLastError(); 91 and above become 1.
DosErrorRecord* DosErrorInfo(int code);
// The DOS error code of an errno value; for ENOENT, path (when given) tells
// a missing file (2) from a missing directory of the path (3).
uint16_t DosErrorFromErrno(int error, const char* path = nullptr);

// The block shared with the launcher: memory that outlives this process.
// The launcher creates it and passes "/pw=<descriptor>"; the editor attaches
// with the text after "/pw" and its ':' or '=' characters. Null when the
// notation names no usable block of at least size bytes. The descriptor is
// made close-on-exec, so children never see it.
uint8_t* DosAttachSharedBlock(const char* notation, size_t size);

// The running program's own path (from /proc/self/exe); false when the
// system gives none.
bool DosProgramPath(char* buffer, size_t size);
