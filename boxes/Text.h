#pragma once
// The rules of text that the front ends apply to what they show, from the one room that holds
// them (rtl/Utf8.h, rtl/Text.h), so that a front end needs nothing below boxes/:
//   AppendEscaped(to, text, marks)  a quoted text as one line, every hidden control written out
//                                   (the command line's error lines and notes; ControlForm
//                                   says how a C0 control is named)
//   CharacterEnd(text, at)          the byte past the character that starts at `at`
//   Utf16Units(text, bytes)         the UTF-16 units of a text's first bytes (the page's
//                                   selection, as a browser counts it)
#include "rtl/Text.h"
#include "rtl/Utf8.h"

using rtl::AppendEscaped;
using rtl::CharacterEnd;
using rtl::ControlForm;
using rtl::Utf16Units;
