#include "cli/Batch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "boxes/BoxClick.h"
#include "boxes/Boxes.h"
#include "boxes/Fault.h"
#include "boxes/Outcome.h"
#include "check/Check.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

// Whether `first` is ASCII text written in units of `width` bytes (2 or 4), each unit's
// character byte at `at` (0 little-endian, width - 1 big-endian) and its other bytes NUL, cut
// before the character byte of the '\n' unit that ended it. The character bytes are printable
// (a TAB between the fields and a CR before the newline included), and there is one at least.
//   ("1\x006\x00", 2, 0)      -> true    "16" in UTF-16LE
//   ("\x001\x006\x00", 2, 1)  -> true    "16" in UTF-16BE, less the newline's last byte
//   ("\t\x00\t\t", 2, 0)      -> false   the second unit's upper byte is no NUL
bool IsAsciiInUnits(std::string_view first, std::size_t width, std::size_t at) {
    // The newline that ended the line stands where a character byte would.
    if (first.size() % width != at || first.size() < width) return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto byte = static_cast<unsigned char>(first[i]);
        const bool printable = byte == '\t' || byte == '\r' || (byte >= 0x20 && byte <= 0x7E);
        if (i % width == at ? !printable : byte != 0) return false;
    }
    return true;
}

// The encoding of a batch input that is UTF-16 or UTF-32 rather than UTF-8, told from the start
// of its first line (the bytes before the first '\n'): its byte-order mark, else the NUL bytes
// beside every character of a line of ASCII text in those encodings. Empty for any other input:
// a NUL elsewhere is a bad box text, answered on its line.
//   "\xFF\xFE1\x006\x00"    -> "UTF-16LE"
//   "\x00\x00\x001\x00..."  -> "UTF-32BE"
//   "\t\x00\t\t"           -> ""        one NUL in four bytes, not beside every character
//   "16\tFF\t10\t0"        -> ""
std::string_view ForeignEncoding(std::string_view first) {
    const auto starts = [&](std::string_view mark) { return first.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xFF\xFE\0\0"sv)) return "UTF-32LE";
    if (starts("\0\0\xFE\xFF"sv)) return "UTF-32BE";
    if (starts("\xFF\xFE"sv)) return "UTF-16LE";
    if (starts("\xFE\xFF"sv)) return "UTF-16BE";
    if (IsAsciiInUnits(first, 4, 0)) return "UTF-32LE";
    if (IsAsciiInUnits(first, 4, 3)) return "UTF-32BE";
    if (IsAsciiInUnits(first, 2, 0)) return "UTF-16LE";
    if (IsAsciiInUnits(first, 2, 1)) return "UTF-16BE";
    return {};
}

// A line's TABs, found by ScanLine: where the first kMostTabs stand, and how many there are.
struct LineTabs {
    static constexpr std::size_t kMostTabs = 4;
    std::array<const char*, kMostTabs> at{};
    std::size_t count = 0;

    void note(const char* tab) {
        if (count < kMostTabs) at[count] = tab;
        ++count;
    }
};

// The bytes of an 8-byte word that are zero: the top bit of each such byte set, every other bit
// clear (no carry crosses a byte, so a zero byte never marks its neighbour).
//   ZeroBytes(0x4100000000004242) -> 0x0080808080800000
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The top bits of the eight bytes of `bytes` (the only bits set) as bits 0-7, byte i to bit i.
//   GatherTopBits(0x0080000000000080) -> 0b01000001
constexpr std::uint32_t GatherTopBits(std::uint64_t bytes) {
    return static_cast<std::uint32_t>(((bytes >> 7) * 0x0102040810204080ull) >> 56);
}

// Notes the TABs among the bytes `tabMarks` flags (bit i for at[i]) that come before the first
// '\n' among those `newlines` flags; returns where that '\n' stands, or nullptr without one.
const char* NoteMarks(const char* at, std::uint32_t tabMarks, std::uint32_t newlines,
                      LineTabs& tabs) {
    if (newlines != 0) tabMarks &= (newlines & -newlines) - 1;
    for (; tabMarks != 0; tabMarks &= tabMarks - 1) tabs.note(at + std::countr_zero(tabMarks));
    return newlines != 0 ? at + std::countr_zero(newlines) : nullptr;
}

// Reads [at, end) up to its first '\n', noting the TABs before it in `tabs`; returns where the
// '\n' stands, or `end` without one. The line's bytes are looked at once, sixteen at a time
// where the processor compares them so, so that finding its end and its fields costs one pass.
//   ("16\t1A,8\t10\t5\n16...", end, tabs) -> the '\n', tabs.count == 3
const char* ScanLine(const char* at, const char* const end, LineTabs& tabs) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i newline = _mm_set1_epi8('\n');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto tabMarks =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
        const auto newlines =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
        if (const char* found = NoteMarks(at, tabMarks, newlines, tabs)) return found;
    }
