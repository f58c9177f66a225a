// libFuzzer harness for the exact engine: TransformExactStr and its reader.
// Input: byte 0 the source base, byte 1 the target base, byte 2 the precision, the rest the
// numeral (any bytes). Checked on every run, beyond "no crash":
//   - only our exception types escape, and an error at a character points inside the numeral;
//   - an exact or periodic result reads back, parentheses and all, to the rational the source
//     reads to;
//   - a cut result lies below the source by less than one unit of its last digit, and its next
//     digit is a digit of the target base.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmpxx.h>

#include "exact/Exact.h"
#include "exact/Memory.h"
#include "rtl/Exceptions.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property violated: %s: '%s'\n", what, text.c_str());
    std::abort();
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As in the programs, GMP finding no memory throws std::bad_alloc rather than abort(); no GMP
    // number lives between two inputs, so installing it on every input changes nothing.
    InstallGmpMemoryHook();
    if (size < 3) return 0;
    const std::uint8_t srcBase = data[0];
    const std::uint8_t trgBase = data[1];
    const std::uint8_t precision = data[2];
    const std::string src(reinterpret_cast<const char*>(data + 3), size - 3);

    ExactNumber number;
    try {
        number = TransformExactStr(srcBase, src, trgBase, precision);
    } catch (const rtl::ENumeralError& e) {
        if (e.position() >= src.size()) Fail("error position outside the numeral", src);
        return 0;
    } catch (const rtl::Exception&) {
        return 0;
    } catch (...) {
        Fail("foreign exception", src);
    }

    // A conversion succeeded, so both bases lie in 2..36.
    for (const char c : number.text) {
        if (c == ',' || c == '(' || c == ')') continue;
        const int d = DigitValue(c);
        if (d < 0 || d >= trgBase) Fail("character outside the target base", number.text);
    }

    const mpq_class value = ExactStrToRational(src, srcBase);
    if (number.kind != ExactKind::Cut) {
        if (ExactStrToRational(number.text, trgBase) != value) Fail("result reads back differently", src);
        return 0;
    }

    // Cut: "0," at precision 0 reads like "0"; the written digits are the value's, cut.
    std::string written = number.text;
    if (!written.empty() && written.back() == ',') written.pop_back();
    const mpq_class shown = ExactStrToRational(written, trgBase);
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), trgBase, precision);
    const mpq_class gap = value - shown;
    if (gap < 0 || gap * unit >= 1) Fail("cut result is not the value cut", src);
    const int next = DigitValue(number.nextDigit);
    if (next < 0 || next >= trgBase) Fail("next digit outside the target base", src);
    return 0;
}
