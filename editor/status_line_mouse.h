// What a click on the message line does: on the status text's fields, on
// a TeX message or on a search message.
#pragma once

#include "core/console/console.h"

// A mouse press on the message line; false when the event is not one.
bool StatusLineMouse(const ConsoleEvent& event);
