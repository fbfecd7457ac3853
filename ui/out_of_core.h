// The heap's report when an allocation fails: "Not enough core".
#pragma once

// The box the memory helpers show through their failure hook (ToolkitInit
// installs it). It needs no heap of its own, and a failure while it is up
// does not raise it again. Before the screen is taken it shows nothing.
void ShowOutOfCore();
