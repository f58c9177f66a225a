// libFuzzer harness for the integer-from-text rule rtl::StrToInt.
// Input: the box text, any bytes. Checked on every run, beyond "no crash":
//   - an accepted text gives the value its canonical decimal form reads back to;
//   - a refused text throws EConvertError with exactly "'<text>' is not a valid integer value";
//   - both agree with a second, independent reading of the rule (Model below).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property violated: %s: '%s'\n", what, text.c_str());
    std::abort();
}

bool AllDigitsOf(std::string_view body, bool hex) {
    if (body.empty()) return false;
    for (const char c : body) {
        const auto b = static_cast<unsigned char>(c);
        const bool decimal = b >= '0' && b <= '9';
        const bool letter = (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
        if (!decimal && !(hex && letter)) return false;
    }
    return true;
}

// The rule read another way: peel off blanks, sign and prefix, then judge the digits by their
// count after the leading zeros rather than by accumulating.
std::optional<std::int32_t> Model(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    s.remove_prefix(first);
    const bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    bool hex = false;
    if (!s.empty() && (s.front() == '$' || s.front() == 'x' || s.front() == 'X')) {
        hex = true;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        hex = true;
        s.remove_prefix(2);
    }
    if (!AllDigitsOf(s, hex)) return std::nullopt;
    const std::size_t nonZero = s.find_first_not_of('0');
    const std::string significant(nonZero == std::string_view::npos ? "0" : s.substr(nonZero));
    if (hex) {
        if (significant.size() > 8) return std::nullopt;
        auto pattern = static_cast<std::uint32_t>(std::stoul(significant, nullptr, 16));
        if (negative) pattern = ~pattern + 1u;
        return static_cast<std::int32_t>(pattern);
    }
    if (significant.size() > 10) return std::nullopt;
    const long long magnitude = std::stoll(significant);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Model(text);
    try {
        const std::int32_t value = rtl::StrToInt(text);
        if (!expected) Fail("accepted, the model refuses", text);
        if (value != *expected) Fail("value differs from the model", text);
        if (rtl::StrToInt(std::to_string(value)) != value)
            Fail("canonical decimal form reads back differently", text);
    } catch (const rtl::EConvertError& e) {
        if (e.message() != "'" + text + "' is not a valid integer value") Fail("wrong message", text);
        if (expected) Fail("refused, the model accepts", text);
    } catch (const std::exception& e) {
        Fail("foreign exception escaped", e.what());
    } catch (...) {
        Fail("foreign exception escaped", text);
    }
    return 0;
}
