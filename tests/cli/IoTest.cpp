// The batch over the checked input and output, with test doubles for read(2) and write(2):
// what each fault of the input or the output leaves written, and how the batch ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boxes/BoxClick.h"
#include "cli/Batch.h"
#include "reports/Details.h"
#include "cli/Io.h"

namespace {

using namespace std::string_literals;

// One step of a scripted read(2): bytes to hand out (as many reads as they take), or an errno.
struct ReadStep {
    std::string data;
    int error = 0;
};

// Hands out the steps in order, then the end of the input.
class ScriptedInput {
public:
    explicit ScriptedInput(std::vector<ReadStep> steps) : steps_(std::move(steps)) {}

    long operator()(char* to, std::size_t size) {
        ++reads;
        if (next_ == steps_.size()) return 0;
        ReadStep& step = steps_[next_];
        if (step.error != 0) {
            ++next_;
            errno = step.error;
            return -1;
        }
        const std::size_t n = std::min(size, step.data.size() - offset_);
        std::memcpy(to, step.data.data() + offset_, n);
        offset_ += n;
        if (offset_ == step.data.size()) {
            ++next_;
            offset_ = 0;
        }
        return static_cast<long>(n);
    }

    int reads = 0;

private:
    std::vector<ReadStep> steps_;
    std::size_t next_ = 0;
    std::size_t offset_ = 0;
};

// Keeps what is written; fails every write with `error` once `room` bytes are in, and moves at
// most `chunk` bytes per call (a pipe may take part of a write).
struct RecordingOutput {
    std::string written;
    std::size_t room = std::string::npos;
    int error = ENOSPC;
    std::size_t chunk = std::string::npos;
    int writes = 0;
    std::vector<std::size_t> sizes;  // of every write that moved bytes

