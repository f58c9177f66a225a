#pragma once
// Text for people to read: pieces appended, a quoted text with every hidden control written out,
// numbers in sub- and superscript digits, and words wrapped to a line's width. UTF-8 throughout
// (rtl/Utf8.h).
//   AppendEscaped(to, "1\r2")                -> to += "1\x0D2"
//   SubscriptNumber(16)                      -> "₁₆"
//   SuperscriptNumber(-1)                    -> "⁻¹"
//   WrapWords("a b", "  ")                   -> "  a b\n"
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Appends `parts` to `out` in order; no part may view `out` itself. Text made of pieces is built
// this way rather than as a literal + a std::string: GCC 12 at -O3 takes such a sum for an
// overlapping copy and warns (-Wrestrict, "__builtin_memcpy ... may overlap"), a false warning
// that the warnings-as-errors build stops on.
//   Append(out = "a", {"b", std::to_string(12), "щ"})   -> out == "ab12щ"
//   Append(out, {})                                     -> out as it was
inline void Append(std::string& out, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) out += part;
}

// The characters that set the direction of the text around them, shown as nothing: the marks
// (U+200E; U+200F and U+061C, the Arabic letter mark, which acts as one), the embeddings and
// overrides with their end (U+202A-U+202E) and the isolates (U+2066-U+2069). The one list of
// them: the escaping below writes them out, and a hint names each by its kind.
//   DirectionMarkOf(0x200E) -> DirectionMark::LeftToRight
//   DirectionMarkOf(0x061C) -> DirectionMark::RightToLeft     apart, in the Arabic block
//   DirectionMarkOf(0x202E) -> DirectionMark::Embedding       the right-to-left override
//   DirectionMarkOf(0x2069) -> DirectionMark::Isolate         the end of an isolate
//   DirectionMarkOf('5')    -> DirectionMark::None
enum class DirectionMark { None, LeftToRight, RightToLeft, Embedding, Isolate };

constexpr DirectionMark DirectionMarkOf(char32_t code) {
    if (code == 0x200E) return DirectionMark::LeftToRight;
    if (code == 0x200F || code == 0x061C) return DirectionMark::RightToLeft;
    if (code >= 0x202A && code <= 0x202E) return DirectionMark::Embedding;
    if (code >= 0x2066 && code <= 0x2069) return DirectionMark::Isolate;
    return DirectionMark::None;
}

// Whether `code` is one of the direction marks above.
//   IsDirectionMark(0x061C) -> true     IsDirectionMark(0x200B) -> false   a zero-width space
constexpr bool IsDirectionMark(char32_t code) {
    return DirectionMarkOf(code) != DirectionMark::None;
}

// Characters a terminal obeys instead of showing: the C1 controls (U+009B is a CSI, which moves
// the cursor) and the direction marks, which reorder what follows.
constexpr bool IsHiddenControl(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || IsDirectionMark(code);
}

// How AppendEscaped writes a C0 control or DEL: as its byte, \x1B (the batch's lines, which
// scripts read), or as the character it is, \u{001B}, like the C1 controls beside it (what a
// person reads on a terminal: a \xHH there is always a byte that is not UTF-8).
enum class ControlForm { Byte, Character };

// Appends `text` as one line that shows every byte it holds: a C0 control or DEL as `controls`
// says, a byte that is not UTF-8 as \xHH; a C1 control or a direction mark as \u{HHHH}. A NUL or a
// CR would break a rule of one printable line per line of input; the others would let a text
// move a terminal's cursor or reorder what it shows. With `marks`, a combining mark is written
// as \u{HHHH} too (named alone, it would sit on the quote before it). Every other character is
// copied as it is.
//   "1\r2" -> "1\x0D2"     "\xC2\x9B" (U+009B) -> "\u{009B}"     "\xFF" -> "\xFF"     "щ" -> "щ"
//   "1\xD8\x9C" "2" (U+061C) -> "1\u{061C}2"
//   ("\xCC\x81", marks) -> "\u{0301}"     "\xF0\x9F\x98\x80" -> unchanged
//   ("\x1B[2J", Character) -> "\u{001B}[2J"     ("\x1B\xFF", Character) -> "\u{001B}\xFF"
void AppendEscaped(std::string& to, std::string_view text, bool marks = false,
                   ControlForm controls = ControlForm::Byte);

// A number in subscript digits, the base written after a numeral.
//   SubscriptNumber(2) -> "₂"     SubscriptNumber(10) -> "₁₀"     SubscriptNumber(0) -> "₀"
std::string SubscriptNumber(unsigned n);

// A number in superscript digits, with a superscript minus below zero: an exponent.
//   SuperscriptNumber(3) -> "³"     SuperscriptNumber(-12) -> "⁻¹²"     SuperscriptNumber(0) -> "⁰"
std::string SuperscriptNumber(long long n);

// The width of a wrapped line, in characters (Utf8Columns).
inline constexpr std::size_t kLineColumns = 78;

// `pieces` joined by single spaces into lines of at most kLineColumns characters; a piece never
// breaks (a longer one keeps a line of its own), and every line after the first starts with
// `indent`. The text ends in '\n'.
//   ({"a", "b"}, "  ")               -> "a b\n"
//   ({75 x's, "ab", "cd"}, "    ")   -> 75 x's, " ab\n    cd\n"   the "cd" would make 81
std::string JoinWrapped(const std::vector<std::string>& pieces, std::string_view indent);

// The words of `text` (split at spaces; runs of spaces are one break) wrapped as JoinWrapped does,
// each line starting with `indent`.
//   WrapWords("a b", "  ")                         -> "  a b\n"
//   WrapWords("слово " + 70 x's + " конец")        -> "слово " + 70 x's + "\nконец\n"
//   WrapWords("")                                  -> "\n"
std::string WrapWords(std::string_view text, std::string_view indent = {});

}  // namespace rtl
