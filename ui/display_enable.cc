/*
 * Defines the display switch, which starts with drawing on.
 */
#include "ui/display_enable.h"

int16_t DisplayEnable = 1;
