#include "exact/DigitGroups.h"

#include "exact/Exact.h"
#include "rtl/Digits.h"

unsigned ExponentOf(unsigned root, unsigned value) {
    unsigned k = 0;
    unsigned x = 1;
    // At most 8 rounds: value < 256 and root >= 2.
    while (x < value) {
        x *= root;
        ++k;
    }
    return x == value ? k : 0;
}

std::optional<CommonRoot> FindCommonRoot(unsigned srcBase, unsigned trgBase) {
    if (srcBase == trgBase) return std::nullopt;
    // The smallest root of which both are powers; every pair with a common root has one below 37
    // as long as one base is at most 36.
    for (unsigned root = 2; root <= rtl::kExactDigits; ++root) {
        const unsigned a = ExponentOf(root, srcBase);
        const unsigned b = ExponentOf(root, trgBase);
        if (a == 0 || b == 0) continue;
        if (a % b == 0) return CommonRoot{trgBase, a / b, 1};
        if (b % a == 0) return CommonRoot{srcBase, 1, b / a};
        return CommonRoot{root, a, b};
    }
    return std::nullopt;
}

namespace {

std::uint8_t DigitValue(char c) { return rtl::kExactDigitValues[static_cast<unsigned char>(c)]; }

// `value` as exactly `width` digits of `base`, leading zeros kept.
std::string FixedDigits(unsigned value, unsigned base, unsigned width) {
    std::string out(width, '0');
    for (unsigned i = width; i > 0; --i) {
        out[i - 1] = ExactDigitChar(value % base);
        value /= base;
    }
    return out;
}

}  // namespace

GroupedDigits ExpandDigits(std::string_view integer, std::string_view fraction, unsigned root,
                           unsigned width, const GroupVisitor& visit) {
    GroupedDigits out;
    const auto expand = [&](std::string_view part, std::string& into) {
        for (std::size_t i = 0; i < part.size(); ++i) {
            const std::string digits = FixedDigits(DigitValue(part[i]), root, width);
            visit(part.substr(i, 1), digits);
            into += digits;
        }
    };
    expand(integer, out.integer);
    expand(fraction, out.fraction);
    return out;
}

GroupedDigits GatherDigits(std::string_view integer, std::string_view fraction, unsigned root,
                           unsigned width, const GroupVisitor& visit) {
    // Zeros at the outer ends fill the last groups: they change no value.
    std::string whole((width - integer.size() % width) % width, '0');
    whole += integer;
    std::string part(fraction);
    part.append((width - part.size() % width) % width, '0');
    GroupedDigits out;
    const auto gather = [&](std::string_view digits, std::string& into) {
        for (std::size_t i = 0; i < digits.size(); i += width) {
            const std::string_view group = digits.substr(i, width);
            unsigned value = 0;
            for (const char c : group) value = value * root + DigitValue(c);
            const char digit = ExactDigitChar(value);
            visit(group, std::string_view(&digit, 1));
            into += digit;
        }
    };
    gather(whole, out.integer);
    gather(part, out.fraction);
    return out;
}
