// The plain GMP loop the exact batch is measured against: reads the same input in the same large
// blocks, splits each line into its four TAB-separated fields and converts the numeral exactly,
// as a short program on GMP would: the integer of all its digits over base^k (k fraction
// digits), the integer part written by mpz_get_str, then the fraction digits by repeated
// multiplication by the target base, at most `precision` of them, cut. It writes the digits only
// (no status, no period): whatever `radixconv-cli --exact --batch` takes beyond this program's
// time is the cost of its own rules.
// Input lines are the benchmark's (bench_input): digits and at most one comma, bases 2..36.
#include <gmp.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Io.h"  // kBlockSize: the batch's own blocks

namespace {

unsigned SmallNumber(std::string_view text) {
    unsigned value = 0;
    for (const char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

class Converter {
public:
    Converter() { mpz_inits(number_, scale_, integer_, digit_, nullptr); }
    ~Converter() { mpz_clears(number_, scale_, integer_, digit_, nullptr); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the answer to `out`, or an error line when the line is not four fields.
    void convert(std::string_view line, std::string& out) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view fields[4];
        std::size_t count = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            if (count < 4) fields[count] = line.substr(start, tab - start);
            ++count;
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (count != 4) {
            out += "error: fields\n";
            return;
        }
        const unsigned srcBase = SmallNumber(fields[0]);
        const unsigned trgBase = SmallNumber(fields[2]);
        const unsigned precision = SmallNumber(fields[3]);

        // All the digits as one integer, over base^k.
        digits_.clear();
        std::size_t fractionDigits = 0;
        bool afterComma = false;
        for (const char c : fields[1]) {
            if (c == ',') {
                afterComma = true;
                continue;
            }
            digits_ += c;
            if (afterComma) ++fractionDigits;
        }
        if (digits_.empty()) digits_.push_back('0');
        if (mpz_set_str(number_, digits_.c_str(), static_cast<int>(srcBase)) != 0) {
            out += "error: digit\n";
            return;
        }
        mpz_ui_pow_ui(scale_, srcBase, fractionDigits);
        mpz_tdiv_qr(integer_, number_, number_, scale_);

        // The integer part in one go; capitals, as a negative base asks.
        text_.resize(mpz_sizeinbase(integer_, static_cast<int>(trgBase)) + 2);
        mpz_get_str(text_.data(), -static_cast<int>(trgBase), integer_);
        out += text_.c_str();
        if (mpz_sgn(number_) != 0) {
            out += ',';
            for (unsigned i = 0; i < precision && mpz_sgn(number_) != 0; ++i) {
                mpz_mul_ui(number_, number_, trgBase);
                mpz_tdiv_qr(digit_, number_, number_, scale_);
                out += kDigits[mpz_get_ui(digit_)];
            }
        }
        out += '\n';
    }

private:
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    mpz_t number_;
    mpz_t scale_;
    mpz_t integer_;
    mpz_t digit_;
    std::string digits_;
    std::string text_;
};

}  // namespace

// The block loop is the same as in bench/Floor.cpp, kept here on purpose: each yardstick is one small
// program that can be read, and timed, on its own.
int main() {
    std::vector<char> block(kBlockSize);
    std::string pending;
    std::string out;
    Converter converter;
    auto answer = [&](std::string_view line) {
        converter.convert(line, out);
        if (out.size() >= kBlockSize) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), stdin);
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            if (pending.empty()) {
                answer(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                answer(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) answer(pending);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
