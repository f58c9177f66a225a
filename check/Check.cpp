#include "check/Check.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "exact/ExactCut.h"
#include "reports/Details.h"
#include "rtl/Digits.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

using rtl::Append;

std::string Number(std::size_t n) { return std::to_string(n); }
std::string Number(int n) { return std::to_string(n); }

// A digit's value in the one alphabet (the answer's digits are capitals by now), or -1.
int DigitValue(char c) {
    const std::uint8_t value = rtl::kExactDigitValues[static_cast<unsigned char>(c)];
    return value == rtl::kNoDigit ? -1 : value;
}

// A value below the alphabet's size, or below the base where a carry stops at the base.
char DigitChar(int value) { return rtl::kDigitChars[value]; }

// A numeral as its digits, upper-case, the integer part and the fraction apart.
struct Numeral {
    std::string whole;
    std::string fraction;
    bool operator==(const Numeral&) const = default;
};

// The value's own form: no leading zeros in the integer part ("0" for none), no trailing zeros
// in the fraction; two numerals with the same value in one base have the same form.
Numeral Normalized(std::string_view whole, std::string_view fraction) {
    std::size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    std::size_t end = fraction.size();
    while (end > 0 && fraction[end - 1] == '0') --end;
    Numeral numeral;
    numeral.whole = whole.empty() ? std::string("0") : std::string(whole.substr(lead));
    numeral.fraction = fraction.substr(0, end);
    return numeral;
}

// The text of a numeral with a comma, as the words quote it: "0,28", "FF"; a long one cut in the
// middle (ShortenLongText), so a verdict on a task of a million digits stays readable.
std::string Text(const Numeral& numeral) {
    std::string text = numeral.whole;
    if (!numeral.fraction.empty()) Append(text, {",", numeral.fraction});
    return ShortenLongText(text);
}

// A result of the program or of the exact mode ("0,28", "FF", "0,"), as written.
Numeral Split(std::string_view text) {
    const rtl::NumeralParts parts = rtl::SplitAtComma(text);
    return {std::string(parts.integer), std::string(parts.fraction)};
}

// The Latin capital a Cyrillic look-alike stands for, or 0.
char LatinOf(char32_t code) {
    const char latin = rtl::LatinLookAlike(code);
    return latin >= 'a' && latin <= 'z' ? static_cast<char>(latin - 'a' + 'A') : latin;
}

// A student's answer read as a numeral: every digit (a Cyrillic look-alike read as its Latin
// letter, a small letter as its capital), where it stands, and what was odd about it.
struct Answer {
    std::string digits;          // upper-case Latin
    std::size_t begin = 0;       // the first byte after the blanks at the start
    std::size_t wholeCount = 0;  // the digits before the separator
    std::optional<std::size_t> separator;
    bool point = false;
    std::optional<std::size_t> cyrillic;  // the first Cyrillic look-alike
    std::optional<std::size_t> small;     // the first small letter
    bool blanks = false;                  // blanks at an end, dropped
    // Not a numeral: why, and the character at fault where there is one.
    std::string refusal;
    std::optional<std::size_t> badAt;

    std::string_view whole() const { return std::string_view(digits).substr(0, wholeCount); }
    std::string_view fraction() const { return std::string_view(digits).substr(wholeCount); }
};

Answer ReadAnswer(std::string_view text) {
    Answer answer;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    answer.blanks = begin > 0 || end < text.size();
    answer.begin = begin;
    if (begin == end) {
        answer.refusal = "empty";
        return answer;
    }
    for (std::size_t i = begin; i < end;) {
        const rtl::Decoded decoded = rtl::DecodeUtf8(text.substr(i, end - i));
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        char digit = 0;
        if (decoded.length == 1) {
            const char c = static_cast<char>(decoded.code);
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) digit = c;
            if (c >= 'a' && c <= 'z') {
                digit = static_cast<char>(c - 'a' + 'A');
                if (!answer.small) answer.small = i;
            }
            if (c == ',' || c == '.') {
                if (answer.separator) {
                    answer.refusal = "separators";
                    answer.badAt = i;
                    return answer;
                }
                answer.separator = i;
                answer.point = c == '.';
                answer.wholeCount = answer.digits.size();
                i += length;
                continue;
            }
        } else if (decoded.length > 1) {
            digit = LatinOf(decoded.code);
            if (digit != 0 && !answer.cyrillic) answer.cyrillic = i;
        }
        if (digit == 0) {
            answer.refusal = "character";
            answer.badAt = i;
            return answer;
        }
        answer.digits += digit;
        i += length;
    }
    if (!answer.separator) answer.wholeCount = answer.digits.size();
    if (answer.digits.empty()) answer.refusal = "no digit";
    return answer;
}

