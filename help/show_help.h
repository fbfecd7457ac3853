// Showing the help of a topic. The help viewer installs itself here; until
// it does, ShowHelp shows nothing and its callers simply go on.
#pragma once

// topic: a help topic number, or -1 for the current help context.
using ShowHelpHandler = void (*)(int topic);

// Returns the previous handler.
ShowHelpHandler ShowHelpInstall(ShowHelpHandler handler);
void ShowHelp(int topic);
