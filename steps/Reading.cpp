// The numeral as a student reads it (a sum of digit·base^k) and the digit-by-digit shortcut
// between bases that are powers of one base. Text only: the values come from the exact mode.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/DigitGroups.h"
#include "exact/Exact.h"
#include "rtl/Digits.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

using rtl::JoinWrapped;
using rtl::SubscriptNumber;
using rtl::SuperscriptNumber;

// A character's digit value in the exact mode's alphabet, either case, or rtl::kNoDigit.
std::uint8_t DigitValue(char c) { return rtl::kExactDigitValues[static_cast<unsigned char>(c)]; }

// A numeral as plain digits of `base` around at most one comma, at least one digit in all.
std::optional<rtl::NumeralParts> SplitPlain(std::string_view numeral, std::uint8_t base) {
    if (base < 2 || base > rtl::kExactDigits) return std::nullopt;
    const rtl::NumeralParts plain = rtl::SplitAtComma(numeral);
    if (plain.integer.empty() && plain.fraction.empty()) return std::nullopt;
    for (const std::string_view part : {plain.integer, plain.fraction})
        for (const char c : part)
            if (DigitValue(c) >= base) return std::nullopt;
    return plain;
}

// The terms a reading or a list of groups shows at each end when there are more than twice as
// many: the rest are counted, not written.
constexpr std::size_t kShownEachEnd = 16;

// One step of the shortcut: each source digit to `width` root digits ("F → 1111"), or each group
// of `width` root digits, taken from the comma outwards, to one target digit ("1111 → F").
// Only the pairs shown are kept: the first and the last kShownEachEnd.
struct Groups {
    std::vector<std::string> pairs;  // "F → 1111"
    std::size_t count = 0;           // all the pairs, shown or not
    std::string integer;             // the digits after this step
    std::string fraction;
};

// Keeps the first kShownEachEnd pairs and the last kShownEachEnd of the rest as they come.
class PairCollector {
public:
    void operator()(std::string_view from, std::string_view to) {
        std::string pair = std::string(from) + " → " + std::string(to);
        if (head_.size() < kShownEachEnd) {
            head_.push_back(std::move(pair));
        } else {
            tail_.push_back(std::move(pair));
            if (tail_.size() > kShownEachEnd) tail_.pop_front();
        }
        ++count_;
    }

    Groups groups(GroupedDigits digits) && {
        Groups g;
        g.pairs = std::move(head_);
        g.pairs.insert(g.pairs.end(), std::make_move_iterator(tail_.begin()),
                       std::make_move_iterator(tail_.end()));
        g.count = count_;
        g.integer = std::move(digits.integer);
        g.fraction = std::move(digits.fraction);
        return g;
    }

private:
    std::vector<std::string> head_;
    std::deque<std::string> tail_;
    std::size_t count_ = 0;
};

Groups Expand(std::string_view integer, std::string_view fraction, unsigned root, unsigned width) {
    PairCollector pairs;
    GroupedDigits digits = ExpandDigits(integer, fraction, root, width, std::ref(pairs));
    return std::move(pairs).groups(std::move(digits));
}

Groups Gather(std::string_view integer, std::string_view fraction, unsigned root, unsigned width) {
    PairCollector pairs;
    GroupedDigits digits = GatherDigits(integer, fraction, root, width, std::ref(pairs));
    return std::move(pairs).groups(std::move(digits));
}

// The pairs shown, with the count of those left out between them, wrapped, indented by two
// spaces.
std::string PairsText(const Groups& groups) {
    std::vector<std::string> pieces;
    const std::vector<std::string>& pairs = groups.pairs;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pieces.push_back(pairs[i] + (i + 1 < pairs.size() ? "," : ""));
        if (i + 1 == kShownEachEnd && groups.count > pairs.size())
            pieces.push_back("… (пропущено групп: " + std::to_string(groups.count - pairs.size()) +
                             "),");
    }
    pieces.front().insert(0, "  ");
    return JoinWrapped(pieces, "  ");
}

// Digits as a numeral: no leading zeros in the integer part ("0" when there is none), no
// trailing zeros in the fraction, a comma only before a fraction.
std::string Tidy(std::string integer, std::string fraction) {
    const std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    const std::size_t last = fraction.find_last_not_of('0');
    fraction = last == std::string::npos ? "" : fraction.substr(0, last + 1);
    return fraction.empty() ? integer : integer + "," + fraction;
}

std::string Shown(std::string_view numeral) { return rtl::CutInMiddle(numeral, kShownDigits); }

}  // namespace

