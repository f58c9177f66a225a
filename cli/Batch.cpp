#include "cli/Batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "boxes/BoxClick.h"
#include "boxes/Boxes.h"
#include "boxes/Check.h"
#include "boxes/Fault.h"
#include "boxes/Outcome.h"
#include "boxes/Text.h"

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

// Splits `line` at its TABs: the first fields go into `fields`, as many as it holds; returns
// the number of fields, one more than the TABs.
//   "16\t1A,8\t10\t5" -> 4: "16", "1A,8", "10", "5"      "" -> 1: ""
template <std::size_t kMost>
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kMost>& fields) {
    const char* at = line.data();
    const char* const end = at + line.size();
    std::size_t count = 0;
    for (;;) {
        // memchr rather than find: the same search without find's checks around it.
        const auto size = static_cast<std::size_t>(end - at);
        const auto* tab =
            size == 0 ? nullptr : static_cast<const char*>(std::memchr(at, '\t', size));
        const char* const fieldEnd = tab == nullptr ? end : tab;
        if (count < kMost)
            fields[count] = std::string_view(at, static_cast<std::size_t>(fieldEnd - at));
        ++count;
        if (tab == nullptr) return count;
        at = tab + 1;
    }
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

    void convert(std::string_view line) {
        ++lineNumber_;
        if (lineNumber_ == 1) line = firstLine(line);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::array<std::string_view, 5> fields;
        const std::size_t expected = checking_ ? 5 : 4;
        const std::size_t count = SplitFields(line, fields);
        if (count != expected) {
            fail((checking_ ? "В строке должно быть 5 полей, разделённых табуляцией, а их "
                            : "В строке должно быть 4 поля, разделённых табуляцией, а их ") +
                 std::to_string(count) + ".");
            return;
        }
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
        if (outcome_.fault) {
            fail(outcome_.fault->text);
            if (outcome_.fault->position) noteBadCharacter(fields[1], *outcome_.fault);
            return;
        }
        writeLine(outcome_.result);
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
    // A file saved by some editors starts with a UTF-8 byte-order mark, which no terminal shows:
    // it is dropped, not quoted as part of the source base. A UTF-16 or UTF-32 file would give
    // one error line of NUL bytes per line: it is refused whole, before anything is written.
    std::string_view firstLine(std::string_view line) {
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
        const std::size_t end = CharacterEnd(numeral, position);
        std::string text = "radixconv-cli: строка " + std::to_string(lineNumber_) + ": символ '";
        AppendEscaped(text, numeral.substr(position, end - position), true);
        text += "' в позиции " + std::to_string(fault.character->number) + " числа\n";
        note_(text);
    }

    // One line of the check: "KEY<TAB>verdict"; a task that does not convert is answered as the
    // batch answers it. Made anew for every line: a verdict allocates as it needs.
    void check(const std::array<std::string_view, 5>& fields) {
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
        AppendEscaped(answer_, text);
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

void ReadLines(Input& in, Output& out, LineConverter& converter) {
    // Every byte is read once and looked at a bounded number of times, so the work is linear in
    // the input; memory is one block plus the longest line, which kMaxLineLength bounds.
    std::vector<char> block(kBlockSize);
    std::string pending;    // the start of a line that continues in the next block
    bool skipping = false;  // inside a line already answered as too long
    for (;;) {
        // Before a read that would wait, the answers so far go out: whoever types the lines
        // sees each answer before typing the next.
        if (out.hasPending() && !in.ready()) out.flush();
        CheckStop();
        const std::size_t got = in.read(block.data(), block.size());
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            // Checked before every line: a long block of slow lines still stops at once.
            CheckStop();
            const std::string_view piece = rest.substr(0, nl);
            if (skipping) {
                skipping = false;
            } else if (pending.size() + piece.size() > kMaxLineLength) {
                converter.tooLong();
            } else if (pending.empty()) {
                converter.convert(piece);
            } else {
                AppendToLine(pending, piece);
                converter.convert(pending);
            }
            pending.clear();
            rest.remove_prefix(nl + 1);
        }
        if (skipping) continue;
        if (pending.size() + rest.size() > kMaxLineLength) {
            // Answered at once, not at its newline: an endless line gets its answer too.
            converter.tooLong();
            pending.clear();
            skipping = true;
        } else {
            AppendToLine(pending, rest);
        }
    }
    // A last line without a newline still counts; an input that ended with '\n' has none.
    if (!pending.empty()) converter.convert(pending);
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
