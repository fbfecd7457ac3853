// Making a file slot the current buffer, and falling back to another one
// when it cannot be shown.
#pragma once

// Shows slot from its virtual file, or loads its file from disk (and writes
// a fresh virtual file) when there is no usable image; the cursor goes to
// the slot's kept view. A slot that becomes current makes the former
// current slot the previous one. False when the slot is free, out of range,
// given up by the user (it is kept), or its file could not be loaded (it is
// freed).
bool ActivateSlot(int slot);
// ActivateSlot, and when it fails the fallback; true when slot became the
// current buffer.
bool OpenSlotOrAny(int slot);
// Tries the current slot, then the previous one, then slots 0 to 19, freeing
// each that fails; with none left the buffer is an empty "<untitled>"
// pseudo file and slots 0 are current and previous.
void FallbackActivation();
