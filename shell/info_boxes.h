// The information boxes: one file slot's file and virtual file, the memory
// figures, and the program's name with a running clock.
#pragma once

// "File/Buffer Info" of file slot (the file list's Info button).
void FileInfoBox(int slot);
// "Memory": two pages of figures, computed once an opening.
void MemoryBox();
// The About box.
void AboutBox();

// The Miscellaneous menu's items.
int AboutItem(int id);
int MemoryItem(int id);
