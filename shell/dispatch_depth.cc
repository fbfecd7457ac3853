/*
 * Counts live Dispatching objects, so nested events keep DispatchRunning true until the outermost
 * ends.
 */
#include "shell/dispatch_depth.h"

namespace {

int dispatchDepth = 0;

}  // namespace

bool DispatchRunning() {
  return dispatchDepth > 0;
}

Dispatching::Dispatching() {
  ++dispatchDepth;
}

Dispatching::~Dispatching() {
  --dispatchDepth;
}
