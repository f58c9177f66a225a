// GMP running out of memory: the hook the programs install turns it into std::bad_alloc.
#include <gmp.h>
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>
#include <string>

#include "exact/Exact.h"
#include "exact/Memory.h"
#include "tests/support/FailingGmpAllocator.h"

namespace {

constexpr std::size_t kTooLarge = std::numeric_limits<std::size_t>::max();

// GMP's own allocator answered a failed malloc with a line on standard error and abort().
TEST(InstallGmpMemoryHook, FailedAllocationThrows) {
    InstallGmpMemoryHook();
    void* (*allocate)(std::size_t) = nullptr;
    void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
    void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(&allocate, &reallocate, &release);

    EXPECT_THROW(allocate(kTooLarge), std::bad_alloc);
    void* block = allocate(0);  // a block of its own, not nullptr
    ASSERT_NE(block, nullptr);
    static_cast<unsigned char*>(block)[0] = 7;
    EXPECT_THROW(reallocate(block, 1, kTooLarge), std::bad_alloc);
    // The failed realloc left the block as it was.
    block = reallocate(block, 1, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(block)[0], 7);
    release(block, 64);
}

// The exception leaves through GMP's own code to the caller; the number GMP was growing keeps
// its value, and the numbers that fit are made as before, during the failures and after them.
TEST(InstallGmpMemoryHook, ArithmeticThatFindsNoMemoryThrows) {
    InstallGmpMemoryHook();
    const mpz_class small = mpz_class(1) << 100;
    {
        const FailingGmpAllocator failing(4096);
        mpz_class grown = 5;
        EXPECT_THROW(grown <<= 100000, std::bad_alloc);  // a realloc of the number's block
        EXPECT_EQ(grown, 5);
        EXPECT_THROW(static_cast<void>(mpz_class(mpz_class(1) << 100000)), std::bad_alloc);
        // Through the exact conversion: 20000 fraction digits need a denominator of 10^20000.
        const std::string fraction = "0," + std::string(20000, '7');
        EXPECT_THROW(static_cast<void>(TransformExactStr(10, fraction, 2, 10)), std::bad_alloc);
        EXPECT_EQ(failing.failures(), 3u);
        EXPECT_EQ(mpz_class(1) << 100, small);
        EXPECT_EQ(TransformExactStr(10, "0,75", 2, 10).text, "0,11");
    }
    EXPECT_EQ(mpz_sizeinbase(mpz_class(mpz_class(1) << 100000).get_mpz_t(), 2), 100001u);
}

}  // namespace
