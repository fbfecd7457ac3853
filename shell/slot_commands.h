// The File menu's commands on the file slots: saving under a name and
// switching to the last, previous and next file.
#pragma once

// "&Save...": the save under a new name, then the view is kept for the slot.
int SaveAsCommand(int id);
// "&Last": the alternate slot.
int LastFileCommand(int id);
// "&Previous" and "&Next": the view is kept, then the slot below or above.
int PreviousFileCommand(int id);
int NextFileCommand(int id);