#elif defined(__wasm_simd128__)
    const v128_t tab = wasm_i8x16_splat('\t');
    const v128_t newline = wasm_i8x16_splat('\n');
    for (; end - at >= 16; at += 16) {
        const v128_t bytes = wasm_v128_load(at);
        const std::uint32_t tabMarks = wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, tab));
        const std::uint32_t newlines = wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, newline));
        if (const char* found = NoteMarks(at, tabMarks, newlines, tabs)) return found;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time in a plain word: the top bit of each byte that is a TAB or a
        // '\n', gathered into bit i for byte i.
        constexpr std::uint64_t kEach = 0x0101010101010101ull;
        for (; end - at >= 8; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t tabBytes = ZeroBytes(word ^ (kEach * '\t'));
            const std::uint64_t newlineBytes = ZeroBytes(word ^ (kEach * '\n'));
            if (const char* found =
                    NoteMarks(at, GatherTopBits(tabBytes), GatherTopBits(newlineBytes), tabs))
                return found;
        }
    }
    for (; at != end; ++at) {
        if (*at == '\n') return at;
        if (*at == '\t') tabs.note(at);
    }
    return end;
}

class LineConverter {
public:
    LineConverter(Output& out, LineConversion conversion, const NoteFunction& note)
        : out_(out), conversion_(conversion), note_(note) {}

    // The check of answers: a fifth field, the answer, checked against the task of the four.
    static LineConverter Checking(Output& out, const NoteFunction& note) {
        LineConverter converter(out, nullptr, note);
        converter.checking_ = true;
        return converter;
    }

    // A line whose TABs ScanLine has noted.
    void convert(std::string_view line, const LineTabs& tabs) {
        ++lineNumber_;
        if (lineNumber_ == 1) line = firstLine(line);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::size_t expected = checking_ ? 5 : 4;
        const std::size_t count = tabs.count + 1;
        if (count != expected) {
            failFieldCount(count);
            return;
        }
        // Neither the mark taken off the first line nor a CR holds a TAB: the TABs stand inside
        // the line.
        std::array<std::string_view, LineTabs::kMostTabs + 1> fields;
        const char* start = line.data();
        for (std::size_t i = 0; i < tabs.count; ++i) {
            fields[i] = std::string_view(start, static_cast<std::size_t>(tabs.at[i] - start));
            start = tabs.at[i] + 1;
        }
        fields[tabs.count] =
            std::string_view(start, static_cast<std::size_t>(line.data() + line.size() - start));
        if (checking_) {
            check(fields);
            return;
        }

        // The boxes are read where they lie, in the input. Memory running out is thrown, not
        // this line's fault: the batch ends with its own status.
        const BoxViews boxes(fields[0], fields[1], fields[2], fields[3]);
        if (conversion_ == BoxesToOutcome) {
            // The default conversion writes its digits straight into the output block.
            char* at = out_.room(kClickResultRoom + 1);
            const std::size_t length = BoxesToChars(boxes, outcome_, at);
            if (length != 0) {
                at[length] = '\n';
                out_.commit(length + 1);
                if (out_.isTerminal()) out_.flush();
                return;
            }
        } else {
            conversion_(boxes, outcome_);
        }
        writeOutcome(fields[1]);
    }

    // A line not yet scanned: one kept from the blocks before.
    void convert(std::string_view line) {
        LineTabs tabs;
        ScanLine(line.data(), line.data() + line.size(), tabs);
        convert(line, tabs);
    }

    void tooLong() {
        ++lineNumber_;
        fail("Строка пропущена: она длиннее " + std::to_string(kMaxLineLength) + " байт.");
        // Written out at once: the rest of the line may never end (/dev/zero), and the input
        // stays ready, so nothing else would write it.
        out_.flush();
    }

    // After the last line: how many bad characters were not named; in the check, how many
    // answers were right.
    void finish() {
        if (checking_ && !counted_) {
            counted_ = true;
            note_("radixconv-cli: верно: " + std::to_string(rightAnswers_) + " из " +
                  std::to_string(lineNumber_) + "\n");
        }
        if (notesLeftOut_ > 0)
            note_("radixconv-cli: ещё строк с неверным символом в числе: " +
                  std::to_string(notesLeftOut_) + "\n");
        notesLeftOut_ = 0;
    }

    // Gives back the memory of the last line's outcome and answer.
    void releaseBuffers() {
        outcome_ = ClickOutcome{};
        answer_ = std::string{};
    }

