#include "exact/Memory.h"

#include <gmp.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// GMP takes the block it asked for: it has no failure to pass back to its caller, so the
// failure leaves as an exception, through GMP's C code, which runs no cleanup on the way. A
// number being grown keeps its old block (GMP replaces it only once the call has returned); a
// large temporary block the call had already been given stays allocated, lost once, where memory
// has run out anyway.
void* Allocate(std::size_t size) {
    // malloc(0) may return nullptr without failing: one byte is asked for instead.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* Reallocate(void* block, std::size_t, std::size_t size) {
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    if (moved == nullptr) throw std::bad_alloc();
    return moved;
}

void Free(void* block, std::size_t) { std::free(block); }

}  // namespace

void InstallGmpMemoryHook() { mp_set_memory_functions(Allocate, Reallocate, Free); }
