// The text a slot's virtual file keeps, read without touching the arena:
// what another open file holds now, its unsaved edits included.
#pragma once

#include <string>
#include <vector>

// The image's lines (code page 437, tabs as stored; in an image of the
// layout of 16-bit columns the pieces of a line longer than 249 characters
// joined). False for a file that is no image of these two layouts or
// whose records and line table do not agree.
bool ReadVirtualFileText(const char* imagePath, std::vector<std::string>* lines);
// Whether the image belongs to the document as it is on disk now: the
// image carries the document's file time of when it was written.
bool VirtualFileMatchesDocument(const char* imagePath, const char* document);
