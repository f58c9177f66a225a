#pragma once
// The exception classes of our run-time layer. Every error the program reports is one of these;
// `what()` is the message the user reads (UTF-8).
//   throw Exception("DigitToInt. ...!")   carries the text as given
//   throw EOverflow()                     carries "Floating point overflow"
#include <exception>
#include <string>
#include <utility>

namespace rtl {

// The general exception: one message text, nothing else. The text may hold any byte, NUL
// included (a quoted box text can); `Message()` has all of it, `what()` stops at a NUL.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is no integer (see StrToInt).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Extended-real arithmetic: an invalid operation, such as truncating 2^63 or more to 64 bits.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// Extended-real arithmetic: a result beyond the largest finite extended real.
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// Extended-real arithmetic: a real divided by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

// Integer arithmetic: an integer divided by zero.
class EDivByZero : public Exception {
public:
    EDivByZero() : Exception("Division by zero") {}
};

}  // namespace rtl
