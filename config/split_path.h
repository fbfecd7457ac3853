// Cutting a path into its directory, name and extension.
#pragma once

#include <string>

// dir keeps everything up to and including the last '/'; the name follows
// it; the extension is what follows the name's last '.' (the dot belongs to
// neither). A leading dot is part of the name, so ".latexmkrc" and ".."
// have no extension. Any output may be null.
//   "/tex/paper.tex" -> "/tex/", "paper", "tex"
void SplitPath(const char* path, std::string* dir, std::string* name, std::string* ext);
