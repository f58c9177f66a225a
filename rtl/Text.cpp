/*
 * Makes text ready to be shown: hidden characters escaped, numbers spelled in raised or lowered
 * digits, words wrapped into lines. Escaping consumes its input from the front, one character or
 * one malformed byte at a time, and appends to the caller's string. Wrapping splits text into
 * words and hands them to the joiner, which measures width in characters rather than bytes.
 */
#include "rtl/Text.h"

#include "rtl/Digits.h"
#include "rtl/Utf8.h"

namespace rtl {

namespace {

void AppendByte(std::string& to, unsigned char b) {
    to += "\\x";
    to += kDigitChars[b >> 4];
    to += kDigitChars[b & 0xF];
}

void AppendCode(std::string& to, char32_t code) {
    to += "\\u{";
    // Starts at the top hex digit: four digits up to U+FFFF, six above it, so 0x9B gives 009B and
    // 0x1F600 gives 01F600.
    for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        to += kDigitChars[(code >> shift) & 0xF];
    to += '}';
}

// The digits of `n` in decimal, each written as `scripts` writes it.
std::string ScriptDigits(unsigned long long n, const char* const (&scripts)[10]) {
    std::string out;
    // The table holds strings because each of these digits takes several bytes in UTF-8.
    for (const char c : std::to_string(n)) out += scripts[c - '0'];
    return out;
}

}  // namespace

void AppendEscaped(std::string& to, std::string_view text, bool marks, ControlForm controls) {
    while (!text.empty()) {
        const auto b = static_cast<unsigned char>(text[0]);
        // A C0 control or DEL is one byte of UTF-8, but a terminal obeys it.
        if (b < 0x20 || b == 0x7F) {
            if (controls == ControlForm::Character) {
                AppendCode(to, b);
            } else {
                AppendByte(to, b);
            }
            text.remove_prefix(1);
            continue;
        }
        const Decoded d = DecodeUtf8(text);
        // Only one byte is dropped after a failed decode, so decoding resumes at the next: "\xE2"
        // before "5" gives \xE2, then a plain 5.
        if (d.length == 0) {
            AppendByte(to, b);
            text.remove_prefix(1);
        } else if (IsHiddenControl(d.code) || (marks && IsCombiningMark(d.code))) {
            AppendCode(to, d.code);
            text.remove_prefix(d.length);
        } else {
            to.append(text.substr(0, d.length));
            text.remove_prefix(d.length);
        }
    }
}

std::string SubscriptNumber(unsigned n) {
    static constexpr const char* kDigits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    return ScriptDigits(n, kDigits);
}

std::string SuperscriptNumber(long long n) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    // The magnitude taken as unsigned, so the most negative number has one too.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string out = n < 0 ? "⁻" : "";
    out += ScriptDigits(magnitude, kDigits);
    return out;
}

std::string JoinWrapped(const std::vector<std::string>& pieces, std::string_view indent) {
    std::string out;
    std::size_t column = 0;
    for (const std::string& piece : pieces) {
        const std::size_t width = Utf8Columns(piece);
        // The 1 is the joining space: 75 columns and a 2-wide piece make exactly 78 and stay. At
        // column 0 nothing breaks, so an overlong first piece leaves no blank line above it.
        if (column > 0 && column + 1 + width > kLineColumns) {
            out += '\n';
            out += indent;
            column = Utf8Columns(indent);
        } else if (column > 0) {
            out += ' ';
            ++column;
        }
        out += piece;
        column += width;
    }
    return out + '\n';
}

std::string WrapWords(std::string_view text, std::string_view indent) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        // Neighbouring, leading or trailing spaces give empty stretches, which are skipped.
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (words.empty()) return "\n";
    // JoinWrapped indents only the lines after a break, so the first indent travels inside the
    // first word and counts in its width.
    words.front().insert(0, indent);
    return JoinWrapped(words, indent);
}

}  // namespace rtl
