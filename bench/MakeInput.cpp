// Writes one of the seeded batch inputs that the benchmarks and the checksum test share, four
// TAB-separated fields per line (source base, numeral, target base, precision):
//   S  100,000 numerals of 10-20 digits with a fraction, alternately 10 -> 16 and 16 -> 2,
//      precision 20;
//   F  10,000 fractions of 30 base-3 digits -> 10, precision 30.
// The same name always gives the same bytes: the generator is std::mt19937_64, whose sequence
// the C++ standard fixes, and every draw is reduced with '%' (no distribution class, whose
// algorithm the library may choose).
//   bench_input S | head -1  ->  "10\t<numeral>\t16\t20"
// Usage: bench_input S|F [COUNT]   (COUNT replaces the shape's number of lines)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "rtl/Digits.h"

namespace {

class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}
    // A whole number in lo..hi.
    unsigned between(unsigned lo, unsigned hi) {
        return lo + static_cast<unsigned>(rng_() % (hi - lo + 1u));
    }
    char digit(unsigned base) { return rtl::kDigitChars[rng_() % base]; }

private:
    std::mt19937_64 rng_;
};

// 10-20 digits in all, 1-15 of them before the comma (so the integer part stays below 2^63 in
// both bases) and at least one after it.
std::string ShapeSLine(Draw& draw, bool decimalSource) {
    const unsigned base = decimalSource ? 10 : 16;
    const unsigned total = draw.between(10, 20);
    const unsigned whole = draw.between(1, total - 1 < 15 ? total - 1 : 15);
    std::string line = decimalSource ? "10\t" : "16\t";
    for (unsigned i = 0; i < total; ++i) {
        if (i == whole) line += ',';
        line += draw.digit(base);
    }
    line += decimalSource ? "\t16\t20\n" : "\t2\t20\n";
    return line;
}

std::string ShapeFLine(Draw& draw) {
    std::string line = "3\t0,";
    for (int i = 0; i < 30; ++i) line += draw.digit(3);
    line += "\t10\t30\n";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: bench_input S|F [COUNT]\n", stderr);
        return 2;
    }
    const std::string_view shape = argv[1];
    if (shape != "S" && shape != "F") {
        std::fputs("bench_input: the shape is S or F\n", stderr);
        return 2;
    }
    const bool isS = shape == "S";
    const unsigned long count =
        argc == 3 ? std::strtoul(argv[2], nullptr, 10) : (isS ? 100000ul : 10000ul);

    Draw draw(isS ? 0x5eed0005u : 0x5eed000fu);
    std::string out;
    for (unsigned long i = 0; i < count; ++i) {
        out += isS ? ShapeSLine(draw, i % 2 == 0) : ShapeFLine(draw);
        if (out.size() >= (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
