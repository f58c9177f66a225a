#pragma once
// How wide a UTF-8 text is on a terminal or in a table of plain text: one column per character,
// so a Cyrillic letter (two bytes) takes one. A byte 10xxxxxx continues the character before it
// and adds no column. Every other byte, a malformed one included, counts as one.
//   Utf8Columns("abc")        -> 3
//   Utf8Columns("делимое")    -> 7     fourteen bytes
//   Utf8Forward("щ5x", 0, 2)  -> 3     the byte where the third character starts
//   Utf8Back("щ5x", 3, 2)     -> 0
//   CutInMiddle(a million '7's, 1000) -> forty '7's, "…", forty '7's
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

constexpr bool IsCharacterStart(unsigned char byte) { return (byte & 0xC0u) != 0x80u; }

constexpr std::size_t Utf8Columns(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (IsCharacterStart(static_cast<unsigned char>(c))) ++n;
    return n;
}

// The byte index of the character `n` characters after byte `from` (a character's start), or the
// text's size when there are fewer.
constexpr std::size_t Utf8Forward(std::string_view text, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!IsCharacterStart(static_cast<unsigned char>(text[i]))) continue;
        if (n == 0) return i;
        --n;
    }
    return text.size();
}

// The byte index of the character `n` characters before byte `from`, or 0 when there are fewer.
constexpr std::size_t Utf8Back(std::string_view text, std::size_t from, std::size_t n) {
    std::size_t i = from;
    while (i > 0 && n > 0) {
        --i;
        if (IsCharacterStart(static_cast<unsigned char>(text[i]))) --n;
    }
    return i;
}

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
