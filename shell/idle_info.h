// The top right corner of the screen: the time of day, or the free memory
// with "Display Mem&ory". Installed as the event reader's idle hook.
#pragma once

// Rewrites the corner when the second has changed since it was last shown,
// or at once with force.
void ShowIdleInfo(int force);
