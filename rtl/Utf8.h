#pragma once
// How wide a UTF-8 text is on a terminal or in a table of plain text: one column per character,
// so a Cyrillic letter (two bytes) takes one. A byte 10xxxxxx continues the character before it
// and adds no column. Every other byte, a malformed one included, counts as one.
//   Utf8Columns("abc")        -> 3
//   Utf8Columns("делимое")    -> 7     fourteen bytes
#include <cstddef>
#include <string_view>

namespace rtl {

constexpr bool IsCharacterStart(unsigned char byte) { return (byte & 0xC0u) != 0x80u; }

constexpr std::size_t Utf8Columns(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (IsCharacterStart(static_cast<unsigned char>(c))) ++n;
    return n;
}

}  // namespace rtl
