// libFuzzer harness for TransformNumberStr.
// Input: byte 0 the source base, byte 1 the target base, byte 2 the precision, the rest the
// source numeral. Checked on every run, beyond "no crash":
//   - only our exceptions escape, each with a message the library can raise;
//   - a failed call leaves the out parameter as it was;
//   - a result has the result syntax: integer digits of the target base without leading zeros,
//     then at most one comma and at most `precision` fraction digits, the last of them not '0'
//     unless the precision cut the expansion there;
//   - in bases 2 to 16 the integer digits re-read to the truncation of the number read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/Conversion.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "property violated: %s: %s\n", what, detail.c_str());
    std::abort();
}

int DigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written
}

void CheckDigits(std::string_view digits, std::uint8_t base, const std::string& result) {
    for (const char c : digits) {
        const int d = DigitValue(static_cast<unsigned char>(c));
        if (d < 0 || d >= base) Fail("not a digit of the target base", result);
    }
}

void CheckResultSyntax(const std::string& result, std::uint8_t trgBase, std::uint8_t precision) {
    const std::size_t comma = result.find(',');
    const std::string_view all = result;
    const std::string_view intDigits = all.substr(0, comma);
    if (intDigits.empty()) Fail("no integer digit", result);
    if (intDigits.size() > 1 && intDigits.front() == '0') Fail("leading zero", result);
    // 2^63 - 1 has 63 binary digits; no base writes more.
    if (intDigits.size() > 63) Fail("integer part beyond 64 bits", result);
    CheckDigits(intDigits, trgBase, result);
    if (comma == std::string::npos) return;

    const std::string_view fracDigits = all.substr(comma + 1);
    if (fracDigits.find(',') != std::string_view::npos) Fail("second comma", result);
    if (fracDigits.size() > precision) Fail("more fraction digits than the precision", result);
    // The fraction is not zero, so with any precision at all at least one digit is written.
    if (precision > 0 && fracDigits.empty()) Fail("comma without fraction digits", result);
    CheckDigits(fracDigits, trgBase, result);
    if (fracDigits.size() < precision && !fracDigits.empty() && fracDigits.back() == '0')
        Fail("trailing zero before the precision ran out", result);
}

// The integer part written in a base from 2 to 16 reads back to the truncation of the source:
// every term and partial sum below 2^63 is exact in the extended real.
void CheckIntegerRoundTrip(std::uint8_t srcBase, const std::string& srcText, std::uint8_t trgBase,
                           const std::string& result) {
    if (trgBase < 2 || trgBase > 16) return;
    const std::int64_t expected = rtl::ExtTrunc(NradixStrToNumber(srcText, srcBase));
    const std::string intDigits = result.substr(0, result.find(','));
    const std::int64_t reread = rtl::ExtTrunc(NradixStrToNumber(intDigits, trgBase));
    if (reread != expected) Fail("integer part does not read back", result);
}

bool IsKnownMessage(const rtl::Exception& e) {
    const std::string& m = e.message();
    if (dynamic_cast<const rtl::EInvalidOp*>(&e)) return m == "Invalid floating point operation";
    if (dynamic_cast<const rtl::EOverflow*>(&e)) return m == "Floating point overflow";
    if (dynamic_cast<const rtl::EDivByZero*>(&e)) return m == "Division by zero";
    // No real is ever divided by zero here, and no text is read as an integer.
    if (dynamic_cast<const rtl::EZeroDivide*>(&e)) return false;
    if (dynamic_cast<const rtl::EConvertError*>(&e)) return false;
    return m == "IntToDigit. Числу не сопоставлена цифра!" ||
           m == "DigitToInt. Основание системы счисления должно быть >= 2!" ||
           m == "DigitToInt. Неизвестный символ в представлении числа!" ||
           m == "DigitToInt. В данной системе счисления нет такой цифры!" ||
           m == "NradixStrToNumber. Не задано число!" ||
           m == "TransformNumberStr. Основание системы счисления должно быть >= 2!";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t srcBase = data[0];
    const std::uint8_t trgBase = data[1];
    const std::uint8_t precision = data[2];
    const std::string srcText(reinterpret_cast<const char*>(data + 3), size - 3);

    const std::string kPrevious = "previous \x01 result";
    std::string result = kPrevious;
    try {
        TransformNumberStr(srcBase, srcText, trgBase, precision, result);
    } catch (const rtl::Exception& e) {
        if (result != kPrevious) Fail("out parameter changed by a failed call", result);
        if (!IsKnownMessage(e)) Fail("unexpected exception", e.what());
        return 0;
    } catch (const std::exception& e) {
        Fail("foreign exception escaped", e.what());
    } catch (...) {
        Fail("foreign exception escaped", "not a std::exception");
    }
    CheckResultSyntax(result, trgBase, precision);
    CheckIntegerRoundTrip(srcBase, srcText, trgBase, result);
    return 0;
}