    bool allConverted() const { return allConverted_; }
    bool allRight() const { return rightAnswers_ == lineNumber_; }

private:
    // The functions below run on a line's first, a wrong or a checked line only: kept out of
    // convert (noinline), which then stays small for a WebAssembly engine to optimise early.

    [[gnu::noinline]] void failFieldCount(std::size_t count) {
        fail((checking_ ? "В строке должно быть 5 полей, разделённых табуляцией, а их "
                        : "В строке должно быть 4 поля, разделённых табуляцией, а их ") +
             std::to_string(count) + ".");
    }

    // The outcome of a line not written straight into the output: its result, or its fault.
    [[gnu::noinline]] void writeOutcome(std::string_view numeral) {
        if (outcome_.fault) {
            fail(outcome_.fault->text);
            if (outcome_.fault->position) noteBadCharacter(numeral, *outcome_.fault);
            return;
        }
        writeLine(outcome_.result);
    }

    // A file saved by some editors starts with a UTF-8 byte-order mark, which no terminal shows:
    // it is dropped, not quoted as part of the source base. A UTF-16 or UTF-32 file would give
    // one error line of NUL bytes per line: it is refused whole, before anything is written.
    [[gnu::noinline]] std::string_view firstLine(std::string_view line) {
        constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
        if (line.substr(0, kUtf8Mark.size()) == kUtf8Mark) return line.substr(kUtf8Mark.size());
        const std::string_view encoding = ForeignEncoding(line);
        if (!encoding.empty())
            throw EForeignEncoding("ввод в кодировке " + std::string(encoding) +
                                   ", а читается только UTF-8: сохраните файл в кодировке UTF-8");
        return line;
    }

    // One line on standard error for a bad character of a numeral, which the error line does
    // not name: its input line, the code point at fault and the fault's count of the character
    // it falls in (a combining mark is its letter's).
    void noteBadCharacter(std::string_view numeral, const ClickFault& fault) {
        const std::size_t position = *fault.position;
        if (position >= numeral.size() || !fault.character) return;
        if (notesWritten_ == kMostNotes) {
            ++notesLeftOut_;
            return;
        }
        ++notesWritten_;
        const std::size_t end = rtl::CharacterEnd(numeral, position);
        std::string text = "radixconv-cli: строка " + std::to_string(lineNumber_) + ": символ '";
        rtl::AppendEscaped(text, numeral.substr(position, end - position), true);
        text += "' в позиции " + std::to_string(fault.character->number) + " числа\n";
        note_(text);
    }

    // One line of the check: "KEY<TAB>verdict"; a task that does not convert is answered as the
    // batch answers it. Made anew for every line: a verdict allocates as it needs.
    [[gnu::noinline]] void check(const std::array<std::string_view, 5>& fields) {
        const BoxClick click(BoxTexts{std::string(fields[0]), std::string(fields[1]),
                                      std::string(fields[2]), std::string(fields[3])},
                             OnOutOfMemory::Throw);
        if (const std::optional<ClickFault>& fault = click.outcome().fault) {
            fail(fault->text);
            if (fault->position) noteBadCharacter(fields[1], *fault);
            return;
        }
        const CheckVerdict verdict = CheckAnswer(click, fields[4]);
        if (IsRight(verdict)) ++rightAnswers_;
        answer_ = verdict.key;
        answer_ += '\t';
        answer_ += VerdictLine(verdict);
        writeLine(answer_);
    }

    void fail(std::string_view text) {
        allConverted_ = false;
        answer_ = "error: ";
        rtl::AppendEscaped(answer_, text);
        writeLine(answer_);
    }

    void writeLine(std::string_view text) {
        out_.put(text);
        out_.put("\n");
        if (out_.isTerminal()) out_.flush();
    }

    // Standard error names at most this many bad characters, then counts the rest.
    static constexpr std::size_t kMostNotes = 100;

    Output& out_;
    LineConversion conversion_;
    const NoteFunction& note_;
    ClickOutcome outcome_;
    std::string answer_;
    bool allConverted_ = true;
    bool checking_ = false;
    bool counted_ = false;
    std::size_t rightAnswers_ = 0;
    std::size_t lineNumber_ = 0;
    std::size_t notesWritten_ = 0;
    std::size_t notesLeftOut_ = 0;
};

// Appends `piece` to the start of a line kept from the blocks before, growing the storage at
// most to kMaxLineLength (the caller has checked that the line fits).
void AppendToLine(std::string& line, std::string_view piece) {
    const std::size_t needed = line.size() + piece.size();
    if (needed > line.capacity())
        line.reserve(std::min(std::max(needed, 2 * line.capacity()), kMaxLineLength));
    line.append(piece);
}

// Throws EStopped when a stop signal came: the batch reads and converts no more.
void CheckStop() {
    if (const int signal = StopSignal(); signal != 0) throw EStopped(signal);
}

