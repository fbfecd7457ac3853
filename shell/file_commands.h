// The File menu's commands that bring in another file: Add (into a free
// slot), Visit (a file that takes no slot) and Merge (into the text). Each
// leaves the buffer through the same gate: saved if modified (asking),
// its view kept.
#pragma once

// Opens name, or the file the "Add File" requester gives when name is
// null, into the first free slot and makes it current; a file a slot
// already holds only makes that slot current. "There are no more free
// slots..." when all 20 are taken. Always false (callers ignore it).
bool AddFile(const char* name);
// Loads a file chosen in the "Visit File" requester as a pseudo file.
void VisitFile();
// Inserts a file chosen in the "Merge File" requester at the cursor.
void MergeFile();

// The menu items: "&Add...", "&Visit...", "&Merge...".
int AddFileCommand(int id);
int VisitFileCommand(int id);
int MergeFileCommand(int id);
