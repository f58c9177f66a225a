/*
 * Passes the out-of-memory setup on to the exact arithmetic's GMP hook.
 */
#include "boxes/Memory.h"

#include "exact/Memory.h"

void InstallOutOfMemoryHook() { InstallGmpMemoryHook(); }
