/*
 * Chooses the folder to load a named file from: the given one if the file is there, else the one
 * reached from it by the relative path installed. If neither has the file, the given folder is
 * still returned with true, so only a buffer that is too small gives false. The result ends in
 * '/'.
 */
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "core/dos/dos.h"

namespace {

// folder (ending in '/') with relative appended, each leading "../" of
// relative taking the last component off folder.
std::string JoinFolders(std::string folder, const char* relative) {
  // "/opt/app/bin/" with "../share" is cut after the slash at index 8, giving "/opt/app/" and then
  // "/opt/app/share/".
  while (std::strncmp(relative, "../", 3) == 0 && folder.size() > 1) {
    size_t cut = folder.rfind('/', folder.size() - 2);
    if (cut == std::string::npos) break;
    folder.resize(cut + 1);
    relative += 3;
  }
  folder += relative;
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool DosPartFolder(const char* folder, const char* name, const char* installed, char* buffer,
                   size_t size) {
  std::string chosen = folder;
  if (chosen.empty() || chosen.back() != '/') chosen.push_back('/');
  if (!IsRegularFile(chosen + name)) {
    std::string other = JoinFolders(chosen, installed);
    if (IsRegularFile(other + name)) chosen = other;
  }
  if (chosen.size() >= size) return false;
  std::memcpy(buffer, chosen.c_str(), chosen.size() + 1);
  return true;
}
