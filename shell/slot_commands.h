// The File menu's commands on the file slots: saving under a name and
// switching to the last, previous and next file.
#pragma once

// "&Save...": the save under a new name, then the view is kept for the slot.
int SaveAsCommand(int id);

// Keeps the view of the current slot for its next activation; false for a
// buffer that is no slot's file.
bool StoreViewState();