// The leading zeros of the answer's integer part that its value's form drops.
std::size_t LeadingZeros(std::string_view whole) {
    std::size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    return lead;
}

// One right answer: as written (the fraction cut at the precision) and in its value's form.
struct Right {
    Numeral written;
    Numeral value;
    bool goesOn = false;  // the exact digits go on past the precision
};

Right RightOf(std::string_view text, bool goesOn) {
    Right right;
    right.written = Split(text);
    right.value = Normalized(right.written.whole, right.written.fraction);
    right.goesOn = goesOn;
    return right;
}

// The value one unit of the last place above `written` (the precision's last digit, or the
// integer part's last at precision 0): the digits rounded up instead of cut.
Numeral RoundedUp(const Numeral& written, std::size_t precision, int base) {
    std::string digits = written.whole;
    std::string fraction = written.fraction;
    fraction.resize(precision, '0');
    digits += fraction;
    std::size_t i = digits.size();
    bool carry = true;
    while (carry && i > 0) {
        --i;
        int value = DigitValue(digits[i]) + 1;
        carry = value == base;
        if (carry) value = 0;
        digits[i] = DigitChar(value);
    }
    std::size_t wholeSize = written.whole.size();
    if (carry) {
        digits.insert(digits.begin(), '1');
        ++wholeSize;
    }
    return Normalized(std::string_view(digits).substr(0, wholeSize),
                      std::string_view(digits).substr(wholeSize));
}

// Whether `given` (the answer's digits) writes `right` with one or more digits above 9 as their
// two decimal digits ("1015" for "AF"), letters allowed elsewhere; the answer index of the first
// such pair, or none. Past `right`, `given` may hold only zeros where `zerosAfter`.
std::optional<std::size_t> TwoDigitLetters(std::string_view given, std::string_view right,
                                           bool zerosAfter, bool& matched) {
    matched = false;
    std::optional<std::size_t> first;
    std::size_t i = 0;
    for (const char r : right) {
        const int value = DigitValue(r);
        if (i < given.size() && given[i] == r) {
            ++i;
            continue;
        }
        if (value < 10 || i + 1 >= given.size()) return std::nullopt;
        if (given[i] != DigitChar(value / 10) || given[i + 1] != DigitChar(value % 10))
            return std::nullopt;
        if (!first) first = i;
        i += 2;
    }
    for (; i < given.size(); ++i)
        if (!zerosAfter || given[i] != '0') return std::nullopt;
    matched = true;
    return first;
}

// Binary digits `bits` (a multiple of `k` long) read in groups of `k` as digits of base 2^k.
std::string Grouped(const std::string& bits, std::size_t k) {
    std::string digits;
    for (std::size_t i = 0; i + k <= bits.size(); i += k) {
        int value = 0;
        for (std::size_t j = 0; j < k; ++j) value = value * 2 + (bits[i + j] - '0');
        digits += DigitChar(value);
    }
    return digits;
}

