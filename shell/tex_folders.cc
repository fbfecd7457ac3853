/*
 * Keeps the list of TeX folders in one store variable, as names that each end in a NUL; TexFolders
 * takes the list apart, and RecordTexFolder writes it back whole with the current directory added.
 */
#include "shell/tex_folders.h"

#include <algorithm>

#include "core/dos/dos.h"
#include "core/varstore.h"

std::vector<std::string> TexFolders() {
  std::vector<std::string> folders;
  const char* list = static_cast<const char*>(VarGet(kVarTexFolders, kVarZero));
  size_t length = VarLength(kVarTexFolders);
  // A profile is outside input: only whole, absolute names count.
  for (size_t at = 0; at < length;) {
    const char* name = list + at;
    size_t size = std::find(name, list + length, '\0') - name;
    // A last name without its NUL is dropped: in "/a", NUL, "/c" the length is 5, the second name
    // starts at 3, and 3 + 2 reaches the end.
    if (at + size >= length) break;
    if (name[0] == '/') folders.emplace_back(name, size);
    at += size + 1;
  }
  return folders;
}

void RecordTexFolder() {
  char directory[kDosPathMax];
  if (!DosGetCwd(directory, sizeof directory)) return;
  std::vector<std::string> folders = TexFolders();
  if (std::find(folders.begin(), folders.end(), directory) != folders.end()) return;
  if (static_cast<int>(folders.size()) >= kTexFoldersMax) return;
  folders.emplace_back(directory);
  std::string list;
  for (const std::string& folder : folders) list.append(folder).push_back('\0');
  VarSet(kVarTexFolders, list.data(), list.size());
}

void ForgetTexFolders() {
  VarSet(kVarTexFolders, nullptr, 0);
}
