/*
 * Turns the current directory into a sorted list of entries whose display lines are already laid
 * out. ReadDirectory puts the roots in first, adds an entry for each accepted find result and
 * sorts the whole with CompareEntries. FormatEntry fills the display line and also the dateKey
 * that sorting by date compares, so it must run before the sort. Comparisons use the name as on
 * disk, not its screen form.
 */
#include "filereq/dir_list.h"

#include <algorithm>
#include <cstring>

#include "core/dos/dos.h"
#include "filereq/name_text.h"

namespace {

// Shown at the end of a name cut to fit its columns.
constexpr char kCutMarker = static_cast<char>(0xAF);
constexpr int kNameColumns = 13;
constexpr int kSizeEnd = 21;  // the column of a size's last digit
constexpr int kKindColumn = 14;
constexpr int kDateColumn = 24;

// Cuts text at the end of the line. The column must not exceed kDisplayColumns, since a negative
// remainder would become a huge unsigned length.
void Put(char* line, int column, const std::string& text) {
  std::memcpy(line + column, text.data(), std::min<size_t>(text.size(), kDisplayColumns - column));
}

// The name in columns 0 to width - 1.
void PutName(char* line, const std::string& shown, int width) {
  size_t dot = shown.rfind('.');
  // A leading dot starts no extension: ".profile" is all stem, like a name without a dot.
  if (dot == 0 || dot == std::string::npos || shown == "..") dot = shown.size();
  size_t extLength = shown.size() - dot;  // with the dot
  if (dot <= 8 && extLength <= static_cast<size_t>(width) - 8) {
    Put(line, 0, shown.substr(0, dot));
    Put(line, 8, shown.substr(dot));
  } else if (shown.size() <= static_cast<size_t>(width)) {
    Put(line, 0, shown);
  } else if (extLength > 1 && extLength <= 5) {
    // With width 13, "longfilename.txt" keeps 8 characters, then the marker and ".txt".
    Put(line, 0, shown.substr(0, width - 1 - extLength) + kCutMarker + shown.substr(dot));
  } else {
    Put(line, 0, shown.substr(0, width - 1) + kCutMarker);
  }
}

int Digits(uint32_t n) {
  int digits = 1;
  while (n >= 10) n /= 10, ++digits;
  return digits;
}

unsigned char Fold(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// Ignoring letter case, then byte by byte, so that names differing only in
// case still have an order.
int CompareNames(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = Fold(a[i]) - Fold(b[i]);
    if (d) return d;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached only when the names are equal but for case: "README" then precedes "readme".
  return a.compare(b);
}

std::string Extension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == 0 || dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

int Sign(int64_t d) {
  return d < 0 ? -1 : d > 0;
}

void AddRoot(DirListing& listing, const char* name) {
  DirEntry entry{name, {}, 0, ENTRY_ROOT, 0};
  FormatEntry(entry, 0, 0);
  listing.entries.push_back(std::move(entry));
}

void AddParent(DirListing& listing) {
  DirEntry entry{"..", {}, 0, ENTRY_DIRECTORY, 0};
  FormatEntry(entry, 0, 0);
  listing.entries.push_back(std::move(entry));
}

}  // namespace

void FormatEntry(DirEntry& entry, uint16_t date, uint16_t time) {
  char* line = entry.display;
  std::memset(line, ' ', kDisplayColumns);
  line[kDisplayColumns] = '\0';
  entry.dateKey = (static_cast<uint32_t>(date) << 16 | time) >> 5;
  if (entry.kind == ENTRY_ROOT) {
    Put(line, 0, "[" + entry.name + "]");
    Put(line, kKindColumn, "<root>");
  } else if (entry.kind == ENTRY_DIRECTORY && entry.name == "..") {
    Put(line, 0, "[..]");
    Put(line, kKindColumn, "<parent>");
  } else if (entry.kind == ENTRY_DIRECTORY) {
    PutName(line, NameToScreen(entry.name), kNameColumns);
    Put(line, kKindColumn, "<drawer>");
  } else {
    int digits = Digits(entry.size);
    // A long size takes columns from the name: 10 digits begin in column 12, so the name gets 11
    // columns and a blank stays between them.
    PutName(line, NameToScreen(entry.name), std::min(kNameColumns, kSizeEnd - digits));
    uint32_t size = entry.size;
    for (int column = kSizeEnd; column > kSizeEnd - digits; --column, size /= 10) {
      line[column] = static_cast<char>('0' + size % 10);
    }
    char stamp[17];
    FormatDosDateTime(static_cast<uint32_t>(date) << 16 | time, stamp);
    Put(line, kDateColumn, stamp);
  }
}

int CompareEntries(const DirEntry& a, const DirEntry& b, uint16_t options) {
  bool aFile = a.kind == ENTRY_FILE, bFile = b.kind == ENTRY_FILE;
  if (aFile && bFile) {
    int result = 0;
    switch (options & SORT_KEY) {
      case SORT_EXTENSION:
        result = CompareNames(Extension(a.name), Extension(b.name));
        break;
      case SORT_SIZE:
        // Widened to 64 bits first, because a difference of two uint32_t values would wrap instead
        // of going negative.
        result = Sign(static_cast<int64_t>(a.size) - b.size);
        break;
      case SORT_DATE:
        result = Sign(static_cast<int64_t>(a.dateKey) - b.dateKey);
        break;
      default:
        break;
    }
    // Equal keys fall back to the name, and SORT_REVERSE turns that order round too.
    if (result == 0) result = CompareNames(a.name, b.name);
    return options & SORT_REVERSE ? -result : result;
  }
  if ((options & SORT_FILES_FIRST) && (aFile || bFile)) return aFile ? -1 : 1;
  // The larger kind comes first: roots (2), directories (1), files (0).
  if (a.kind != b.kind) return b.kind - a.kind;
  bool aParent = a.name == "..", bParent = b.name == "..";
  if (aParent || bParent) return bParent - aParent;
  return CompareNames(a.name, b.name);
}

void ReadDirectory(const char* pattern, uint16_t options, DirListing& listing) {
  listing.entries.clear();
  listing.truncated = false;
  listing.error = 0;
  AddRoot(listing, "/");
  const char* home = DosGetEnv("HOME");
  if (home && *home) AddRoot(listing, "~");

  // The list shows no read-only mark: the write test is left out.
  uint16_t attributes =
      DOS_ATTR_DIRECTORY | DOS_FIND_NO_READONLY | (pattern[0] == '.' ? DOS_ATTR_HIDDEN : 0);
  // Asks for every name and applies the pattern below to files only, so that sub-directories are
  // listed whatever the pattern is.
  bool more = DosFindFirst("*", attributes);
  // DOS_ERR_FILE_NOT_FOUND counts as an empty result, not as an error. After other errors no find
  // result can supply "..", so it is added here, even when the current directory cannot be
  // determined.
  if (!more && LastDosError != DOS_ERR_FILE_NOT_FOUND) {
    listing.error = LastDosError;
    char here[kDosPathMax];
    if (!DosGetCwd(here, sizeof here) || std::strcmp(here, "/") != 0) AddParent(listing);
  }
  for (; more; more = DosFindNext()) {
    const FindData* found = DosGetFindData();
    bool directory = found->attribute & DOS_ATTR_DIRECTORY;
    if (std::strcmp(found->name, ".") == 0) continue;
    if (!directory && !DosWildcardMatch(pattern, found->name)) continue;
    // The limit includes the roots. It is tested after the filters, so truncated is set only when
    // a further acceptable entry was found.
    if (listing.entries.size() >= static_cast<size_t>(kDirEntriesMax)) {
      listing.truncated = true;
      break;
    }
    DirEntry entry{found->name,
                   {},
                   found->size,
                   static_cast<uint16_t>(directory ? ENTRY_DIRECTORY : ENTRY_FILE),
                   0};
    FormatEntry(entry, found->date, found->time);
    listing.entries.push_back(std::move(entry));
  }
  DosFindClose();
  // After a cut, the list holds the entries found first, not those first in sort order.
  std::sort(listing.entries.begin(), listing.entries.end(),
            [options](const DirEntry& a, const DirEntry& b) {
              return CompareEntries(a, b, options) < 0;
            });
}
