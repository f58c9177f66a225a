#pragma once
// Memory running out inside GMP, the exact arithmetic's library, as it runs out anywhere else in
// C++: std::bad_alloc, thrown by the allocation that failed, out of the GMP call that needed it,
// to a caller that answers it as it answers any other. GMP's own allocator writes a line and
// calls abort() instead, which no caller can answer.
//   InstallGmpMemoryHook(); then
//     a GMP number larger than the memory left  -> std::bad_alloc out of the arithmetic; the
//                                                  number it was to grow keeps its value
//     a GMP number that fits                    -> as without the hook: malloc, realloc, free
//   without the hook, the same larger number    -> "GNU MP: Cannot allocate memory", abort()
// Installs GMP's allocation functions (mp_set_memory_functions). Call it at the start of a
// program, before any GMP number exists: a number goes back to the functions that made it.
// Calling it again changes nothing.
void InstallGmpMemoryHook();
