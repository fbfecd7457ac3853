// Completion at the cursor: a list of the labels, citation keys,
// environments, commands or files that start with what is typed; typing
// narrows it, Enter inserts, Esc closes. After \end{ the open environment
// is inserted at once.
#pragma once

int CompleteCommand(int id);
