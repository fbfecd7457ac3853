// Saving the buffer from the editor: the question before a modified buffer
// is left, then the save with the view's cursor line.
#pragma once

#include "storage/save_file.h"

// Saves the buffer as SaveBuffer does (storage/save_file.h). SAVE_IF_MODIFIED
// and SAVE_PERIODIC first ask whether a modified buffer is saved, unless
// AutoSave is set. The answer No returns true with the edits kept, unsaved:
// in the slot's virtual file, where the slot finds them when it is shown
// again; a pseudo file, which has none, asks whether they may be discarded
// instead (No to that returns false).
bool SaveFile(int mode);
