// The colours of the text rows for TeX and BibTeX files. The state at the
// start of each line is kept and stays valid above the lowest line that
// changed, so a key press colours the rows on screen and no more; the
// first screen of a file far down is worked out in pieces while the
// editor waits for keys, and shows in the text colour until then.
#pragma once

#include <cstdint>

// Lines whose start state is worked out before a screen is drawn, and on
// each idle wait after that: about 20 ms of work (bench/source_colour.md).
constexpr uint32_t kSourceLinesPerStep = 250000;

// Colours the rows topLine.. (rows of them) of the buffer when colouring
// is on and the buffer holds TeX or BibTeX source; false when the rows are
// to be drawn in the text colour. The cursor line is read from LineBuffer.
bool PrepareSourceRows(uint32_t topLine, int rows);
// The attribute of text cell column of prepared row (0-based); the brace
// at the cursor and the brace matching it on screen get TexBraceMatch.
uint8_t SourceAttribute(int row, int64_t column);

// Whether the colours of prepared row may differ from those of the
// prepare before (a row typed into, a row the brace highlight left or
// reached); any row that was not prepared counts as touched.
bool SourceRowTouched(int row);

// Idle work: one more step toward the start state of the rows shown. True
// when the rows shown can be coloured now and the attributes must be
// painted again.
bool SourceColourWhenIdle();
// How many lines from the first have their start state kept.
uint32_t SourceLinesKnown();
// Forgets every kept state (tests, another file).
void ForgetSourceStates();
