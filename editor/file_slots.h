// File slots: up to 20 open files. Only the current one is in the arena;
// each slot lives in the variable store so that it survives restarts: its
// path (5 + s, empty when the slot is free), its virtual file (25 + s) and
// the view of its window (45 + s, 12, 18 or 24 bytes). The current and the previous
// slot are currentSlot and previousSlot of storage/buffer.h.
#pragma once

#include <cstdint>

constexpr int kFileSlots = 20;
// cursorColumn, cursorLine, leftColumn, topLine, markColumn, markLine:
// unsigned 16-bit little-endian words in this order; while a line number
// needs more than 16 bits the high words of cursorLine, topLine and
// markLine follow (18 bytes), and while a column does, those of
// cursorColumn, leftColumn and markColumn after them (24 bytes). Views of
// 12 and 18 bytes read as before.
constexpr int kSlotViewBytes = 12;
constexpr int kSlotViewWideBytes = 18;
constexpr int kSlotViewWideColumnsBytes = 24;

// The slot's path; "" for a free slot or a number out of range.
const char* SlotPath(int slot);
bool SlotInUse(int slot);
// The slot holding exactly path, or -1.
int FindSlot(const char* path);
// The lowest free slot, or -1.
int FirstFreeSlot();
// Empties the slot's three ids and deletes its virtual file, so that a file
// opened into it later never meets the image or the view of this one.
void FreeSlot(int slot);

// The view into the current slot's id; false for a pseudo file, which
// belongs to no slot.
bool SaveViewState();
// The current slot's view into View (all zero when none is kept); requests
// RedrawMarks and RedrawAll. The caller moves there with GotoPosition.
void RestoreViewState();

// Closes slot: the current buffer is saved first (asking) when it is that
// slot's and changed, or when it is a pseudo file; false when that save
// failed or was cancelled. The caller chooses the file shown afterwards.
bool CloseSlot(int slot);

// Save under a new name (SaveFile SAVE_AS). A buffer that had no file
// ("<untitled>") becomes the saved file's slot, the lowest free one, so
// that TeX and the file list take it like any file; a file another slot
// holds already, or a full list, leaves it a pseudo file. False when
// nothing was saved.
bool SaveAsFile();
