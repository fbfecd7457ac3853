// The standard OK, Cancel and Help buttons: a template gives only x and y,
// and the toolkit fills in the rest when the dialog starts.
#pragma once

#include "ui/gadget.h"

// Completes a gadget flagged G_OK, G_CANCEL or G_HELP (tested in this order);
// false for any other gadget.
bool CompleteStandardButton(Gadget* gadget);
