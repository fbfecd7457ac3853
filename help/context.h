// The help-context stack: the help topic of every open window, innermost on
// top. The Help key explains the top; an empty stack means DEFAULT.
#pragma once

void PushHelpContext(int topic);
// The topic popped, 0 when the stack is empty.
int PopHelpContext();
// The top topic, -1 when the stack is empty.
int CurrentHelpContext();
void ClearHelpContext();
