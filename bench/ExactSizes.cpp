// How one exact conversion grows with the numeral, against GMP's own conversions of a number of
// that size: for numerals of 10^5, 10^6 and 10^7 decimal digits (seeded, the same every run),
// TransformExactStr from base 10 into base 16 at precision 20, once with every digit in the
// integer part and once with half of them after the comma; and beside each, mpz_set_str of all
// the digits in base 10 followed by mpz_get_str of that integer in base 16, which is what reading
// and writing a number of that size costs at the least. The two take turns; the fastest of the
// rounds is kept, and the smaller sizes get more rounds (10 and 3 times as many), their times
// being shorter than the noise of a shared machine. Prints a table: digits, shape, our time,
// GMP's, the ratio.
// Usage: bench_exact_sizes [--repeat N] [--largest DIGITS]
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exact/Exact.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Pass>
double Seconds(Pass&& pass) {
    const auto t0 = Clock::now();
    pass();
    const std::chrono::duration<double> dt = Clock::now() - t0;
    return dt.count();
}

// `count` decimal digits from a fixed seed, the first not 0.
std::string SeededDigits(std::size_t count) {
    std::string digits(count, '0');
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (char& c : digits) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>('0' + x % 10);
    }
    if (!digits.empty() && digits[0] == '0') digits[0] = '7';
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 3;
    std::size_t largest = 10000000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
        } else if (a == "--largest" && i + 1 < argc) {
            largest = std::strtoul(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: bench_exact_sizes [--repeat N] [--largest DIGITS]\n");
            return 2;
        }
    }

    std::printf(
        "One exact conversion, base 10 -> 16, precision 20 (fastest of %d rounds at 10^7 "
        "digits, %d at 10^6, %d at 10^5, taking turns with GMP)\n\n",
        repeat, 3 * repeat, 10 * repeat);
    std::printf("| digits | shape | TransformExactStr | mpz_set_str + mpz_get_str | ratio |\n");
    std::printf("|---:|---|---:|---:|---:|\n");
    std::size_t sink = 0;
    for (std::size_t digits = 100000; digits <= largest; digits *= 10) {
        const std::string all = SeededDigits(digits);
        const std::string integer = all;
        const std::string halves = all.substr(0, digits / 2) + "," + all.substr(digits / 2);
        for (const std::string* numeral : {&integer, &halves}) {
            double ours = 1e300;
            double gmp = 1e300;
            const int rounds = repeat * (digits <= 100000 ? 10 : digits <= 1000000 ? 3 : 1);
            for (int r = 0; r < rounds; ++r) {
                ours = std::min(ours, Seconds([&] {
                                    sink += TransformExactStr(10, *numeral, 16, 20).text.size();
                                }));
                gmp = std::min(gmp, Seconds([&] {
                                   mpz_t x;
                                   mpz_init(x);
                                   mpz_set_str(x, all.c_str(), 10);
                                   std::string text(mpz_sizeinbase(x, 16) + 2, '\0');
                                   mpz_get_str(text.data(), -16, x);
                                   sink += text.size();
                                   mpz_clear(x);
                               }));
            }
            std::printf("| %zu | %s | %.1f ms | %.1f ms | %.2f× |\n", digits,
                        numeral == &integer ? "integer" : "half after the comma", ours * 1e3,
                        gmp * 1e3, ours / gmp);
            std::fflush(stdout);
        }
    }
    if (sink == 42) std::puts("");
    return 0;
}
