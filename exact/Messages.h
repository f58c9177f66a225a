/*
 * Holds the texts thrown by the exact routines as inline constexpr arrays, so the files that
 * include the header share one object per message. ReadExactNumeral throws the first two as plain
 * exceptions, and the other ExactStrToRational texts together with the index of the character at
 * fault.
 */
#pragma once
// Every message of the exact routines, in one place: the routine's tag, one blank, then the
// sentence.

namespace exact_messages {

inline constexpr char kNoNumber[] = "ExactStrToRational. Не задано число!";
inline constexpr char kSrcBaseOutOfRange[] =
    "ExactStrToRational. Основание системы счисления должно быть от 2 до 36!";
// Also reported for a second comma: "1,2,3" in base 10 fails at index 3.
inline constexpr char kUnknownSymbol[] =
    "ExactStrToRational. Неизвестный символ в представлении числа!";
inline constexpr char kNoSuchDigit[] =
    "ExactStrToRational. В данной системе счисления нет такой цифры!";
inline constexpr char kParenInInteger[] =
    "ExactStrToRational. Период в скобках может стоять только в дробной части!";
inline constexpr char kCloseWithoutOpen[] =
    "ExactStrToRational. Закрывающая скобка без открывающей!";
inline constexpr char kNestedOpen[] =
    "ExactStrToRational. Скобки периода не могут быть вложенными!";
inline constexpr char kEmptyPeriod[] = "ExactStrToRational. Период в скобках пуст!";
inline constexpr char kAfterPeriod[] =
    "ExactStrToRational. Период в скобках должен стоять в конце числа!";
inline constexpr char kUnclosedPeriod[] = "ExactStrToRational. Не закрыта скобка периода!";
inline constexpr char kTrgBaseOutOfRange[] =
    "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!";

}  // namespace exact_messages
