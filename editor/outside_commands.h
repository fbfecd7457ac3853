// Commands of other parts that the editor calls: the file slots, the menu
// bar, the TeX error viewer and search. Each is null until the part that
// owns it installs it; until then the editor skips it.
#pragma once

// The file slots: the next and previous file, the view kept for the
// current slot, and the fallback that activates some slot when the
// current one cannot be shown.
extern bool (*NextFileHook)();
extern bool (*PreviousFileHook)();
extern bool (*SaveViewStateHook)();
extern void (*FallbackActivationHook)();
// The menu bar, drawn normally (active true) or inactive.
extern void (*MenuBarDrawHook)(bool active);
// The TeX error viewer opens the log at the problem its message shows.
extern void (*TexErrorLogHook)();
// Search: the Continue item.
extern void (*SearchContinueHook)();
