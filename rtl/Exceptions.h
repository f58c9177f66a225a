#pragma once
// The exception classes of our run-time layer. Every error the program reports is one of these;
// `message()` is the message the user reads (UTF-8); `what()` is the same text as a C string.
//   throw Exception("DigitToInt. ...!")   carries the text as given
//   throw EOverflow()                     carries "Floating point overflow"
//   EConvertError("'1\0' is ...")         message() keeps the NUL byte, what() ends before it
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace rtl {

// The general exception: one message text, nothing else.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}

    // The whole message. A quoted box text may hold a NUL byte, where what() stops short.
    const std::string& message() const noexcept { return *message_; }

private:
    // Shared, so that copying an exception cannot throw.
    std::shared_ptr<const std::string> message_;
};

// An error caused by one character of a numeral: the message is the reader's own, and
// `position()` is the byte index of that character in the numeral's text (for a parenthesis that
// is never closed, the index of the '('). Callers that point at the fault read the position;
// everyone else sees an Exception like any other.
//   ENumeralError("DigitToInt. ...!", 3)   the fourth byte of the numeral is at fault
class ENumeralError : public Exception {
public:
    ENumeralError(const std::string& message, std::size_t position)
        : Exception(message), position_(position) {}
    std::size_t position() const noexcept { return position_; }

private:
    std::size_t position_;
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
