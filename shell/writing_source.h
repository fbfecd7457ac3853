// What the writing aids read from the editor: the project's root file, the
// buffer's text in UTF-8 (unsaved edits count), and the names the program
// knows of itself. The buffer holds code page 437; the aids work in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "writing/completion.h"
#include "writing/project_index.h"

// The index kept for the whole run, with the current buffer's text set as
// the text of its file.
ProjectIndex& WritingIndex();
// The root of the project (the master document of the current file), or
// empty for a buffer without a file.
std::string ProjectRoot();
// What completion reads from: the project's root, or for a buffer without
// a file a name of its own in the current folder, under which the index
// holds the buffer's text.
std::string CompletionRoot();
// The current buffer's lines in UTF-8, the cursor line as edited.
std::vector<std::string> BufferLinesUtf8();
// The commands of the LaTeX reference and the environments of the table.
const KnownNames& ProgramNames();

std::string Cp437ToUtf8(std::string_view text);
// False when a character has no code page 437 form (it becomes '?').
bool Utf8ToCp437(std::string_view text, std::string* out);
