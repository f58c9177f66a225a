#pragma once
// GMP running out of memory on purpose, for a test. While one of these lives, every block of
// `least` bytes or more that GMP asks for reaches the functions installed before it (the
// programs' hook, exact/Memory.h) as a request for more bytes than any machine has, so that the
// hook meets a malloc or a realloc that really failed; smaller blocks pass as they are. The
// functions found are installed again when it goes. One at a time.
//   InstallGmpMemoryHook();
//   {
//       const FailingGmpAllocator failing(4096);
//       mpz_class(1) << 100000   throws std::bad_alloc from the hook, through GMP
//       mpz_class(1) << 100      as usual: 2^100
//   }
// Under AddressSanitizer the test runs with allocator_may_return_null=1: otherwise the sanitizer
// ends the process at the failed request instead of letting malloc return nullptr.
#include <gmp.h>

#include <cstddef>
#include <limits>

class FailingGmpAllocator {
public:
    explicit FailingGmpAllocator(std::size_t least) {
        mp_get_memory_functions(&allocate_, &reallocate_, &free_);
        least_ = least;
        failures_ = 0;
        mp_set_memory_functions(Allocate, Reallocate, free_);
    }
    ~FailingGmpAllocator() { mp_set_memory_functions(allocate_, reallocate_, free_); }

    // How many requests were made to fail.
    std::size_t failures() const { return failures_; }

    FailingGmpAllocator(const FailingGmpAllocator&) = delete;
    FailingGmpAllocator& operator=(const FailingGmpAllocator&) = delete;

private:
    static std::size_t Passed(std::size_t size) {
        if (size < least_) return size;
        ++failures_;
        return std::numeric_limits<std::size_t>::max();
    }
    static void* Allocate(std::size_t size) { return allocate_(Passed(size)); }
    static void* Reallocate(void* block, std::size_t old, std::size_t size) {
        return reallocate_(block, old, Passed(size));
    }

    // GMP takes plain functions, so what they need lives here.
    static inline void* (*allocate_)(std::size_t) = nullptr;
    static inline void* (*reallocate_)(void*, std::size_t, std::size_t) = nullptr;
    static inline void (*free_)(void*, std::size_t) = nullptr;
    static inline std::size_t least_ = 0;
    static inline std::size_t failures_ = 0;
};
