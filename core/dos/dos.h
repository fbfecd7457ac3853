// DOS services on POSIX: files, directories, drives, memory, break checking,
// exec and the extended error codes. Paths use '/'. Every call that asks the
// system clears LastDosError first and stores the DOS error code there when it
// fails; the lookups (DosGetFindData, DosGetEnv, drive numbers) leave it alone.
// This layer depends on nothing else of the program (sweep links it alone).
#pragma once

#include <cstddef>
#include <cstdint>

// Error code of the last failing call, 0 when the last call succeeded.
extern uint16_t LastDosError;

// The DOS error codes the program tells apart by name (the others are only
// shown: core/dos/dos_error_table.cc).
enum : uint16_t {
  DOS_ERR_INVALID_FUNCTION = 1,
  DOS_ERR_FILE_NOT_FOUND = 2,
  DOS_ERR_PATH_NOT_FOUND = 3,
  DOS_ERR_ACCESS_DENIED = 5,
  DOS_ERR_NO_MEMORY = 8,
  DOS_ERR_INVALID_ACCESS = 12,
  DOS_ERR_NO_MORE_FILES = 18,
  DOS_ERR_NOT_READY = 21,
  DOS_ERR_WRITE_FAULT = 29,
  DOS_ERR_FILE_EXISTS = 80,
  DOS_ERR_FAILED = 83,  // the critical-error handler failed the call
  DOS_ERR_INVALID_PARAMETER = 87,
};

// Whether code says the place itself is unreachable, not that the file is
// missing: a failed critical error, a missing path, a drive not ready.
inline bool DosPlaceUnreachable(uint16_t code) {
  return code == DOS_ERR_FAILED || code == DOS_ERR_PATH_NOT_FOUND || code == DOS_ERR_NOT_READY;
}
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
  uint8_t reserved[21];  // bit 0 of byte 0: the entry is a symbolic link
  uint8_t attribute;
  uint16_t time;  // DOS packing of the local modification time
  uint16_t date;
  uint32_t size;
  char name[kDosNameMax + 1];
};

// Files. Handles are close-on-exec, so child programs never inherit them.
// Creates or truncates, mode 0666 (0444 with DOS_ATTR_READONLY) less umask.
int DosCreate(const char* name, uint16_t attributes);
// Creates a new file with mode 0600; fails (80) when the name exists in any
// form, a symbolic link included.
int DosCreateNew(const char* name);
// A directory does not open (5); a mode other than 0, 1, 2 gives 12.
int DosOpen(const char* name, int mode);
bool DosExists(const char* name, int mode);
// Opens a file the program made for itself (its temporary files): never
// through a symbolic link, and only a regular file of this user with one
// name and no permission for group or others; anything else gives 5.
int DosOpenOwn(const char* name, int mode);
// The file a write to name reaches: name with every symbolic link of its
// last component followed (a relative target is taken from the link's
// folder); name itself when it is no link. False when a link cannot be
// read, the chain is too long, or the result does not fit.
bool DosResolveLinks(const char* name, char* buffer, size_t size);
int DosClose(int handle);
int32_t DosRead(int handle, void* buffer, uint32_t count);
// Writes everything unless the disk, the quota or the file-size limit runs
// out: then the count comes back short with no error code.
int32_t DosWrite(int handle, const void* buffer, uint32_t count);
// Reads one line: up to a CR (an LF right after it is dropped), an LF alone,
// end of file, or max - 1 characters (max is the buffer's size, at least 2).
// Stores the line without terminator, 0-terminated. The count includes one
// for the terminator; 0 means end of file at the start of a line, -1 an error.
// A line longer than the buffer continues in the next call.
int DosReadLine(int handle, char* buffer, int max);
int32_t DosSeek(int handle, int32_t offset, int origin);
// Flushes the file to the disk (fsync); false on failure.
bool DosCommit(int handle);