    long operator()(const char* data, std::size_t size) {
        ++writes;
        if (written.size() >= room) {
            errno = error;
            return -1;
        }
        const std::size_t n = std::min({size, chunk, room - written.size()});
        written.append(data, n);
        sizes.push_back(n);
        return static_cast<long>(n);
    }
};

const std::string kReading = "чтение стандартного ввода";
const std::string kWriting = "запись в стандартный вывод";

struct BatchRun {
    int status = -1;
    std::string thrown;  // "EIoError: <message>", "EOutputClosed", "bad_alloc", or empty
};

BatchRun RunOn(ScriptedInput& script, RecordingOutput& sink,
               LineConversion convert = BoxesToOutcome) {
    Input in([&](char* d, std::size_t n) { return script(d, n); }, kReading);
    Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
    BatchRun run;
    try {
        run.status = RunBatch(in, out, convert);
    } catch (const EIoError& e) {
        run.thrown = "EIoError: "s + e.what();
    } catch (const EOutputClosed&) {
        run.thrown = "EOutputClosed";
    } catch (const std::bad_alloc&) {
        run.thrown = "bad_alloc";
    }
    return run;
}

struct InputFault {
    const char* name;
    std::vector<ReadStep> steps;
    std::string expectedOutput;
    int expectedStatus;
    std::string expectedThrow;
};

const InputFault kInputFaults[] = {
    // The half-read "10\t0,5\t10\t2" (its precision was 25) used to be answered as a whole line.
    {"read_error_cuts_a_line",
     {{"16\tFF\t10\t0\n10\t0,5\t10\t2"}, {"", EIO}},
     "255\n",
     -1,
     "EIoError: чтение стандартного ввода: Input/output error"},
    {"read_error_at_a_line_end",
     {{"16\tFF\t10\t0\n"}, {"", EISDIR}},
     "255\n",
     -1,
     "EIoError: чтение стандартного ввода: Is a directory"},
    // The WebAssembly build's C library words these two "I/O error" and "Quota exceeded".
    {"read_error_words_are_glibcs",
     {{"16\tFF\t10\t0\n"}, {"", EDQUOT}},
     "255\n",
     -1,
     "EIoError: чтение стандартного ввода: Disk quota exceeded"},
    {"read_error_first",
     {{"", EBADF}},
     "",
     -1,
     "EIoError: чтение стандартного ввода: Bad file descriptor"},
    // A non-blocking descriptor with nothing in it yet, and a signal: neither is the end.
    {"would_block_then_data",
     {{"", EAGAIN}, {"16\tFF\t10\t0\n"}, {"", EINTR}, {"10\t0,5\t10\t25"}},
     "255\n0,5\n",
     0,
     ""},
    // Over the limit: one error line, at once, and the rest of the line up to its newline dropped.
    {"over_long_line_is_skipped",
     {{"16\tFF\t10\t0\n"},
      {std::string(kMaxLineLength + 1, '1')},
      {"\t16\t0\r\n10\t0,5\t10\t25\n"}},
     "255\nerror: Строка пропущена: она длиннее 16777216 байт.\n0,5\n",
     1,
     ""},
    // A line of exactly the limit is read (the power of its first digit overflows).
    {"line_at_the_limit_is_read",
     {{"10\t"}, {std::string(kMaxLineLength - 8, '1')}, {"\t16\t0\n"}},
     "error: Floating point overflow.\n",
     1,
     ""},
};

TEST(BatchIo, InputFaults) {
    for (const auto& row : kInputFaults) {
        SCOPED_TRACE(row.name);
        ScriptedInput script(row.steps);
        RecordingOutput sink;
        const BatchRun run = RunOn(script, sink);
        EXPECT_EQ(sink.written, row.expectedOutput);
        EXPECT_EQ(run.status, row.expectedStatus);
        EXPECT_EQ(run.thrown, row.expectedThrow);
    }
}

// An input that never ends: 100,000 lines a read, each converting.
long EndlessLines(char* to, std::size_t size) {
    static const std::string kLine = "16\tFF\t10\t0\n";
    std::size_t n = 0;
    while (n + kLine.size() <= size) {
        std::memcpy(to + n, kLine.data(), kLine.size());
        n += kLine.size();
    }
    return static_cast<long>(n);
}

// A batch into a full disk converted all its input and reported success.
TEST(BatchIo, StopsAtTheFirstFailedWrite) {
    int reads = 0;
    Input in(
        [&](char* d, std::size_t n) {
            ++reads;
            return EndlessLines(d, n);
        },
        kReading);
    RecordingOutput sink;
    sink.room = 0;
    Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
    EXPECT_THROW(
        {
            try {
                RunBatch(in, out);
            } catch (const EIoError& e) {
                EXPECT_STREQ(e.what(), "запись в стандартный вывод: No space left on device");
                throw;
            }
        },
        EIoError);
    EXPECT_EQ(sink.writes, 1);
    // 11 bytes in, 4 out a line: the 64 KiB output block fills within three input blocks.
    EXPECT_LE(reads, 3);
}

TEST(BatchIo, ClosedPipeEndsQuietly) {
    ScriptedInput script({{"16\tFF\t10\t0\n"}});
    RecordingOutput sink;
    sink.room = 0;
    sink.error = EPIPE;
    EXPECT_EQ(RunOn(script, sink).thrown, "EOutputClosed");
}

// A pipe that takes four bytes a write still gets every byte, in order.
TEST(BatchIo, PartialWritesAreCompleted) {
    ScriptedInput script({{"16\tFF\t10\t0\n10\t0,5\t10\t25\n3\t0,1\t2\t-1"}});
    RecordingOutput sink;
    sink.chunk = 4;
    const BatchRun run = RunOn(script, sink);
    EXPECT_EQ(sink.written,
              "255\n0,5\n0,01010101010101010101010101010101010101010101010101010101010101011\n");
    EXPECT_EQ(run.status, 0);
}

// Memory running out showed as "error: std::bad_alloc." and the batch went on; now the batch
// ends, and the answers made before are written out first.
TEST(BatchIo, OutOfMemoryEndsTheBatchKeepingTheAnswers) {
    ScriptedInput script({{"16\tFF\t10\t0\n10\t5\t0\t3\n3\t1\t10\t0\n16\tFF\t10\t0\n"}});
    RecordingOutput sink;
    const LineConversion convert = [](const BoxViews& boxes, ClickOutcome& outcome) {
        if (boxes.srcBase == "3") throw std::bad_alloc();
        outcome.fault.reset();
        if (boxes.trgBase == "0") {
            outcome.fault =
                ClickFault{"Division by zero.", std::nullopt, std::nullopt, std::nullopt};
        } else {
            outcome.result = "answer";
        }
    };
    const BatchRun run = RunOn(script, sink, convert);
    EXPECT_EQ(sink.written, "answer\nerror: Division by zero.\n");
    EXPECT_EQ(run.thrown, "bad_alloc");
}

// Memory running out ended the batch without the count of the bad characters it had not named:
// that note is written as at the batch's end, after the answers.
TEST(BatchIo, OutOfMemoryKeepsTheCountOfUnnamedBadCharacters) {
    std::string input;
    for (int i = 0; i < 103; ++i) input += "2\t102\t10\t0\n";
    input += "3\t1\t10\t0\n16\tFF\t10\t0\n";
    ScriptedInput script({{input}});
    RecordingOutput sink;
    Input in([&](char* d, std::size_t n) { return script(d, n); }, kReading);
    Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
    const LineConversion convert = [](const BoxViews& boxes, ClickOutcome& outcome) {
        if (boxes.srcBase == "3") throw std::bad_alloc();
        BoxesToOutcome(boxes, outcome);
    };
    std::vector<std::string> notes;
    EXPECT_THROW(
        RunBatch(in, out, convert, [&](std::string_view line) { notes.emplace_back(line); }),
        std::bad_alloc);
    std::string answers;
    for (int i = 0; i < 103; ++i)
        answers += "error: DigitToInt. В данной системе счисления нет такой цифры!\n";
    EXPECT_EQ(sink.written, answers);
    ASSERT_EQ(notes.size(), 101u);
    EXPECT_EQ(notes[99], "radixconv-cli: строка 100: символ '2' в позиции 3 числа\n");
    EXPECT_EQ(notes[100], "radixconv-cli: ещё строк с неверным символом в числе: 3\n");
}

// Control bytes quoted from a box are escaped, so every answer stays one printable line.
TEST(BatchIo, ControlBytesInMessagesAreEscaped) {
    ScriptedInput script(
        {{"1\r2\t1\t10\t0\r\n\x1b[2J\t1\t10\t0\n1\x7f\t1\t10\t0\n1\\x00\t1\t10\t0\n"}});
    RecordingOutput sink;
    RunOn(script, sink);
    EXPECT_EQ(sink.written,
              "error: '1\\x0D2' is not a valid integer value.\n"
              "error: '\\x1B[2J' is not a valid integer value.\n"
              "error: '1\\x7F' is not a valid integer value.\n"
              // a backslash is kept as it is
              "error: '1\\x00' is not a valid integer value.\n");
}

// Each write ends at a line's end: the answer and its newline were buffered as two pieces, and a
// 64 KiB block could end between them (two appending writers then glued two answers).
TEST(OutputLines, EveryWriteHoldsWholeLines) {
    const struct {
        const char* name;
        std::vector<std::string> puts;  // each put separately
        std::vector<std::size_t> sizes;
    } kRows[] = {
        // 16,384 answers "255" and "\n", put one piece at a time as the batch does, fill a
        // block exactly: one write of them, then the last line. (An empty text stands for a
        // piece of an answer.)
        {"block_of_whole_lines", std::vector<std::string>(2 * 16'385, ""), {65'536, 4}},
        // 3 + 65,533: the second line's newline would have been the block's 65,537th byte.
        {"newline_past_the_block", {"ab\n", std::string(65'533, 'x'), "\n", "c\n"}, {3, 65'536}},
        // A line longer than a block goes out alone, whole.
        {"line_longer_than_a_block",
         {"1\n", std::string(70'000, 'y'), "\n", "2\n"},
         {2, 70'001, 2}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        RecordingOutput sink;
        Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
        std::string all;
        bool answer = true;
        for (const std::string& text : row.puts) {
            const std::string piece = text.empty() ? (answer ? "255" : "\n") : text;
            answer = !answer;
            out.put(piece);
            all += piece;
        }
        out.flush();
        EXPECT_EQ(sink.written, all);
        EXPECT_EQ(sink.sizes, row.sizes);
    }
}

// C1 and bidirectional controls and bytes that are not UTF-8 passed raw: U+009B is a terminal's
// CSI, U+202E reverses what follows.
TEST(BatchIo, HiddenControlsInMessagesAreEscaped) {
    ScriptedInput script(
        {{"\xC2\x9B"
          "2J\t1\t10\t0\n"
          "a\xE2\x80\xAE"
          "b\xE2\x80\x8F\xE2\x81\xA9\t1\t10\t0\n"
          "\xFF\xC3(\xED\xA0\x80\t1\t10\t0\n"
          "\xD0\xAF\xC2\xA0\xE2\x80\xA6\xF0\x9F\x98\x80\t1\t10\t0\n"}});
    RecordingOutput sink;
    RunOn(script, sink);
    EXPECT_EQ(sink.written,
              "error: '\\u{009B}2J' is not a valid integer value.\n"
              "error: 'a\\u{202E}b\\u{200F}\\u{2069}' is not a valid integer value.\n"
              // a lone lead byte, a cut sequence, an encoded surrogate: byte by byte
              "error: '\\xFF\\xC3(\\xED\\xA0\\x80' is not a valid integer value.\n"
              // letters, a no-break space, an ellipsis and an emoji are shown as they are
              "error: '\xD0\xAF\xC2\xA0\xE2\x80\xA6\xF0\x9F\x98\x80' is not a valid integer "
              "value.\n");
}

struct EncodingRow {
    const char* name;
    std::string input;
    std::string expectedOutput;
    std::string expectedThrow;  // the EForeignEncoding message, or empty
};

const EncodingRow kEncodings[] = {
    {"utf8_mark_dropped",
     "\xEF\xBB\xBF"
     "16\tFF\t10\t0\n",
     "255\n", ""},
    // Only before the first line: later it is a bad box text.
    {"utf8_mark_later_kept",
     "16\tFF\t10\t0\n\xEF\xBB\xBF"
     "16\tFF\t10\t0\n",
     "255\nerror: '\xEF\xBB\xBF"
     "16' is not a valid integer value.\n",
     ""},
    {"utf16le_mark",
     std::string("\xFF\xFE"
                 "1\0"
                 "6\0",
                 6),
     "", "UTF-16LE"},
    {"utf16be_mark",
     std::string("\xFE\xFF\0"
                 "1\0"
                 "6",
                 6),
     "", "UTF-16BE"},
    {"utf32le_mark",
     std::string("\xFF\xFE\0\0"
                 "1\0\0\0",
                 8),
     "", "UTF-32LE"},
    {"utf32be_mark",
     std::string("\0\0\xFE\xFF\0\0\0"
                 "1",
                 8),
     "", "UTF-32BE"},
    {"utf16le_no_mark",
     std::string("1\0"
                 "6\0\t\0"
                 "F\0\n\0",
                 10),
     "", "UTF-16LE"},
    {"utf16be_no_mark",
     std::string("\0"
                 "1\0"
                 "6\0\t\0\n",
                 8),
     "", "UTF-16BE"},
    {"utf32le_no_mark",
     std::string("1\0\0\0"
                 "6\0\0\0\n\0\0\0",
                 12),
     "", "UTF-32LE"},
    {"utf32be_no_mark",
     std::string("\0\0\0"
                 "1\0\0\0"
                 "6\0\0\0\n",
                 12),
     "", "UTF-32BE"},
    // A NUL or two in a long first line is a box text's fault, answered on its line.
    {"nul_in_a_box",
     std::string("1\0"
                 "2\t1\t10\t0\n",
                 10),
     "error: '1\\x002' is not a valid integer value.\n", ""},
    // One NUL in the four bytes of a short first line was taken for UTF-16LE, and the good line
    // after it lost its answer: a line of UTF-16 has a NUL beside every character.
    {"one_nul_in_a_short_line",
     std::string("\t\0\t\t\n"
                 "16\t1A,8\t10\t5\n",
                 18),
     "error: '' is not a valid integer value.\n26,5\n", ""},
    // NULs in alternate bytes, but the newline stands where a NUL would: no UTF-16 line ends so.
    {"alternate_nuls_cut_at_a_nul",
     std::string("\t\0\t\n"
                 "16\t1A,8\t10\t5\n",
                 17),
     "error: В строке должно быть 4 поля, разделённых табуляцией, а их 3.\n26,5\n", ""},
    // A control byte beside the NULs is no character of a line of ASCII text.
    {"alternate_nuls_beside_a_control", std::string("1\0\x1b\0\n\0", 6),
     "error: В строке должно быть 4 поля, разделённых табуляцией, а их 1.\n"
     "error: В строке должно быть 4 поля, разделённых табуляцией, а их 1.\n",
     ""},
    {"utf16le_no_mark_crlf",
     std::string("1\0"
                 "6\0\r\0\n\0",
                 8),
     "", "UTF-16LE"},
    {"utf16be_no_mark_crlf",
     std::string("\0"
                 "1\0"
                 "6\0\r\0\n",
                 8),
     "", "UTF-16BE"},
};

TEST(BatchIo, ForeignEncodingsAreRefusedWhole) {
    for (const auto& row : kEncodings) {
        SCOPED_TRACE(row.name);
        ScriptedInput script({{row.input}});
        RecordingOutput sink;
        Input in([&](char* d, std::size_t n) { return script(d, n); }, kReading);
        Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
        std::string thrown;
        try {
            RunBatch(in, out);
        } catch (const EForeignEncoding& e) {
            thrown = e.what();
        }
        EXPECT_EQ(sink.written, row.expectedOutput);
        EXPECT_EQ(thrown, row.expectedThrow.empty()
                              ? ""
                              : "ввод в кодировке " + row.expectedThrow +
                                    ", а читается только UTF-8: сохраните файл в кодировке UTF-8");
    }
}

// Lines whose TABs and ends fall at every place of the bytes looked at together, some ended by
// CR LF, some with too few or too many fields, read whole and cut into reads of a few bytes:
// each line's fields are found where they stand.
TEST(BatchIo, FieldsAreFoundWhereverTheyFall) {
    const std::string three =
        "error: В строке должно быть 4 поля, разделённых табуляцией, а их 3.\n";
    const std::string five =
        "error: В строке должно быть 4 поля, разделённых табуляцией, а их 5.\n";
    std::string input;
    std::string expected;
    for (std::size_t pad = 0; pad < 40; ++pad) {
        const std::string zeros(pad, '0');
        const std::string few(pad % 8, '0');  // a number box takes up to nine digits at once
        const std::string end = pad % 3 == 0 ? "\r\n" : "\n";
        input += "10\t" + zeros + "255\t16\t0" + end;
        expected += "FF\n";
        input += few + "2\t" + zeros + "101\t" + few + "10\t" + few + "0" + end;
        expected += "5\n";
        input += "10\t" + zeros + "1\t16" + end;
        expected += three;
        input += "10\t1\t16\t0\t" + zeros + end;
        expected += five;
        input += zeros + "\t\t\t\t" + end;
        expected += five;
    }
    for (const std::size_t piece : {input.size(), std::size_t{61}, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        std::vector<ReadStep> steps;
        for (std::size_t at = 0; at < input.size(); at += piece)
            steps.push_back({input.substr(at, piece)});
        ScriptedInput script(steps);
        RecordingOutput sink;
        Input in([&](char* d, std::size_t n) { return script(d, n); }, kReading);
        Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
        EXPECT_EQ(RunBatch(in, out), 1);
        EXPECT_EQ(sink.written, expected);
    }
}

// The lines a batch of `input`, where some line fails, writes on standard error; its answers go
// to `sink`.
std::vector<std::string> NotesOf(const std::string& input, RecordingOutput& sink) {
    ScriptedInput script({{input}});
    std::vector<std::string> notes;
    Input in([&](char* d, std::size_t n) { return script(d, n); }, kReading);
    Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
    EXPECT_EQ(
        RunBatch(in, out, BoxesToOutcome, [&](std::string_view line) { notes.emplace_back(line); }),
        1);
    return notes;
}

// A bad numeral character was named neither by the character nor by its place in the batch.
TEST(BatchIo, BadCharactersAreNamedWithTheirLine) {
    std::string input = "16\tFF\t10\t0\n10\t1,2,3\t10\t0\n10\t\xD1\x89\t10\t0\n";
    for (int i = 0; i < 102; ++i) input += "2\t102\t10\t0\n";
    RecordingOutput sink;
    const std::vector<std::string> notes = NotesOf(input, sink);
    ASSERT_EQ(notes.size(), 101u);
    EXPECT_EQ(notes[0], "radixconv-cli: строка 2: символ ',' в позиции 4 числа\n");
    EXPECT_EQ(notes[1], "radixconv-cli: строка 3: символ '\xD1\x89' в позиции 1 числа\n");
    EXPECT_EQ(notes[2], "radixconv-cli: строка 4: символ '2' в позиции 3 числа\n");
    EXPECT_EQ(notes[99], "radixconv-cli: строка 101: символ '2' в позиции 3 числа\n");
    EXPECT_EQ(notes[100], "radixconv-cli: ещё строк с неверным символом в числе: 4\n");
    // Standard output: one answer a line, as before.
    EXPECT_EQ(std::count(sink.written.begin(), sink.written.end(), '\n'), 105);
}

// The numeral "é" typed as e and a combining acute (U+0301), then G, in base 16: the accent is
// the bad character. The details counted code points and named character 2; the batch's note
// counted columns and named 1, where the caret stands. Both name the first character now.
TEST(BatchIo, BatchNoteAndDetailsNameTheSameCharacter) {
    const BoxTexts boxes{"16",
                         "e\xCC\x81"
                         "G",
                         "10", "0"};
    RecordingOutput sink;
    const std::vector<std::string> notes = NotesOf("16\te\xCC\x81G\t10\t0\n", sink);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "radixconv-cli: строка 1: символ '\\u{0301}' в позиции 1 числа\n");

    const std::string details = ClickDetailsText(BoxClick(boxes));
    EXPECT_NE(details.find("Поле с ошибкой: исходное число, символ 1\n"
                           "  e\xCC\x81"
                           "G\n"
                           "  ^\n"),
              std::string::npos)
        << details;
}

// A stop signal: no more lines are read or converted, the answers made go out whole, and
// EStopped names the signal. The half-read line gets no answer.
TEST(BatchIo, StopSignalEndsAfterTheWholeAnswers) {
    int reads = 0;
    Input in(
        [&](char* d, std::size_t n) -> long {
            if (++reads == 1) {
                const std::string first = "16\tFF\t10\t0\n10\t0,5\t10\t2";
                std::memcpy(d, first.data(), std::min(n, first.size()));
                return static_cast<long>(first.size());
            }
            RequestStop(SIGTERM);
            errno = EINTR;
            return -1;
        },
        kReading);
    RecordingOutput sink;
    Output out([&](const char* d, std::size_t n) { return sink(d, n); }, kWriting);
    int stoppedBy = 0;
    try {
        RunBatch(in, out);
    } catch (const EStopped& e) {
        stoppedBy = e.signal();
    }
    RequestStop(0);
    EXPECT_EQ(stoppedBy, SIGTERM);
    EXPECT_EQ(sink.written, "255\n");
    EXPECT_EQ(reads, 2);
}

}  // namespace