// Where ReadLines stands between two blocks.
struct LineCarry {
    std::string pending;    // the start of a line that continues in the next block
    bool skipping = false;  // inside a line already answered as too long
};

// Converts the lines of one block read, [start, end), and keeps its last, unfinished line in
// `carry`. A function of its own, called once a block: a WebAssembly engine moves a function to
// its optimised code only on a later call, so a loop over the whole input kept in ReadLines
// would run in the first, quick translation to its end.
[[gnu::noinline]] void ConvertBlock(const char* start, const char* const end, LineCarry& carry,
                                    LineConverter& converter) {
    const ConversionRun run;
    std::string& pending = carry.pending;
    for (;;) {
        LineTabs tabs;
        const char* const nl = ScanLine(start, end, tabs);
        if (nl == end) break;
        // Checked before every line: a long block of slow lines still stops at once.
        CheckStop();
        const std::string_view piece(start, static_cast<std::size_t>(nl - start));
        if (carry.skipping) {
            carry.skipping = false;
        } else if (pending.size() + piece.size() > kMaxLineLength) {
            converter.tooLong();
        } else if (pending.empty()) {
            converter.convert(piece, tabs);
        } else {
            AppendToLine(pending, piece);
            converter.convert(pending);
        }
        pending.clear();
        start = nl + 1;
    }
    const std::string_view rest(start, static_cast<std::size_t>(end - start));
    if (carry.skipping) return;
    if (pending.size() + rest.size() > kMaxLineLength) {
        // Answered at once, not at its newline: an endless line gets its answer too.
        converter.tooLong();
        pending.clear();
        carry.skipping = true;
    } else {
        AppendToLine(pending, rest);
    }
}

void ReadLines(Input& in, Output& out, LineConverter& converter) {
    // Every byte is read once and looked at a bounded number of times, so the work is linear in
    // the input; memory is one block plus the longest line, which kMaxLineLength bounds.
    std::vector<char> block(kBlockSize);
    LineCarry carry;
    for (;;) {
        // Before a read that would wait, the answers so far go out: whoever types the lines
        // sees each answer before typing the next.
        if (out.hasPending() && !in.ready()) out.flush();
        CheckStop();
        const std::size_t got = in.read(block.data(), block.size());
        if (got == 0) break;
        ConvertBlock(block.data(), block.data() + got, carry, converter);
    }
    // A last line without a newline still counts; an input that ended with '\n' has none.
    if (!carry.pending.empty()) converter.convert(carry.pending);
}

// The batch's reading, its endings and their notes, for either kind of line.
void RunLines(Input& in, Output& out, LineConverter& converter) {
    try {
        ReadLines(in, out, converter);
    } catch (const EIoError&) {
        // A read error (after a write error the buffer is already empty): the answers to the
        // lines read whole go out before the error is reported; the cut line has none.
        out.flush();
        converter.finish();
        throw;
    } catch (const std::bad_alloc&) {
        // The answers made so far, and the count of the bad characters not named, as after a
        // read error; the line's buffers go first, so the note has room to be written.
        out.flush();
        converter.releaseBuffers();
        converter.finish();
        throw;
    } catch (const EStopped&) {
        // The answers made so far, whole; the line being read gets none.
        out.flush();
        converter.finish();
        throw;
    }
    out.flush();
    converter.finish();
}

}  // namespace

int RunBatch(Input& in, Output& out, LineConversion convert, const NoteFunction& note) {
    LineConverter converter(out, convert, note);
    RunLines(in, out, converter);
    return converter.allConverted() ? kExitSuccess : kExitConversionError;
}

int RunCheckBatch(Input& in, Output& out, const NoteFunction& note) {
    LineConverter converter = LineConverter::Checking(out, note);
    RunLines(in, out, converter);
    if (!converter.allConverted()) return kExitConversionError;
    return converter.allRight() ? kExitSuccess : kExitWrongAnswer;
}

int RunBatch(std::FILE* in, std::FILE* out, LineConversion convert, const NoteFunction& note) {
    Input input(
        [in](char* data, std::size_t size) -> long {
            const std::size_t got = std::fread(data, 1, size, in);
            if (got == 0 && std::ferror(in)) {
                errno = EIO;
                return -1;
            }
            return static_cast<long>(got);
        },
        "чтение входного потока");
    Output output(
        [out](const char* data, std::size_t size) -> long {
            const std::size_t put = std::fwrite(data, 1, size, out);
            if (put == 0) {
                errno = EIO;
                return -1;
            }
            return static_cast<long>(put);
        },
        "запись в выходной поток");
    const int status = RunBatch(input, output, convert, note);
    if (std::fflush(out) != 0) throw EIoError("запись в выходной поток: ошибка потока");
    return status;
}
