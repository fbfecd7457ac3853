/*
 * Defines the hooks, null at start; callers such as EscCommand test them before calling.
 */
#include "editor/outside_commands.h"

bool (*NextFileHook)() = nullptr;
bool (*PreviousFileHook)() = nullptr;
bool (*SaveViewStateHook)() = nullptr;
void (*FallbackActivationHook)() = nullptr;
void (*MenuBarDrawHook)(bool active) = nullptr;
void (*TexErrorLogHook)() = nullptr;
void (*SearchContinueHook)() = nullptr;
