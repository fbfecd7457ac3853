// The outline of the project: its headings, labels and captions in
// document order; the entry of the cursor's section is selected, Enter
// goes to the chosen one.
#pragma once

int OutlineCommand(int id);
