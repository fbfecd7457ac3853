// The shell's menu hook: the highlighted item's status text and help
// topic, the items disabled as a pull-down opens, the status line when it
// closes.
#pragma once

#include "ui/menu.h"

void MenuNotify(MenuTitle* title, MenuItem* item, int reason);