// The answers of the task with the groups of binary digits padded on the wrong side of one part
// or of both: between base 2 and base 8 or 16, an integer part grouped from its left end (the
// missing zeros written on the right), a fraction grouped from its right end; the other way, a
// digit's bits padded with zeros on the right. Empty for other bases.
std::vector<Numeral> GroupSlips(const std::string& numeral, int srcBase, int trgBase,
                                std::size_t precision) {
    std::vector<Numeral> slips;
    const bool fromBinary = srcBase == 2 && (trgBase == 8 || trgBase == 16);
    const bool toBinary = trgBase == 2 && (srcBase == 8 || srcBase == 16);
    if (!fromBinary && !toBinary) return slips;
    const std::size_t k = (fromBinary ? trgBase : srcBase) == 8 ? 3 : 4;
    std::string parts[2];
    std::size_t part = 0;
    for (const char typed : numeral) {
        const char c = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
        if (c == ',' && part == 0) {
            part = 1;
            continue;
        }
        const int value = DigitValue(c);
        if (value < 0 || value >= srcBase) return slips;
        parts[part] += c;
    }
    // [side][part]: the right and the wrong form of each part.
    std::string forms[2][2];
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string& digits = parts[p];
        if (fromBinary) {
            const std::size_t pad = (k - digits.size() % k) % k;
            const std::string zeros(pad, '0');
            // The integer part is grouped from the comma leftwards, the fraction rightwards.
            const std::string rightBits = p == 0 ? zeros + digits : digits + zeros;
            const std::string wrongBits = p == 0 ? digits + zeros : zeros + digits;
            forms[0][p] = Grouped(rightBits, k);
            forms[1][p] = Grouped(wrongBits, k);
        } else {
            for (const char c : digits) {
                std::string bits;
                for (int value = DigitValue(c); value > 0; value /= 2)
                    bits.insert(bits.begin(), static_cast<char>('0' + value % 2));
                if (bits.empty()) bits = "0";
                const std::string zeros(k - bits.size(), '0');
                forms[0][p] += zeros + bits;
                forms[1][p] += bits + zeros;
            }
        }
    }
    for (std::size_t side = 0; side < 2; ++side) {
        forms[side][1].resize(std::min(forms[side][1].size(), precision));
    }
    const Numeral right = Normalized(forms[0][0], forms[0][1]);
    for (const auto& [w, f] : {std::pair<std::size_t, std::size_t>{1, 0}, {0, 1}, {1, 1}}) {
        const Numeral slip = Normalized(forms[w][0], forms[f][1]);
        if (!(slip == right)) slips.push_back(slip);
    }
    return slips;
}

// The reason the details give for the program's answer differing from the exact one cut at
// the precision, as one paragraph ("Почему 0,28, а не 0,29: …"); empty where they agree or
// there is no exact result.
std::string WhyTheyDiffer(const BoxClick& click) {
    const ClickValues& values = click.values();
    if (!values.exactKind) return {};
    const AnswerReason reason = AnswerWhy(ClickDetails{{values}, click.boxes(), click.outcome()});
    return reason.answerCase == AnswerCase::Exact ? std::string() : reason.words;
}

// The first digit where the answer differs from the right one: which one (the right answer's
// place), the answer's digit there (its index among the answer's digits, where it has one), and
// the two digits (0 where there is none).
struct Difference {
    DigitPlace place;
    std::optional<std::size_t> answerDigit;
    char given = 0;
    char right = 0;
};

class Checker {
public:
    Checker(const BoxClick& click, std::string_view text)
        : click_(click), text_(text), answer_(ReadAnswer(text)) {}

    CheckVerdict run();

private:
    const BoxNumbers& numbers() const { return *click_.outcome().numbers; }
    int trgBase() const { return numbers().trgBase; }

    void notes();
    void markBytes(std::size_t begin, std::size_t end);
    void markDigit(std::size_t index);
    std::size_t digitByte(std::size_t index) const;
    void say(std::string_view key, std::string words);
    bool right();
    bool unchanged();
    bool direction();
    bool digit();
    bool twoDigitLetters();
    bool precision();
    bool rounded();
    bool reversed();
    bool groups();
    Difference difference() const;
    void nameDifference(bool wrongLetter);
    std::string quoted(std::size_t at) const;

    const BoxClick& click_;
    std::string_view text_;
    Answer answer_;
    Numeral value_;
    std::size_t lead_ = 0;
    std::vector<Right> rights_;  // the exact answer cut at the precision first, then the program's
    std::optional<std::size_t> exactIndex_;
    std::vector<std::string> notes_;
    CheckVerdict verdict_;
};

// Counted in bytes, for the command line's caret, and in UTF-16 units, as the page and the window
// select.
void Checker::markBytes(std::size_t begin, std::size_t end) {
    verdict_.markStartBytes = begin;
    verdict_.markEndBytes = end;
    verdict_.markStartUnits = rtl::Utf16Units(text_, begin);
    verdict_.markEndUnits = rtl::Utf16Units(text_, end);
}

// Where the answer's digit number `index` (from 0) starts: found again by walking the answer,
// which keeps no offset per digit (an answer of many megabytes would need eight bytes per digit
// for them). Every character of a numeral is a digit or its one separator.
std::size_t Checker::digitByte(std::size_t index) const {
    std::size_t count = 0;
    std::size_t i = answer_.begin;
    while (i < text_.size()) {
        if (answer_.separator != i) {
            if (count == index) return i;
            ++count;
        }
        const std::size_t length = rtl::DecodeUtf8(text_.substr(i)).length;
        i += length == 0 ? 1 : length;
    }
    return text_.size();
}

