// Frames of single or double lines. Single-line frames take their corners
// from a corner set, so that adjacent frames can join.
#pragma once

#include <cstdint>

constexpr int kCornerSets = 16;
// Top-left, top-right, bottom-left, bottom-right, indexed by corners >> 12.
extern const uint8_t CornerSets[kCornerSets][4];

// A frame of width x height cells with its top-left corner at (x+dx, y+dy).
// Bit 0 of dbl gives double lines (and ignores corners). The interior is
// not touched.
void DrawFrame(int x, int y, int width, int height, int dbl, uint16_t corners, int colour, int dx,
               int dy);
