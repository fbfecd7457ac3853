// The byte forms the renderer sends: cursor moves and colours. Each comes as
// an append (straight into the frame's bytes) and as a length, for the
// renderer's comparisons of ways to send the same thing.
#pragma once

#include <string>

// Save and restore of the cursor (DECSC, DECRC): its position and colours.
inline constexpr char kSaveCursor[] = "\0337";
inline constexpr char kRestoreCursor[] = "\0338";

// CSI n final, n left out when it is 1 (the default of every sequence used).
void AppendCsi(std::string& out, int n, char final);
int CsiLength(int n);

// The move from (fromColumn, fromRow) to (column, row) in the fewest bytes;
// a fromRow of -1 is an unknown position, a fromColumn of -1 with a known row
// an unknown column. The relative forms include index, reverse index and
// next line, which scroll at a margin: the scroll region must be the whole
// terminal, or the move must not leave the region's rows.
void AppendCursorMove(std::string& out, int fromColumn, int fromRow, int column, int row);
int CursorMoveLength(int fromColumn, int fromRow, int column, int row);
std::string CursorMove(int fromColumn, int fromRow, int column, int row);

// The SGR sequence that changes the colours from attribute from (-1 unknown)
// to attribute to: explicit 16 colours, bright as 90-97 and 100-107.
void AppendColourChange(std::string& out, int from, int to);
std::string ColourChange(int from, int to);
// The same after a reset of every attribute: for a terminal in an unknown state.
std::string ColourReset(int to);
