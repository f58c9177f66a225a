// Micro-benchmarks of single conversions on representative shapes, and of the integer-from-text
// rule of the boxes. Run: scripts/bench.sh micro (or build-bench/bench/bench_micro).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>

#include "conversion/Conversion.h"
#include "rtl/StrToInt.h"

namespace {

void Transform(benchmark::State& state, std::uint8_t srcBase, const std::string& src,
               std::uint8_t trgBase, std::uint8_t precision) {
    std::string result;
    for (auto _ : state) {
        TransformNumberStr(srcBase, src, trgBase, precision, result);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

void PiDecimalToHex(benchmark::State& state) { Transform(state, 10, "3,14159", 16, 20); }
BENCHMARK(PiDecimalToHex);

void Binary64DigitsToDecimal(benchmark::State& state) {
    // 64 binary digits: beyond 2^63, so below it the first digit is 0.
    Transform(state, 2, "0" + std::string(31, '1') + std::string(32, '0'), 10, 0);
}
BENCHMARK(Binary64DigitsToDecimal);

void Ternary30DigitFractionToDecimal(benchmark::State& state) {
    Transform(state, 3, "0,012102102201120021001221020120", 10, 30);
}
BENCHMARK(Ternary30DigitFractionToDecimal);

void Decimal19DigitIntegerToBinary(benchmark::State& state) {
    Transform(state, 10, "9223372036854775807", 2, 0);
}
BENCHMARK(Decimal19DigitIntegerToBinary);

void FirstPowerOverflows(benchmark::State& state) {
    // 16385 binary digits: the power of the first one, 2^16384, is beyond the extended range.
    const std::string src(16385, '1');
    std::string result;
    for (auto _ : state) {
        try {
            TransformNumberStr(2, src, 10, 0, result);
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FirstPowerOverflows);

void IntegerFromText(benchmark::State& state) {
    const std::string texts[] = {"16", " -1", "$FF", "2147483647"};
    std::int32_t sum = 0;
    for (auto _ : state) {
        for (const std::string& t : texts) sum += rtl::StrToInt(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(IntegerFromText);

}  // namespace

BENCHMARK_MAIN();
