/*
 * Compares the current directory with the file's own and, when they differ, asks whether to change
 * there. A failed change leads to a second question, where Yes goes on in the directory as it is.
 */
#include "shell/project_directory.h"

#include <string>

#include "core/dos/dos.h"
#include "editor/file_slots.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/msgbox.h"

namespace {

bool SameDirectory(const std::string& a, const std::string& b) {
  if (a == b) return true;
  DosFileStatus sa, sb;
  // Device and inode together identify a directory under any name; a path whose status cannot be
  // read counts as different.
  return DosStatPath(a.c_str(), &sa) && DosStatPath(b.c_str(), &sb) && sa.device == sb.device &&
         sa.inode == sb.inode;
}

}  // namespace

int CheckProjectDirectory(bool allowPseudo, const char* file) {
  if ((BufferFlags & BUF_PSEUDO_FILE) && !allowPseudo) {
    MessageBoxF(MSG_OK, HELP_PSEUDOFILES, "Warning", "Pseudo files may not be handled");
    return 0;
  }
  std::string project = file ? file : SlotPath(currentSlot);
  size_t slash = project.rfind('/');
  // A bare file name gives no directory to compare, so the run goes on.
  if (slash == std::string::npos) return 1;
  // Keeps the final slash, "/a/b.tex" giving "/a/", to match the form built below.
  project.resize(slash + 1);
  char here[kDosPathMax];
  if (DosGetCwd(here, sizeof here)) {
    std::string current = here;
    if (current.back() != '/') current += '/';
    if (SameDirectory(current, project)) return 1;
  }
  uint16_t answer =
      MessageBoxF(MSG_YES | MSG_NO | MSG_CANCEL, HELP_PROJDIR, "Warning",
                  "Current directory is not the project directory\nChange to project directory?");
  if (answer == MSG_CANCEL) return -1;
  if (answer == MSG_NO) return 1;
  std::string target = project;
  if (DosChangeDir(target.data())) return 1;
  answer = MessageBoxF(MSG_YES | MSG_CANCEL, HELP_PROJDIR2, "Warning",
                       "Could not set the current directory to\n'%s'\nContinue?", project.c_str());
  return answer == MSG_YES ? 1 : -1;
}
