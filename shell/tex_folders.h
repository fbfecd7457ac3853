// The folders TeX ran in during this run of the editor: the final exit
// sweeps TeX's auxiliary files only there and below. The list outlives the
// hand-overs to the programs in the profile (kVarTexFolders) and starts
// empty with every first start.
#pragma once

#include <string>
#include <vector>

// At most this many folders are kept; a run in one more is not swept.
constexpr int kTexFoldersMax = 32;

// Adds the current directory, unless it is listed already or cannot be
// named.
void RecordTexFolder();
std::vector<std::string> TexFolders();
void ForgetTexFolders();
