/*
 * Defines a function that ignores its arguments and returns 0.
 */
#include "core/startup.h"

int EditorMain(int, char**) { return 0; }
