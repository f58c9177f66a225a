#pragma once
// The text the error box shows for an exception: its message, with a full stop added when the
// last byte sorts after '.' (code 46). Our own messages end in '!' and stay as they are. For our
// own exceptions the message is taken whole (rtl::Exception::message), NUL bytes included.
//   "Division by zero"                       -> "Division by zero."
//   "DigitToInt. ... нет такой цифры!"       -> unchanged
//   ""                                       -> ""
#include <exception>
#include <string>

namespace rtl {

std::string ErrorBoxText(const std::exception& e);
std::string ErrorBoxText(std::string message);

}  // namespace rtl
