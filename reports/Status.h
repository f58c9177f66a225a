#pragma once
// The result's status line: one short Russian line under the result that says what the digits
// are worth beside the exact results the click holds (exact/, in rationals): exact; cut after
// the precision, with the exact value and its period; a nearby value held by the 80-bit real, so
// the digits part from the exact ones at some position; a box the 8-bit rule reduced; an
// integer part the conversion cannot take, with the exact answer; a trailing comma.
//   {"10", "0,1", "2", "20"}  -> {Cut, "Отсечено после 20 цифр после запятой, не округлено;
//                                 точно: 0,0(0011)₂."}
//   {"16", "1A,8", "10", "5"} -> {Exact, "Результат точный."}
//   {"10", "0,1", "2", "100"} -> {Nearby, "80-битное вещественное число хранит близкое
//                                 значение, поэтому цифры отличаются от точных с 67-й цифры
//                                 после запятой; точно: 0,0(0011)₂."}
//   {"10", "12", "2", "256"}  -> {Exact, reduced, "Прочитано по младшим 8 битам: точность 256 →
//                                 0. Результат точный."}
//   {"16", "FFFFFFFFFFFFFFFF", "10", "0"} -> {TooLarge, "Целая часть больше 2⁶³−1, через
//                                 80-битное число её не перевести; точный ответ:
//                                 18446744073709551615₁₀."}
// Nothing throws: where the exact result cannot be had (a base outside 2..36, memory), the kind
// is Unchecked and the line says so.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/BoxClick.h"

enum class ResultKind {
    Exact,     // every digit is the exact result's, and there are no more
    Cut,       // the digits are the exact result's first ones: cut after the precision
    Nearby,    // the 80-bit real holds a nearby value: some digit differs from the exact one
    TooLarge,  // the click failed on an integer part past 2⁶³−1 or the 80-bit range; the exact
               // answer is in the line
    Failed,    // the click failed otherwise; the line says so
    Unchecked,  // converted, but there is no exact result to compare with
};

struct ResultStatus {
    ResultKind kind = ResultKind::Unchecked;
    bool reduced = false;             // a number box was read as its low 8 bits, not as typed
    bool trailingComma = false;       // the result ends in a comma with no digit after it
    std::size_t firstWrongDigit = 0;  // Nearby: the first fraction digit that differs, from 1;
                                      // 0 when the integer part differs already
    std::string text;                 // the line, ending in '.'
};

// A numeral longer than this many bytes is not read exactly for the status line: the line would
// cost a long wait for a number that no conversion through the 80-bit real takes anyway.
inline constexpr std::size_t kLongestCheckedNumeral = 65536;

ResultStatus ResultStatusOf(const BoxClick& click);

// A number box's text read by the 8-bit rule, where that changed it: "typed → read"; none where
// the text is the byte it means (or holds no integer).
//   ByteReduction("256") -> "256 → 0"     ByteReduction("-1") -> "-1 → 255"
//   ByteReduction("$10") -> none          ByteReduction("q")  -> none
std::optional<std::string> ByteReduction(std::string_view text);

// What the page's status line says when a box changed after the last conversion: the result
// shown belongs to the boxes as they were.
inline constexpr std::string_view kResultStaleAfterEdit =
    "Поля изменились после перевода: результат относится к прежним значениям, нажмите "
    "«Преобразовать».";

// Added to a failed click's line where the result box still shows an earlier result.
inline constexpr std::string_view kResultStaleAfterFault =
    "В поле результата остался прежний результат, он устарел.";
