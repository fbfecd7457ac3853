/*
 * Defines the shared view state; drawing starts enabled with nothing pending.
 */
#include "ui/view.h"

EditView View{};
int16_t DisplayEnable = 1;
uint8_t RedrawAll = 0;
uint8_t RedrawMarks = 0;
uint8_t RedrawLine = 0;
uint8_t RedrawStatus = 0;
