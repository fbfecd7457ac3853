// The file list ("Set File", F3 or a right double click): the 20 file
// slots with Close, Move, Sort and Info; OK or a choice in the list makes
// the selected slot current.
#pragma once

void FileListDialog();

// The menu item "S&et...".
int FileListCommand(int id);