// A fault seam for tests, as MemInjectFailure is for the heap: after n more
// successful calls of that kind the next one fails as the disk would
// (DosWrite with an I/O error, DosCommit as a failed fsync), and every one
// after it until the seam is turned off again with n = -1.
enum class DosFault { WRITE, COMMIT };
void DosInjectFault(DosFault call, int n);
// Starts writing the file's data to the disk without waiting for it (so
// that it is there seconds sooner than the system's own write-back would
// put it); false when the system refuses (nothing is lost, it only waits).
bool DosStartCommit(int handle);
// Gives the file behind handle the permission bits of the file name.
bool DosCopyPermissions(const char* name, int handle);
bool DosDelete(const char* name);
// 0 or the error code; an existing newName is replaced.
int DosRename(const char* oldName, const char* newName);
// Attribute word (derived as for FindData), or -1 when the name does not exist.
int DosGetAttributes(const char* name);
// What the system tells of a file.
struct DosFileStatus {
  int64_t size = 0;
  int64_t modified = 0;  // modification time in nanoseconds
  bool regular = false;  // a regular file, not a device, pipe or directory
  uint32_t links = 0;    // hard links
  uint32_t owner = 0, group = 0;
  uint32_t mode = 0;               // permission bits, set-id and sticky bits included
  uint64_t device = 0, inode = 0;  // together they name the file
};
bool DosStatHandle(int handle, DosFileStatus* out);
// Follows symbolic links.
bool DosStatPath(const char* name, DosFileStatus* out);
// A regular file's size and modification time, to tell whether it changed
// since it was last read; anything else (missing, a folder, a device) has
// size -1.
struct DosFileStamp {
  int64_t size = -1;
  int64_t modified = 0;
  bool operator==(const DosFileStamp&) const = default;
};
DosFileStamp DosStampOf(const char* name);
// The time now on the clock file times are kept by, in nanoseconds since
// 1970 (as DosFileStatus::modified).
int64_t DosClockNow();
// Gives the file behind handle the owner, group and permission bits of
// status; false when the system refuses the owner or the group.
bool DosGiveOwnerAndMode(const DosFileStatus& status, int handle);
// Gives the file behind handle every extended attribute of the file from
// (links followed), its access ACL (system.posix_acl_access) among them;
// false when one cannot be read or set (the new file may then lack some).
bool DosCopyExtendedAttributes(const char* from, int handle);
// Whether the user may create and remove names in the directory of name.
bool DosMayWriteDirectoryOf(const char* name);
// Cuts or extends the file behind handle to size bytes.
bool DosTruncate(int handle, int64_t size);
// Packed stamp: time in the low 16 bits, date in the high 16 bits; 0 on failure.
uint32_t DosGetFileTime(int handle);
bool DosSetFileTime(uint16_t time, uint16_t date, int handle);

// Directory search: pattern is "directory/wildcard" or a wildcard in the
// current directory. attributes: DOS_ATTR_DIRECTORY includes directories,
// DOS_ATTR_HIDDEN includes names starting with '.'. Ordinary files are always
// included; anything else (devices, pipes, dangling links) never. Symbolic
// links are reported as what they point to. A search with DOS_ATTR_DIRECTORY
// reports "." and ".." first, as DOS does, except in the root. Attributes:
// directory 0x10, read-only 0x01 for a file the user may not write, hidden
// 0x02 for names starting with '.' (not "." and ".."), archive 0x20 for
// files; size 0 for directories. Errors: 3 for a missing directory, 2 when
// nothing matches, 18 when a search has no more entries.
// With DOS_FIND_NO_READONLY among the attributes the write test is left
// out (one system call less for each entry) and no entry is read-only.
constexpr uint16_t DOS_FIND_NO_READONLY = 0x8000;
bool DosFindFirst(const char* pattern, uint16_t attributes);
bool DosFindNext();
// Ends a search before it ran out (its directory is closed); harmless
// when none is open.
void DosFindClose();
FindData* DosGetFindData();
// True when the entry found is a symbolic link; a walk must not enter it.
bool DosFindIsLink(const FindData* entry = DosGetFindData());
// True when name matches the DOS wildcard pattern (case-sensitive): '*' any
// run of characters, '?' one character; a final ".*" also matches names
// without extension, so "*.*" matches every name and "paper.*" "paper".
bool DosWildcardMatch(const char* pattern, const char* name);

// Walking a tree by directory handles: each folder is opened from its
// parent's handle and never through a symbolic link, so a folder swapped
// for a link while the walk runs is not entered, and the walk never climbs
// back with "..". Handles close with DosClose.
constexpr int DOS_AT_CURRENT_DIRECTORY = -100;
enum class DosEntryKind : uint8_t { OTHER, FILE, DIRECTORY };
// Opens the folder name, taken from the folder behind the handle at (or
// from the current directory, or absolute); 3 when name is a symbolic link
// or no folder. The handle, or -1.
int DosOpenDirectoryAt(int at, const char* name);
// Calls visit with every name in the folder behind handle ("." and ".."
// left out) and its kind as the entry itself is, never following a link
// (a link, a device, a pipe or an entry gone since are OTHER). Stops when
// visit returns false and then returns false; false too when the folder
// cannot be read.
using DosEntryVisitor = bool (*)(void* context, const char* name, DosEntryKind kind);
bool DosListDirectory(int handle, DosEntryVisitor visit, void* context);
// Deletes the name (a link itself, never what it points to) from the folder
// behind the handle at; a folder is not deleted.
bool DosDeleteAt(int at, const char* name);