void Checker::markDigit(std::size_t index) {
    const std::size_t at = digitByte(index);
    markBytes(at, rtl::CharacterEnd(text_, at));
}

std::string Checker::quoted(std::size_t at) const {
    std::string text = "«";
    text += text_.substr(at, rtl::CharacterEnd(text_, at) - at);
    text += "»";
    return text;
}

void Checker::say(std::string_view key, std::string words) {
    verdict_.key = key;
    verdict_.words = std::move(words);
}

// What was accepted as written, and the slips of form beside wrong digits.
void Checker::notes() {
    if (answer_.blanks) notes_.emplace_back("Пробелы по краям не учитываются.");
    if (answer_.wholeCount == 0) notes_.emplace_back("Перед запятой пишут 0.");
    if (lead_ > 0) notes_.emplace_back("Ведущие нули в целой части не нужны.");
    const std::string_view fraction = answer_.fraction();
    if (!fraction.empty() && fraction.back() == '0')
        notes_.emplace_back("Нули в конце дробной части не нужны.");
    if (answer_.small)
        notes_.emplace_back("Строчные буквы приняты как цифры; обычно их пишут заглавными.");
}

bool Checker::right() {
    std::optional<std::size_t> which;
    for (std::size_t i = 0; i < rights_.size() && !which; ++i)
        if (rights_[i].value == value_) which = i;
    if (!which) return false;
    const Right& program = rights_.back();
    const bool differ = rights_.size() > 1;
    const bool exact = differ && *which == 0;
    std::string words;
    if (answer_.cyrillic) {
        Append(words,
               {"Цифры верны, но ", quoted(*answer_.cyrillic),
                " — русская буква, а цифры пишут латинскими: ", Text(rights_[*which].value), "."});
        markBytes(*answer_.cyrillic, rtl::CharacterEnd(text_, *answer_.cyrillic));
        say("cyrillic", words);
        return true;
    }
    if (answer_.point) {
        Append(words, {"Цифры верны, но дробную часть отделяют запятой, а не точкой: ",
                       Text(rights_[*which].value), "."});
        markBytes(*answer_.separator, *answer_.separator + 1);
        say("point", words);
        return true;
    }
    const std::string precision = Number(numbers().precision);
    if (!differ) {
        Append(words, {"Верно: ", Text(program.value), "."});
        say("right", words);
        return true;
    }
    const std::string exactText = Text(rights_[0].written);
    const std::string programText = Text(program.written);
    const std::string why = WhyTheyDiffer(click_);
    if (exact) {
        Append(words,
               {"Верно: ", exactText, " — точный результат, отсечённый до точности ", precision,
                "; так получается при переводе вручную. Программа даёт ", programText, "."});
    } else {
        Append(words, {"Верно: ", programText,
                       " — ответ программы. Точный результат, отсечённый до точности ", precision,
                       ", — ", exactText, "; так получается при переводе вручную."});
    }
    if (!why.empty()) Append(words, {" ", why});
    say(exact ? "right-exact" : "right", words);
    return true;
}

bool Checker::unchanged() {
    const BoxNumbers& n = numbers();
    if (n.srcBase == n.trgBase) return false;
    const Answer source = ReadAnswer(click_.boxes().srcNum);
    if (!source.refusal.empty() || source.cyrillic) return false;
    if (!(Normalized(source.whole(), source.fraction()) == value_)) return false;
    std::string words;
    Append(words, {"Неверно: это исходное число, оно ещё не переведено в систему счисления с "
                   "основанием ",
                   Number(n.trgBase), "."});
    say("unchanged", words);
    return true;
}

