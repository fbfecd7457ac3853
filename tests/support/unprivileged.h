// Root may write any file, so checks of what an ordinary user may not do run
// in a child process that gives up root first.
#pragma once

#include <functional>

// The child's code when root could not be given up (the test then skips).
constexpr int kCannotDropRoot = 100;

// Runs body in a forked child without root and returns its result: 0 when
// every check held, else the number of the check that failed (below 100).
// The child may also end itself with _exit (n).
int RunUnprivileged(const std::function<int()>& body);
