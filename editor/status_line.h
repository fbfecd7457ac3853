// The status text on the message line: the buffer's name, cursor, length
// and mark.
#pragma once

// Writes the status text (while StatusEnable is set, or when forced) and
// places the hardware cursor; nothing while DisplayEnable <= 0 unless
// forced.
void ShowStatus(bool force);

// Where the status text's fields end, in columns after the modified mark
// (column 0): the name, the cursor and the length; the mark follows.
struct StatusFields {
  int name, cursor, length;
};
StatusFields StatusFieldEnds();
