// The cursor line in the line buffer: the line buffer's load and store for
// the view's cursor line (storage/lines.h).
#pragma once

void LoadCurrentLine();
bool StoreCurrentLine();
// Whether StoreCurrentLine would succeed; nothing is changed.
bool CanStoreCurrentLine();
