#pragma once
// Runs a callable and describes how it ended, so a table row can spell out the exact exception
// class and message it expects: "" when it returned, otherwise "<Class>: <message>".
#include <exception>
#include <string>

#include "rtl/Exceptions.h"

template <class F>
std::string ThrownBy(F&& f) {
    try {
        f();
        return "";
    } catch (const rtl::EConvertError& e) {
        return std::string("EConvertError: ") + e.message();
    } catch (const rtl::EInvalidOp& e) {
        return std::string("EInvalidOp: ") + e.message();
    } catch (const rtl::EOverflow& e) {
        return std::string("EOverflow: ") + e.message();
    } catch (const rtl::EZeroDivide& e) {
        return std::string("EZeroDivide: ") + e.message();
    } catch (const rtl::EDivByZero& e) {
        return std::string("EDivByZero: ") + e.message();
    } catch (const rtl::Exception& e) {
        return std::string("Exception: ") + e.message();
    } catch (const std::exception& e) {
        return std::string("foreign std::exception: ") + e.what();
    }
}