bool Checker::direction() {
    const BoxNumbers& n = numbers();
    if (n.srcBase == n.trgBase) return false;
    const BoxTexts& boxes = click_.boxes();
    const BoxClick swapped(BoxTexts{boxes.trgBase, boxes.srcNum, boxes.srcBase, boxes.trgPrecision},
                           OnOutOfMemory::Throw);
    if (!swapped.converted()) return false;
    std::vector<Numeral> slips{Normalized(Split(swapped.outcome().result).whole,
                                          Split(swapped.outcome().result).fraction)};
    const ClickPart& exact = swapped.exact();
    if (!exact.fault) {
        const Numeral cut = Split(ExactCutAt(exact.text, n.precision));
        slips.push_back(Normalized(cut.whole, cut.fraction));
    }
    if (std::find(slips.begin(), slips.end(), value_) == slips.end()) return false;
    const std::string src = Number(n.srcBase);
    const std::string trg = Number(n.trgBase);
    std::string words;
    Append(words, {"Неверно: перевод сделан в обратную сторону — число прочитано в системе "
                   "счисления с основанием ",
                   trg, " и переведено в систему с основанием ", src,
                   ". Нужно наоборот: из системы с основанием ", src, " в систему с основанием ",
                   trg, "."});
    say("direction", words);
    return true;
}

bool Checker::digit() {
    const int base = trgBase();
    for (std::size_t i = 0; i < answer_.digits.size(); ++i) {
        if (DigitValue(answer_.digits[i]) < base) continue;
        std::string words;
        Append(words, {"Неверно: в системе счисления с основанием ", Number(base), " нет цифры ",
                       quoted(digitByte(i)), "."});
        if (base <= 36) {
            words += " Её цифры:";
            for (int value = 0; value < base; ++value) {
                words += ' ';
                words += DigitChar(value);
            }
            words += ".";
        }
        markDigit(i);
        say("digit", words);
        return true;
    }
    return false;
}

bool Checker::twoDigitLetters() {
    const std::string_view whole = answer_.whole().substr(lead_);
    for (const Right& right : rights_) {
        bool wholeMatched = false;
        bool fractionMatched = false;
        const std::optional<std::size_t> inWhole =
            TwoDigitLetters(whole, right.value.whole, false, wholeMatched);
        const std::optional<std::size_t> inFraction =
            TwoDigitLetters(answer_.fraction(), right.value.fraction, true, fractionMatched);
        if (!wholeMatched || !fractionMatched || (!inWhole && !inFraction)) continue;
        const std::size_t index = inWhole ? answer_.wholeCount - whole.size() + *inWhole
                                          : answer_.wholeCount + *inFraction;
        const int value = (answer_.digits[index] - '0') * 10 + (answer_.digits[index + 1] - '0');
        std::string pair = answer_.digits.substr(index, 2);
        std::string words;
        Append(words, {"Неверно: цифра больше 9 записана двумя десятичными цифрами (", pair,
                       "). В системе счисления с основанием ", Number(trgBase()),
                       " каждая цифра пишется одним знаком: ", pair, " = ",
                       std::string(1, DigitChar(value)), ". Правильно: ", Text(right.value), "."});
        markBytes(digitByte(index), rtl::CharacterEnd(text_, digitByte(index + 1)));
        say("letters", words);
        return true;
    }
    return false;
}

bool Checker::precision() {
    const std::size_t precision = numbers().precision;
    const std::string_view fraction = std::string_view(value_.fraction);
    for (const Right& right : rights_) {
        if (right.value.whole != value_.whole) continue;
        std::string padded = right.written.fraction;
        if (padded.size() < precision) padded.resize(precision, '0');
        const bool tooMany =
            fraction.size() > precision && fraction.substr(0, padded.size()) == padded;
        const bool tooFew =
            fraction.size() < right.value.fraction.size() &&
            std::string_view(right.value.fraction).substr(0, fraction.size()) == fraction;
        if (!tooMany && !tooFew) continue;
        std::string words;
        Append(words, {"Неверно: цифры верны, но после запятой их ",
                       Number(answer_.fraction().size()), ", а "});
        if (tooMany) {
            Append(words, {"точность — ", Number(precision), ": лишние цифры отбрасываются"});
        } else {
            Append(words, {"нужно ", Number(right.value.fraction.size())});
        }
        Append(words, {". Правильно: ", Text(right.value), "."});
        say("precision", words);
        return true;
    }
    return false;
}

bool Checker::rounded() {
    // Rounding up is a slip only where there are digits past the precision to round.
    const Right& right = rights_.front();
    if (!exactIndex_ || !right.goesOn) return false;
    if (!(RoundedUp(right.written, numbers().precision, trgBase()) == value_)) return false;
    std::string words;
    Append(words, {"Неверно: последняя цифра округлена вверх. Цифры сверх точности (",
                   Number(numbers().precision),
                   ") отбрасываются, а не округляются: ", Text(right.value), "."});
    say("rounded", words);
    return true;
}

