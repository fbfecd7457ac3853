// The display switch.
#pragma once

#include <cstdint>

// Drawing of text rows, attribute painting and message-line output happen
// only while this is above 0; requests made meanwhile stay pending.
extern int16_t DisplayEnable;
