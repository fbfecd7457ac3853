// The environment commands: each reads the Environment Key, which chooses
// an entry of the EnvironmentTable, and inserts that environment's lines.
#pragma once

#include "core/console/console.h"

// ctrl+b: "\begin{name}", a new line, and the argument template or one Tab
// step. With a Shift key held, the whole block: \begin and \end around an
// empty body line, which the cursor ends on.
int BeginEnvironment(KeyCode key, int count);
// The block alone: the key of Shift+ctrl+b where the terminal sends it as
// ctrl+b.
int EnvironmentBlock(KeyCode key, int count);
// ctrl+e: "\end{name}" (one Tab step back first with auto-indent) and a new
// line.
int EndEnvironment(KeyCode key, int count);
