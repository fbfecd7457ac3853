// The scroll bar of a list: the knob's size and position in the track of
// rows cells, for count entries.
#pragma once

int KnobSize(int rows, int count);
// The knob's row offset in the track when the first visible entry is top.
int KnobPos(int top, int rows, int count);
// The first visible entry for a knob at position.
int TopFromKnob(int position, int rows, int count);
