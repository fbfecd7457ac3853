// The requester's listing of the current directory: the roots "/" and "~"
// (where drive letters stood), the sub-directories and the files matching
// a pattern, each with the 40-column line the list shows, sorted by the
// sort options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : uint16_t { ENTRY_FILE = 0, ENTRY_DIRECTORY = 1, ENTRY_ROOT = 2 };

// Sort options (kVarSortOptions): the key, reverse order (files
// only) and files before roots and directories.
enum : uint16_t {
  SORT_KEY = 0x07,
  SORT_NAME = 0,
  SORT_EXTENSION = 1,
  SORT_SIZE = 2,
  SORT_DATE = 3,
  SORT_REVERSE = 0x08,
  SORT_FILES_FIRST = 0x10,
};

// A directory holds many more entries here than a DOS one did; beyond this
// many the list is cut.
constexpr int kDirEntriesMax = 10000;
constexpr int kDisplayColumns = 40;

struct DirEntry {
  std::string name;  // exactly as on disk; "/" and "~" for the roots
  char display[kDisplayColumns + 1];
  uint32_t size;  // 0 for roots and directories
  uint16_t kind;
  uint32_t dateKey;  // (DOS date x 65536 + DOS time) >> 5: seconds do not count
};

// The list line in code page 437, blank-filled: a file's name from column 0
// (stem in 8 columns and extension from column 8 when it fits that form; a
// longer name cut with a marker so that the columns after it stay), its
// size ending in column 21 and "dd.mm.yyyy hh:mm" from column 24; a
// directory's name and "<drawer>" from column 14; "[..]" and "<parent>";
// "[/]" or "[~]" and "<root>".
void FormatEntry(DirEntry& entry, uint16_t date, uint16_t time);

// Negative when a comes first.
int CompareEntries(const DirEntry& a, const DirEntry& b, uint16_t options);

struct DirListing {
  std::vector<DirEntry> entries;
  bool truncated = false;  // more than kDirEntriesMax entries were there
  uint16_t error = 0;      // the DOS error when the directory could not be read
};

// Reads the current directory. Names starting with '.' are listed only
// when the pattern starts with '.'; ".." is listed everywhere but in "/".
// A directory that cannot be read gives the roots and ".." with error set.
void ReadDirectory(const char* pattern, uint16_t options, DirListing& listing);