namespace {

// The reading's pieces, a "+" or "=" glued to the term after it; none where there is no reading.
std::vector<std::string> ReadingPieces(std::string_view numeral, std::uint8_t base,
                                       std::string_view value) {
    const std::optional<rtl::NumeralParts> plain = SplitPlain(numeral, base);
    if (!plain || value.empty()) return {};

    const std::string baseText = std::to_string(base);
    const std::size_t count = plain->integer.size() + plain->fraction.size();
    const auto term = [&](std::size_t i) {
        const bool inInteger = i < plain->integer.size();
        const char c = inInteger ? plain->integer[i] : plain->fraction[i - plain->integer.size()];
        const long long power =
            static_cast<long long>(plain->integer.size()) - static_cast<long long>(i) - 1;
        return std::to_string(DigitValue(c)) + "·" + baseText + SuperscriptNumber(power);
    };
    std::vector<std::string> pieces{Shown(numeral) + SubscriptNumber(base), "="};
    const auto add = [&](std::size_t i) {
        if (i > 0) pieces.push_back("+");
        pieces.push_back(term(i));
    };
    if (count <= 2 * kShownEachEnd) {
        for (std::size_t i = 0; i < count; ++i) add(i);
    } else {
        for (std::size_t i = 0; i < kShownEachEnd; ++i) add(i);
        pieces.push_back("+");
        pieces.push_back("… (пропущено слагаемых: " + std::to_string(count - 2 * kShownEachEnd) +
                         ")");
        for (std::size_t i = count - kShownEachEnd; i < count; ++i) add(i);
    }
    pieces.push_back("=");
    pieces.push_back(Shown(value) + SubscriptNumber(10));
    // A "+" or "=" starts its continuation line rather than ending the one before.
    std::vector<std::string> glued;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if ((pieces[i] == "+" || pieces[i] == "=") && i + 1 < pieces.size()) {
            glued.push_back(pieces[i] + " " + pieces[i + 1]);
            ++i;
        } else {
            glued.push_back(pieces[i]);
        }
    }
    return glued;
}

}  // namespace

std::string NumeralReadingText(std::string_view numeral, std::uint8_t base,
                               std::string_view value) {
    std::vector<std::string> pieces = ReadingPieces(numeral, base, value);
    if (pieces.empty()) return {};
    pieces.front().insert(0, "  ");
    return "Чтение числа: каждая цифра умножается на основание в степени её разряда\n" +
           JoinWrapped(pieces, "    ");
}

std::string NumeralReadingLine(std::string_view numeral, std::uint8_t base,
                               std::string_view value) {
    std::string line;
    for (const std::string& piece : ReadingPieces(numeral, base, value)) {
        if (!line.empty()) line += ' ';
        line += piece;
    }
    return line;
}

std::string DigitGroupsText(std::string_view numeral, std::uint8_t srcBase, std::uint8_t trgBase) {
    const std::optional<rtl::NumeralParts> plain = SplitPlain(numeral, srcBase);
    if (!plain || trgBase > rtl::kExactDigits) return {};
    const std::optional<CommonRoot> common = FindCommonRoot(srcBase, trgBase);
    if (!common) return {};
    const unsigned root = common->root;
    const std::string rootText = std::to_string(root);

    const std::string srcText = std::to_string(srcBase);
    const std::string trgText = std::to_string(trgBase);
    const std::string srcPower = std::to_string(common->srcPower);
    const std::string trgPower = std::to_string(common->trgPower);
    const std::string expandLine =
        "каждая цифра — группа из " + srcPower + " цифр по основанию " + rootText;
    const std::string gatherLine = "каждые " + trgPower +
                                   (common->trgPower <= 4 ? " цифры" : " цифр") +
                                   " от запятой — одна цифра по основанию " + trgText;
    std::string out;
    if (common->srcPower > 1 && common->trgPower > 1) {
        out = "Короткий путь через основание " + rootText + ": " + srcText + " = " + rootText +
              SuperscriptNumber(common->srcPower) + ", " + trgText + " = " + rootText +
              SuperscriptNumber(common->trgPower) + "\n";
    } else if (common->srcPower > 1) {
        out = "Короткий путь: " + srcText + " = " + rootText + SuperscriptNumber(common->srcPower) +
              ", " + expandLine + "\n";
    } else {
        out = "Короткий путь: " + trgText + " = " + rootText + SuperscriptNumber(common->trgPower) +
              ", " + gatherLine + "\n";
    }

    std::string integer(plain->integer);
    std::string fraction(plain->fraction);
    std::vector<std::string> chain{"  " + Shown(numeral) + SubscriptNumber(srcBase)};
    if (common->srcPower > 1) {
        const Groups expanded = Expand(integer, fraction, root, common->srcPower);
        if (common->trgPower > 1) out += "  " + expandLine + ":\n";
        out += PairsText(expanded);
        integer = expanded.integer;
        fraction = expanded.fraction;
        if (common->trgPower > 1)
            chain.push_back("= " + Shown(Tidy(integer, fraction)) + SubscriptNumber(root));
    }
    if (common->trgPower > 1) {
        const Groups gathered = Gather(integer, fraction, root, common->trgPower);
        if (common->srcPower > 1) out += "  " + gatherLine + ":\n";
        out += PairsText(gathered);
        integer = gathered.integer;
        fraction = gathered.fraction;
    }
    chain.push_back("= " + Shown(Tidy(integer, fraction)) + SubscriptNumber(trgBase));
    return out + JoinWrapped(chain, "    ");
}
