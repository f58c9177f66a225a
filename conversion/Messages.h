#pragma once
// Every message of the conversion routines, in one place: the routine's tag, one blank, then
// the sentence.

namespace messages {

inline constexpr char kNoDigitForNumber[] = "IntToDigit. Числу не сопоставлена цифра!";
inline constexpr char kBaseTooSmall[] =
    "DigitToInt. Основание системы счисления должно быть >= 2!";
inline constexpr char kUnknownSymbol[] = "DigitToInt. Неизвестный символ в представлении числа!";
inline constexpr char kNoSuchDigit[] = "DigitToInt. В данной системе счисления нет такой цифры!";
inline constexpr char kNoNumber[] = "NradixStrToNumber. Не задано число!";
inline constexpr char kTargetBaseTooSmall[] =
    "TransformNumberStr. Основание системы счисления должно быть >= 2!";

}  // namespace messages
