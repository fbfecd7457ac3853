/*
 * Defines the error code and the call lock shared across the dos layer.
 */
#include "core/dos/dos.h"

uint16_t LastDosError = 0;
int16_t DosCallLock = 0;