// Directories and drives. There are no drive letters: one drive, number 0.
// The absolute current directory (no trailing '/' but for "/"); on failure
// the buffer is emptied.
bool DosGetCwd(char* buffer, size_t size);
// Removes trailing '/' from path (in the caller's string) unless it is "/".
// A missing directory gives 3.
bool DosChangeDir(char* path);
bool DosMakeDir(const char* path);  // mode 0777 less umask

// Memory blocks, counted in 16-byte paragraphs; zeroed heap blocks.
void* DosAlloc(uint32_t paragraphs);
void DosFree(void* block);
// Address space for a block that costs memory only where it is written
// (its pages read as zero until then); null with error 8 when the system
// has none. DosUnreserve gives it back.
void* DosReserve(uint64_t bytes);
void DosUnreserve(void* block, uint64_t bytes);
// The written pages of part of a reserved block go back to the system; the
// part reads as zero again.
void DosDiscard(void* start, uint64_t bytes);
// Makes the pages of part of a reserved block ready for writing at once,
// which costs less than taking them one fault at a time; nothing happens
// where the system cannot.
void DosPrepare(void* start, uint64_t bytes);
// Memory the system says is available, capped to 32 bits.
uint32_t DosAvailableMemory();

// Break checking: 0 off, 1 on, -1 leave; returns the previous state (0 at
// first). Only a state: the console reads Ctrl+C as a key.
int DosSetBreak(int state);
// Flushes standard I/O and ends the process at once with code.
[[noreturn]] void DosTerminate(int code);
// Replaces the running program (execve with the current environment; the
// program is a path, PATH is not searched); returns only on failure (-1).
int DosExec(const char* program, char* const argv[]);
// The same, searching the directories of PATH when program has no '/'.
int DosExecSearch(const char* program, char* const argv[]);
const char* DosGetEnv(const char* name);
// Puts name=value into the environment that programs started by exec
// inherit; a null value removes the name. False with 8 when memory runs
// out, 87 for a name that is empty or holds '='.
bool DosSetEnv(const char* name, const char* value);
// This process, its parent, and whether a process of that id still runs
// (someone else's counts).
uint32_t DosProcessId();
// The user the program runs as.
uint32_t DosUserId();
uint32_t DosParentProcessId();
bool DosProcessAlive(uint32_t id);

// Local date and time stamps in DOS packing.
uint16_t DosPackTime(int hour, int minute, int second);
uint16_t DosPackDate(int year, int month, int day);
// A packed stamp (date in the high 16 bits) as "dd.mm.yyyy hh:mm": 16
// characters and a terminator into dest.
void FormatDosDateTime(uint32_t stamp, char* dest);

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

// LastDosError: POSIX keeps no extended error of its own.
uint16_t DosLastError();
// code -1 means DosLastError(); 91 and above become 1.
DosErrorRecord* DosErrorInfo(int code);
// The DOS error code of an errno value; for ENOENT, path (when given) tells
// a missing file (2) from a missing directory of the path (3). ENOEXEC, a
// program file of the wrong format, gives 11.
uint16_t DosErrorFromErrno(int error, const char* path = nullptr);

// The block shared with the launcher: memory that outlives this process.
// The launcher creates it and passes "/pw=<descriptor>"; the editor attaches
// with the text after "/pw" and its ':' or '=' characters: the descriptor in
// decimal digits, nothing else. Null when the notation names no regular file
// (memfd) of at least size bytes open for reading and writing. The block is
// mapped shared and stays mapped; the descriptor stays open and is made
// close-on-exec, so children never see it.
uint8_t* DosAttachSharedBlock(const char* notation, size_t size);

// The running program's own path (from /proc/self/exe); false when the
// system gives none.
bool DosProgramPath(char* buffer, size_t size);
// Whether the shell would find name (without '/') as a program in PATH, or
// name (with '/') is an executable file.
bool DosFindProgram(const char* name);

// The folder in which a program finds its part name: folder itself when
// the part lies there (the build tree), else folder joined with installed
// (a relative path such as "../libexec/penwright/", the installed layout)
// when it lies there, else folder. Ends in '/'; false when it does not fit.
bool DosPartFolder(const char* folder, const char* name, const char* installed, char* buffer,
                   size_t size);

// True when text, beginning with '/', names a path whose first component
// exists in the root directory ("/home/u/a.tex", "/tmp/x"): on POSIX such a
// command-line argument is a file name, not a '/' option.
bool DosIsRootedPath(const char* text);