bool Checker::reversed() {
    for (const Right& right : rights_) {
        const std::string& whole = right.value.whole;
        std::string backwards(whole.rbegin(), whole.rend());
        if (backwards == whole) continue;
        if (Normalized(backwards, {}).whole != value_.whole) continue;
        std::string words;
        Append(words,
               {"Неверно: цифры целой части записаны в обратном порядке. Остатки от "
                "деления на ",
                Number(trgBase()), " читают снизу вверх, от последнего к первому: целая часть — ",
                ShortenLongText(whole), "."});
        say("reversed", words);
        return true;
    }
    return false;
}

bool Checker::groups() {
    const BoxNumbers& n = numbers();
    const std::vector<Numeral> slips =
        GroupSlips(click_.boxes().srcNum, n.srcBase, n.trgBase, n.precision);
    if (std::find(slips.begin(), slips.end(), value_) == slips.end()) return false;
    std::string words;
    if (n.srcBase == 2) {
        Append(words, {"Неверно: двоичные цифры разбиты на группы по ", n.trgBase == 8 ? "3" : "4",
                       " не с той стороны. В целой части группы отсчитывают от запятой влево и "
                       "недостающие нули дописывают слева, в дробной — от запятой вправо и нули "
                       "дописывают справа. Правильно: ",
                       Text(rights_.front().value), "."});
    } else {
        Append(words, {"Неверно: каждую цифру записывают ", n.srcBase == 8 ? "тремя" : "четырьмя",
                       " двоичными цифрами, и недостающие нули дописывают слева (1 = ",
                       n.srcBase == 8 ? "001" : "0001",
                       "), а не справа. Правильно: ", Text(rights_.front().value), "."});
    }
    say("groups", words);
    return true;
}

Difference Checker::difference() const {
    const Numeral& right = rights_.front().value;
    const std::string& given = value_.whole;
    const bool hasWhole = answer_.wholeCount > 0;
    Difference d;
    const std::size_t common = std::min(given.size(), right.whole.size());
    for (std::size_t i = 0; i <= common; ++i) {
        if (i < common && given[i] == right.whole[i]) continue;
        if (i == common && given.size() == right.whole.size()) break;
        d.place = {DigitPart::Integer, i + 1};
        if (i < given.size()) {
            d.given = given[i];
            if (hasWhole) d.answerDigit = lead_ + i;
        }
        if (i < right.whole.size()) d.right = right.whole[i];
        return d;
    }
    std::string padded = rights_.front().written.fraction;
    if (padded.size() < numbers().precision) padded.resize(numbers().precision, '0');
    const std::string& fraction = value_.fraction;
    for (std::size_t j = 0; j < std::max(fraction.size(), right.fraction.size()); ++j) {
        const char g = j < fraction.size() ? fraction[j] : 0;
        const char r = j < padded.size() ? padded[j] : 0;
        if (g == r || (g == 0 && r == '0')) continue;
        d.place = {DigitPart::Fraction, j + 1};
        d.given = g;
        d.right = r;
        if (g != 0) d.answerDigit = answer_.wholeCount + j;
        return d;
    }
    return d;
}

// The first wrong digit in words, marked, with the step that gives the right one; `wrongLetter`
// makes the key "letters" where both digits are letters.
void Checker::nameDifference(bool wrongLetter) {
    const Difference d = difference();
    const bool fraction = d.place.part == DigitPart::Fraction;
    const std::string k = Number(d.place.position);
    std::string sentence;
    if (d.given != 0 && d.right != 0) {
        if (wrongLetter && DigitValue(d.given) >= 10 && DigitValue(d.right) >= 10) {
            std::string words;
            Append(words,
                   {"Неверно: буква ", std::string(1, d.given), " означает ",
                    Number(static_cast<std::size_t>(DigitValue(d.given))), ", а здесь нужна цифра ",
                    Number(static_cast<std::size_t>(DigitValue(d.right))), " — ",
                    std::string(1, d.right), "."});
            say("letters", words);
        }
        Append(sentence,
               {"Первая неверная цифра — ", k, "-я ", fraction ? "после запятой" : "в целой части",
                ": ", std::string(1, d.given), " вместо ", std::string(1, d.right), "."});
    } else if (d.given != 0) {
        const std::size_t need =
            fraction
                ? std::max<std::size_t>(numbers().precision, rights_.front().value.fraction.size())
                : rights_.front().value.whole.size();
        Append(sentence, {fraction ? "После запятой" : "В целой части", " лишние цифры, начиная с ",
                          k, "-й: их должно быть ", Number(need), "."});
    } else if (d.right != 0) {
        Append(sentence, {fraction ? "После запятой" : "В целой части", " не хватает цифр: ", k,
                          "-я должна быть ", std::string(1, d.right), "."});
    } else {
        return;
    }
    if (verdict_.key.empty()) say("wrong", "Неверно.");
    verdict_.words += " ";
    verdict_.words += sentence;
    verdict_.wrongDigit = d.place;
    if (d.answerDigit && verdict_.markEndBytes == 0) markDigit(*d.answerDigit);
    if (d.right != 0) {
        if (const std::optional<HandWork>& work = click_.handWork())
            verdict_.step = HandStepText(*work, d.place);
    }
}

