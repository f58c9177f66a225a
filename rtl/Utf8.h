#pragma once
// The rules of UTF-8 text, in one place: decoding and validation, stepping by characters, the
// columns a terminal shows (a combining mark sharing its letter's column), the UTF-16 units a
// browser or Qt counts, and a long text cut in the middle. A "character" is a code point; a byte
// that starts none (a stray continuation byte, a malformed sequence) is walked over as one.
//   DecodeUtf8("щ5")            -> {U+0449, 2}
//   DecodeUtf8("\xC0\xAF")      -> {0, 0}      an overlong '/' is no character
//   Utf8Columns("делимое")      -> 7           fourteen bytes
//   ColumnOf("e\u0301e\u0301G", 6) -> 2     G (byte 6) is the third column: accents share
//   Utf16Units("\xF0\x9F\x98\x80" "5", 4) -> 2   a character past U+FFFF is a surrogate pair
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// The code point of the UTF-8 character at the start of `text` and its length in bytes, or a
// length of 0 where the first byte starts no well-formed character: a stray continuation byte,
// an overlong form, a surrogate, a code point past U+10FFFF, a character cut short (or no byte).
//   DecodeUtf8("A")              -> {0x41, 1}
//   DecodeUtf8("\xE2\x80\xA6")   -> {0x2026, 3}
//   DecodeUtf8("\xED\xA0\x80")   -> {0, 0}      U+D800, a surrogate
//   DecodeUtf8("\xD1")           -> {0, 0}      cut short
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

constexpr Decoded DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1Fu;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0Fu;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07u;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0u) != 0x80u) return {};
        code = (code << 6) | (b & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// A byte that is not 10xxxxxx: it starts a character (or is a malformed byte of its own).
constexpr bool IsCharacterStart(unsigned char byte) { return (byte & 0xC0u) != 0x80u; }

// The number of characters of a text: one per byte that starts one, so a Cyrillic letter (two
// bytes) counts one, and a malformed byte counts one. This is the width a table or a wrapped
// line of plain text gives a cell; a combining mark counts here too (see ColumnOf).
//   Utf8Columns("abc") -> 3     Utf8Columns("a\x80" "b") -> 2     Utf8Columns("\xD0") -> 1
constexpr std::size_t Utf8Columns(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (IsCharacterStart(static_cast<unsigned char>(c))) ++n;
    return n;
}

// The byte index of the character `n` characters after byte `from` (a character's start), or the
// text's size when there are fewer.
//   Utf8Forward("щ5x", 0, 2) -> 3     the byte where the third character starts
constexpr std::size_t Utf8Forward(std::string_view text, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!IsCharacterStart(static_cast<unsigned char>(text[i]))) continue;
        if (n == 0) return i;
        --n;
    }
    return text.size();
}

// The byte index of the character `n` characters before byte `from`, or 0 when there are fewer.
//   Utf8Back("щ5x", 3, 2) -> 0
constexpr std::size_t Utf8Back(std::string_view text, std::size_t from, std::size_t n) {
    std::size_t i = from;
    while (i > 0 && n > 0) {
        --i;
        if (IsCharacterStart(static_cast<unsigned char>(text[i]))) --n;
    }
    return i;
}

// The byte just past the character that starts at byte `at`: past its continuation bytes.
//   CharacterEnd("щ5", 0) -> 2     CharacterEnd("щ5", 2) -> 3     CharacterEnd("5", 1) -> 1
constexpr std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return Utf8Forward(text, at + 1, 0);
}

// A combining mark: it joins the character before it in one column (U+0300-U+036F,
// U+1AB0-U+1AFF, U+1DC0-U+1DFF, U+20D0-U+20FF, U+FE20-U+FE2F).
constexpr bool IsCombiningMark(char32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE20 && code <= 0xFE2F);
}

// Columns as a terminal shows a line: one per character, except that a combining mark shares the
// column of the character before it (a mark at the very start, with no letter to join, takes a
// column of its own).

// Whether the character at byte `i` starts a column: a character's start that is not a
// combining mark after another character.
//   TakesColumn("e\u0301", 0) -> true     TakesColumn("e\u0301", 1) -> false
//   TakesColumn("\u0301", 0)  -> true     TakesColumn("щ", 1)       -> false   no start
bool TakesColumn(std::string_view text, std::size_t i);

// The start of the column that byte `at` belongs to: a combining mark's letter.
//   ColumnStart("e\u0301G", 1) -> 0     ColumnStart("e\u0301G", 3) -> 3
std::size_t ColumnStart(std::string_view text, std::size_t at);

// The byte where the column after the one at byte `at` starts: past the letter and its marks.
//   ColumnEnd("e\u0301G", 0) -> 3     ColumnEnd("e\u0301G", 1) -> 3     ColumnEnd("5", 0) -> 1
std::size_t ColumnEnd(std::string_view text, std::size_t at);

// The column, counted from 0, that byte `at` is shown in.
//   ColumnOf("1,2,3", 3) -> 3     ColumnOf("щ5", 2) -> 1     ColumnOf("e\u0301", 1) -> 0
//   ColumnOf("e\u0301e\u0301G", 6) -> 2     ColumnOf("e\u0301e\u0301G", 4) -> 1
std::size_t ColumnOf(std::string_view text, std::size_t at);

// The number of UTF-16 units that the first `bytes` bytes of `text` make (the unit a browser's
// setSelectionRange and Qt's QString count): one per character below U+10000, two per character
// above it. A cut inside a character counts it whole; a malformed byte counts one.
//   Utf16Units("1,2,3", 3) -> 3     Utf16Units("щ5", 2) -> 1     Utf16Units("щ5", 1) -> 1
std::size_t Utf16Units(std::string_view text, std::size_t bytes);

// Where a long text is shown cut, the characters kept at each end, and what stands for the rest.
inline constexpr std::size_t kKeptEachEnd = 40;
inline constexpr std::string_view kEllipsis = "\u2026";  // "…"

// `text` whole if it has at most `longest` characters (longest >= 2 * kKeptEachEnd), else its
// first and last kKeptEachEnd characters around kEllipsis. A cut never splits a character.
// Linear in the text.
//   CutInMiddle("1,5", 1000)            -> "1,5"
//   CutInMiddle(100 nines, 80)          -> 40 nines, "…", 40 nines
std::string CutInMiddle(std::string_view text, std::size_t longest);

}  // namespace rtl
