// A line that converts allocates nothing (cli/Batch.h, boxes/Outcome.h): every operator new of
// this program is counted, and the lines after a warm-up must add none. A program of its own,
// since the counting operator new replaces the global one for everything linked with it.
// GMP's numbers (the exact mode) are allocated by GMP with malloc, not by operator new: what
// is counted is the C++ side, the texts and buffers a line would otherwise make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"
#include "cli/Batch.h"
#include "cli/Io.h"
#include "rtl/Text.h"

namespace {

// Every operator new since the program started; one thread allocates here.
std::size_t gNews = 0;

void* Allocate(std::size_t size) {
    ++gNews;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++gNews;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment, and may fail a size of 0.
    return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* block = AllocateAligned(size, alignment)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* block = AllocateAligned(size, alignment)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace {

// Lines that convert, drawn from a seed: bases 2 to 16 and a few above (digits 0-F), digits in
// either case, now and then a leading zero, with and without a fraction, every precision, now
// and then a CR before the newline. The longest is 117 bytes: base 2, a leading zero, 63 integer
// digits and 40 fraction digits.
class DefaultLines {
public:
    explicit DefaultLines(std::uint64_t seed) : rng_(seed) {}

    std::string next() {
        constexpr unsigned kSrcBases[] = {2, 3, 4, 5, 7, 8, 10, 11, 12, 16, 17, 36, 100, 255};
        const unsigned srcBase = kSrcBases[below(std::size(kSrcBases))];
        // Below 2^63: no more integer digits than 63 bits hold in this base. (A fraction may
        // still round such an integer up to 2^63; the test checks that every line converts.)
        unsigned wholeDigits = 1;
        for (std::uint64_t p = srcBase; p <= (std::uint64_t{1} << 63) / srcBase; p *= srcBase)
            ++wholeDigits;
        std::string line;
        rtl::Append(line, {std::to_string(srcBase), "\t", below(8) == 0 ? "0" : ""});
        line += digits(srcBase, 1 + below(wholeDigits));
        if (below(4) != 0) rtl::Append(line, {",", digits(srcBase, 1 + below(40))});
        rtl::Append(line, {"\t", std::to_string(2 + below(15)), "\t", std::to_string(precision()),
                           below(10) == 0 ? "\r\n" : "\n"});
        return line;
    }

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

    unsigned precision() { return below(4) == 0 ? 255 : below(70); }

    // `n` digits of `base` (0-F above 16), a letter now and then in lower case; the first of
    // several not 0, so that a leading zero comes only where one is drawn.
    std::string digits(unsigned base, unsigned n) {
        const unsigned usable = base > 16 ? 16 : base;
        std::string s;
        for (unsigned i = 0; i < n; ++i) {
            unsigned d = below(usable);
            if (i == 0 && n > 1 && d == 0) d = 1;
            const char c = "0123456789ABCDEF"[d];
            s += d >= 10 && below(2) == 0 ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return s;
    }

    std::mt19937_64 rng_;
};

// The exact mode's lines: bases 2 to 36, a period now and then, every precision.
class ExactLines {
public:
    explicit ExactLines(std::uint64_t seed) : rng_(seed) {}

    std::string next() {
        const unsigned srcBase = 2 + below(35);
        std::string line;
        rtl::Append(line, {std::to_string(srcBase), "\t", digits(srcBase, 1 + below(12))});
        if (below(3) != 0) {
            rtl::Append(line, {",", digits(srcBase, below(8))});
            if (below(2) == 0) rtl::Append(line, {"(", digits(srcBase, 1 + below(6)), ")"});
        }
        rtl::Append(line, {"\t", std::to_string(2 + below(35)), "\t",
                           std::to_string(below(4) == 0 ? 255 : below(70)), "\n"});
        return line;
    }

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

    std::string digits(unsigned base, unsigned n) {
        std::string s;
        for (unsigned i = 0; i < n; ++i) s += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[below(base)];
        return s;
    }

    std::mt19937_64 rng_;
};

// A batch's input: the warm-up, then from `mark` on kMeasured lines of the same draw. The
// warm-up is two blocks and more. A line longer than any of the draw stands across the end
// of its first block, so that the start of a line kept from one block to the next has grown to
// the longest once; `longest` holds lines with the longest results, so that a result grown in
// place has too.
struct BatchInput {
    std::string text;
    std::size_t mark = 0;
};

template <class Lines>
BatchInput MakeInput(const std::string& across, const std::string& longest) {
    constexpr std::size_t kMeasured = 8000;
    Lines lines(20240611);
    BatchInput input;
    while (input.text.size() + across.size() / 2 < kBlockSize) input.text += lines.next();
    input.text += across;
    while (input.text.size() < 2 * kBlockSize) input.text += lines.next();
    input.text += longest;
    input.mark = input.text.size();
    for (std::size_t i = 0; i < kMeasured; ++i) input.text += lines.next();
    return input;
}

// Reads `text` a block at a time, as from a file, and notes the count of operator new at the
// first read past `mark`.
struct ReadingInput {
    std::string_view text;
    std::size_t mark;
    std::size_t offset = 0;
    std::size_t newsAtMark = 0;
    bool marked = false;

    long read(char* to, std::size_t size) {
        if (!marked && offset >= mark) {
            newsAtMark = gNews;
            marked = true;
        }
        const std::size_t n = std::min(size, text.size() - offset);
        std::memcpy(to, text.data() + offset, n);
        offset += n;
        return static_cast<long>(n);
    }
};

// The count of lines written and whether one was an error, without allocating.
struct CountingOutput {
    std::size_t lines = 0;
    std::size_t errors = 0;
    bool atLineStart = true;

    long write(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            if (atLineStart && data[i] == 'e') ++errors;  // "error: "; no result starts so
            atLineStart = data[i] == '\n';
            if (atLineStart) ++lines;
        }
        return static_cast<long>(size);
    }
};

// Runs the batch over `input` with `convert` and returns the operator news after the first read
// past input.mark; every line must have converted.
std::size_t NewsAfterTheWarmUp(const BatchInput& input, LineConversion convert) {
    ReadingInput reading{input.text, input.mark};
    CountingOutput counting;
    Input in([&reading](char* to, std::size_t size) { return reading.read(to, size); }, "input");
    Output out(
        [&counting](const char* data, std::size_t size) { return counting.write(data, size); },
        "output");
    const std::size_t newsAtStart = gNews;
    const int status = RunBatch(in, out, convert, [](std::string_view) {});
    const std::size_t newsAtEnd = gNews;
    // The batch's block is allocated as it starts: the count is live (a sanitizer's own
    // operator new, say, would leave it at 0 and this test saying nothing).
    EXPECT_GT(reading.newsAtMark, newsAtStart);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(counting.errors, 0u);
    EXPECT_EQ(counting.lines,
              static_cast<std::size_t>(std::count(input.text.begin(), input.text.end(), '\n')));
    // At least one whole block of lines is measured.
    EXPECT_GT(input.text.size() - input.mark, 2 * kBlockSize);
    EXPECT_TRUE(reading.marked);
    return newsAtEnd - reading.newsAtMark;
}

TEST(BatchAllocations, DefaultLinesAllocateNothingAfterTheWarmUp) {
    // Longer than any line drawn, by its leading zeros; then the longest results, of 63 integer
    // digits and of 255 fraction digits.
    std::string across = "2\t";
    across.append(300, '0');
    across += "1,1\t10\t5\n";
    const std::string longest = "16\t7FFFFFFFFFFFFFFE,8\t2\t255\n10\t0,1\t2\t255\n";
    EXPECT_EQ(NewsAfterTheWarmUp(MakeInput<DefaultLines>(across, longest), BoxesToOutcome), 0u);
}

TEST(BatchAllocations, ExactLinesAllocateNothingAfterTheWarmUp) {
    // Longer than any line drawn, by its leading zeros; then the longest results: the largest
    // integer and 255 fraction digits of a period in base 2, and the longest status line.
    std::string across = "36\t";
    across.append(200, '0');
    across += "Z,Z\t10\t5\n";
    const std::string longest =
        "36\tZZZZZZZZZZZZ,ZZZZZZZ(ZZZZZY)\t2\t255\n"
        "36\tZZZZZZZZZZZZ,ZZZZZZZ(ZZZZZY)\t3\t255\n"
        "36\tZZZZZZZZZZZZ,Z(ZZZZZY)\t36\t255\n";
    EXPECT_EQ(NewsAfterTheWarmUp(MakeInput<ExactLines>(across, longest), ExactBoxesToOutcome), 0u);
}

}  // namespace