CheckVerdict Checker::run() {
    if (!answer_.refusal.empty()) {
        std::string words;
        if (answer_.refusal == "empty") {
            Append(words, {"Ответ пуст: впишите число в системе счисления с основанием ",
                           Number(trgBase()), "."});
        } else if (answer_.refusal == "separators") {
            words =
                "Это не запись числа: в нём больше одной запятой, а дробную часть отделяет "
                "одна.";
        } else if (answer_.refusal == "character") {
            Append(words, {"Это не запись числа: символ ", quoted(*answer_.badAt),
                           " — не цифра и не запятая."});
        } else {
            words = "Это не запись числа: в нём нет ни одной цифры.";
        }
        if (answer_.badAt) markBytes(*answer_.badAt, rtl::CharacterEnd(text_, *answer_.badAt));
        say("not-a-numeral", words);
        return verdict_;
    }
    lead_ = LeadingZeros(answer_.whole());
    value_ = Normalized(answer_.whole(), answer_.fraction());
    if (const ExactNumber* exact = click_.exactNumber()) {
        rights_.push_back(
            RightOf(ExactCutAt(exact->text, numbers().precision), exact->kind != ExactKind::Exact));
        exactIndex_ = 0;
    }
    const Right program = RightOf(click_.outcome().result, false);
    if (rights_.empty() || !(rights_.front().value == program.value)) rights_.push_back(program);
    notes();
    if (!right()) {
        if (answer_.cyrillic) {
            std::string note;
            Append(note, {"Кроме того, ", quoted(*answer_.cyrillic),
                          " — русская буква, а цифры пишут латинскими."});
            notes_.push_back(note);
        }
        if (answer_.point)
            notes_.emplace_back("Кроме того, дробную часть отделяют запятой, а не точкой.");
        const bool named = unchanged() || direction() || digit() || twoDigitLetters() ||
                           precision() || rounded() || reversed() || groups();
        if (verdict_.key != "digit") nameDifference(!named);
    }
    for (const std::string& note : notes_) {
        if (!verdict_.note.empty()) verdict_.note += ' ';
        verdict_.note += note;
    }
    return verdict_;
}

}  // namespace

bool IsRight(const CheckVerdict& verdict) {
    return verdict.key == "right" || verdict.key == "right-exact";
}

CheckVerdict CheckAnswer(const BoxClick& click, std::string_view answer) {
    return Checker(click, answer).run();
}

std::string VerdictLines(const CheckVerdict& verdict, std::string_view answer, LineForm form) {
    std::string lines = rtl::WrapWords(InLineForm(verdict.words, form));
    if (verdict.markEndBytes > verdict.markStartBytes)
        lines += CaretLines(answer, verdict.markStartBytes, {}, form);
    if (!verdict.step.empty()) {
        std::string step = "Шаг: ";
        step += InLineForm(verdict.step, form);
        lines += rtl::WrapWords(step);
    }
    if (!verdict.note.empty()) {
        std::string note = "Примечание: ";
        note += InLineForm(verdict.note, form);
        lines += rtl::WrapWords(note);
    }
    return lines;
}

std::string VerdictLine(const CheckVerdict& verdict) {
    std::string text = verdict.words;
    if (!verdict.step.empty()) Append(text, {" Шаг: ", verdict.step});
    if (!verdict.note.empty()) Append(text, {" Примечание: ", verdict.note});
    std::string line;
    rtl::AppendEscaped(line, text);
    return line;
}
