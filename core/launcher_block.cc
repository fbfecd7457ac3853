/*
 * Holds one process-wide block pointer, null until the setter stores one.
 */
#include "core/launcher_block.h"

namespace {

uint8_t* launcherBlock = nullptr;

}  // namespace

uint8_t* LauncherBlockAddress() { return launcherBlock; }
void SetLauncherBlockAddress(uint8_t* block) { launcherBlock = block; }
