#include "cli/Batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"

namespace {

// Every byte below 32 and DEL as \xHH: a message quotes a box text whole, and a NUL or a CR in
// it would break the rule of one printable line per input line.
void AppendEscaped(std::string& to, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            to += "\\x";
            to += kHex[b >> 4];
            to += kHex[b & 0xF];
        } else {
            to += c;
        }
    }
}

class LineConverter {
public:
    LineConverter(Output& out, LineConversion conversion) : out_(out), conversion_(conversion) {}

    void convert(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::array<std::string_view, 4> fields;
        std::size_t count = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            if (count < fields.size()) fields[count] = line.substr(start, tab - start);
            ++count;
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (count != fields.size()) {
            fail("В строке должно быть 4 поля, разделённых табуляцией, а их " +
                 std::to_string(count) + ".");
            return;
        }

        boxes_.srcBase.assign(fields[0]);
        boxes_.srcNum.assign(fields[1]);
        boxes_.trgBase.assign(fields[2]);
        boxes_.trgPrecision.assign(fields[3]);
        // Memory running out is thrown, not this line's fault: the batch ends with its own
        // status.
        conversion_(boxes_, outcome_);
        if (outcome_.fault) {
            fail(outcome_.fault->text);
            return;
        }
        writeLine(outcome_.result);
        // The numeral's storage came back as the result; the next numeral reuses it.
        boxes_.srcNum.swap(outcome_.result);
    }

    void tooLong() {
        fail("Строка пропущена: она длиннее " + std::to_string(kMaxLineLength) + " байт.");
        // Written out at once: the rest of the line may never end (/dev/zero), and the input
        // stays ready, so nothing else would write it.
        out_.flush();
    }

    bool allConverted() const { return allConverted_; }

private:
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

    Output& out_;
    LineConversion conversion_;
    BoxTexts boxes_;
    ClickOutcome outcome_;
    std::string answer_;
    bool allConverted_ = true;
};

// Appends `piece` to the start of a line kept from the blocks before, growing the storage at
// most to kMaxLineLength (the caller has checked that the line fits).
void AppendToLine(std::string& line, std::string_view piece) {
    const std::size_t needed = line.size() + piece.size();
    if (needed > line.capacity())
        line.reserve(std::min(std::max(needed, 2 * line.capacity()), kMaxLineLength));
    line.append(piece);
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
        const std::size_t got = in.read(block.data(), block.size());
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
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

}  // namespace

int RunBatch(Input& in, Output& out, LineConversion convert) {
    LineConverter converter(out, convert);
    try {
        ReadLines(in, out, converter);
    } catch (const EIoError&) {
        // A read error (after a write error the buffer is already empty): the answers to the
        // lines read whole go out before the error is reported; the cut line has none.
        out.flush();
        throw;
    } catch (const std::bad_alloc&) {
        out.flush();
        throw;
    }
    out.flush();
    return converter.allConverted() ? kExitSuccess : kExitConversionError;
}

int RunBatch(std::FILE* in, std::FILE* out, LineConversion convert) {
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
    const int status = RunBatch(input, output, convert);
    if (std::fflush(out) != 0) throw EIoError("запись в выходной поток: ошибка потока");
    return status;
}
