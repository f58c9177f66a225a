#pragma once
// Batch mode: every input line holds the four box texts in the order source base, numeral,
// target base, precision, separated by TAB; a trailing CR is dropped and a last line without a
// newline counts. Writes exactly one line per input line, in order: the result, or "error: "
// and the message as the error box shows it. Streams in fixed-size blocks; memory grows only
// with the longest line.
//   "16\t1A,8\t10\t5\n"  -> "26,5\n"
//   "10\t5\n"            -> "error: ...\n"   (a line without exactly four fields)
// `convert` makes one line's answer from its boxes (the exact mode passes its own); without
// one, the default conversion runs in buffers kept from line to line, allocating nothing for a
// line that converts.
// Returns 0 if every line converted, 1 otherwise.
#include <cstdio>
#include <functional>
#include <string>

#include "boxes/Boxes.h"

using LineConversion = std::function<std::string(const BoxTexts&)>;

int RunBatch(std::FILE* in, std::FILE* out, const LineConversion& convert = {});
