#pragma once
// Batch mode: every input line holds the four box texts in the order source base, numeral,
// target base, precision, separated by TAB; a trailing CR is dropped and a last line without a
// newline counts; a UTF-8 byte-order mark before the first line is dropped. Writes exactly one
// printable line per input line, in order: the result, or "error: " and the message as the error
// box shows it, with every byte a terminal would obey rather than show written out: a C0 control
// or DEL (a NUL or a CR quoted from a box) and a byte that is not UTF-8 as \xHH, a C1 control
// (U+0080-U+009F) or a direction mark (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069;
// rtl::IsDirectionMark) as \u{HHHH}.
//   "16\t1A,8\t10\t5\n"  -> "26,5\n"
//   "10\t5\n"            -> "error: В строке должно быть 4 поля, разделённых табуляцией, а их 2.\n"
//   "1\r2\t1\t10\t0\n"   -> "error: '1\x0D2' is not a valid integer value.\n"
//   "\u202E1\t1\t10\t0\n" -> "error: '\u{202E}1' is not a valid integer value.\n"
//   a line longer than kMaxLineLength bytes -> "error: Строка пропущена: она длиннее 16777216
//   байт."
//                           as soon as the limit is passed; the rest of it is read and dropped
// Reads and writes in blocks of kBlockSize (64 KiB, cli/Io.h), except that the answers are written
// out whenever the next read would wait (a terminal, a program typing into a pipe) and after
// every line when the output is a terminal. Memory is bounded: one block each way, plus the
// longest line up to kMaxLineLength.
// `convert` makes one line's outcome from its boxes (the exact mode passes its own), in buffers
// kept from line to line: the default conversion allocates nothing for a line that converts. An
// error line holds the fault's text as the error box shows it, a long quoted box text cut.
// A bad character of a numeral (a fault with a position) gets one more line, through `note`
// (standard error): "radixconv-cli: строка 3: символ 'G' в позиции 5 числа", the character
// escaped as above; at most 100 such lines, then one with the count of the rest.
// An input in UTF-16 or UTF-32 (its byte-order mark, or a first line of ASCII text with the NUL
// bytes of those encodings beside every character) throws EForeignEncoding before anything is
// written; any other NUL is a bad box text, answered on its line:
//   "\t\0\t\t\n16\t1A,8\t10\t5\n" -> "error: '' is not a valid integer value.\n26,5\n"
// A stop signal (cli/Io.h) throws EStopped once the answers made so far are written out; the
// line being read gets none.
// Returns 0 if every line converted, 1 otherwise. A read error throws EIoError after the lines
// read whole before it have been answered and written out; a line it cut gets no answer. A
// write error throws at the first write that fails (EIoError, EOutputClosed); running out of
// memory throws std::bad_alloc after the answers made so far have been written out. Whichever
// ends it, a read error, a stop signal or memory, the batch first notes the count of the bad
// characters it did not name.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"
#include "cli/ExitStatus.h"
#include "cli/Io.h"

// One line's outcome, in place, from the box texts where they lie in the input (BoxesToOutcome
// and its like). The default, BoxesToOutcome, is taken in its form that writes the digits
// straight into the output block (BoxesToChars).
using LineConversion = void (*)(const BoxViews& boxes, ClickOutcome& outcome);

// The longest line read: 16 MiB, far above a numeral of a million digits and far below what
// would strain memory. The newline is not counted; a CR before it is.
inline constexpr std::size_t kMaxLineLength = std::size_t{16} << 20;

// Where the lines naming bad characters go.
using NoteFunction = std::function<void(std::string_view line)>;

// The batch input is not UTF-8: the message names its encoding and says what to do.
//   "ввод в кодировке UTF-16LE, а читается только UTF-8: сохраните файл в кодировке UTF-8"
class EForeignEncoding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int RunBatch(Input& in, Output& out, LineConversion convert = BoxesToOutcome,
             const NoteFunction& note = WriteToStandardError);

// The same on stdio streams (the tests' in-memory streams): a stream error reads as EIO.
int RunBatch(std::FILE* in, std::FILE* out, LineConversion convert = BoxesToOutcome,
             const NoteFunction& note = WriteToStandardError);

// The check of answers: every input line holds five fields, the four box texts of a task and a
// student's answer (boxes/Check.h), under the same rules of lines, memory and faults; one line
// out per line: the verdict's key, a TAB and the verdict in words (VerdictLine), or for a line
// that is not five fields or whose task does not convert, "error: " and the message as above.
// At the end `note` gets the count of right answers out of the lines read:
//   "radixconv-cli: верно: 17 из 20".
//   "10\t25\t2\t0\t11001\n" -> "right\tВерно: 11001.\n"
//   "10\t25\t2\t0\t10011\n" -> "reversed\tНеверно: цифры целой части записаны в обратном …\n"
// Returns 0 if every answer was right, kExitWrongAnswer if every task converted but not every
// answer was right, 1 if a line was answered with an error.
int RunCheckBatch(Input& in, Output& out, const NoteFunction& note = WriteToStandardError);
