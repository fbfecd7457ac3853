// INTERIM: the status text as the shell calls it, until the status line
// lands (its header replaces this one).
#pragma once

// Writes the status text (while StatusEnable is set, or when forced).
void ShowStatus(bool force);
