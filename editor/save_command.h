// Saving the buffer from the editor: with the view's cursor line.
#pragma once

#include "storage/save_file.h"

// SaveBuffer (mode) with the cursor of the view.
bool SaveFile(int mode);
