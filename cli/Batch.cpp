#include "cli/Batch.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/ErrorText.h"
#include "boxes/Boxes.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

class BatchWriter {
public:
    explicit BatchWriter(std::FILE* out) : out_(out), perLine_(isatty(fileno(out)) != 0) {}

    void line(std::string_view prefix, std::string_view text) {
        buffer_.append(prefix);
        buffer_.append(text);
        buffer_ += '\n';
        // A terminal sees every answer at once; a pipe or file gets large blocks.
        if (perLine_ || buffer_.size() >= kBlockSize) flush();
    }

    void flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
        if (perLine_) std::fflush(out_);
    }

    ~BatchWriter() {
        flush();
        std::fflush(out_);
    }
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

private:
    std::FILE* out_;
    bool perLine_;
    std::string buffer_;
};

class LineConverter {
public:
    LineConverter(BatchWriter& writer, const LineConversion& conversion)
        : writer_(writer), conversion_(conversion) {}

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
        try {
            if (conversion_) {
                writer_.line({}, conversion_(boxes_));
            } else {
                BoxesToResult(boxes_, result_);
                writer_.line({}, result_);
                // The numeral's storage came back as the result; the next numeral reuses it.
                boxes_.srcNum.swap(result_);
            }
        } catch (const std::exception& e) {
            fail(rtl::ErrorBoxText(e));
        }
    }

    bool allConverted() const { return allConverted_; }

private:
    void fail(const std::string& text) {
        allConverted_ = false;
        writer_.line("error: ", text);
    }

    BatchWriter& writer_;
    const LineConversion& conversion_;
    BoxTexts boxes_;
    std::string result_;
    bool allConverted_ = true;
};

}  // namespace

int RunBatch(std::FILE* in, std::FILE* out, const LineConversion& convert) {
    BatchWriter writer(out);
    LineConverter converter(writer, convert);

    // Every byte is read once and looked at a bounded number of times, so the work is linear in
    // the input; memory is one block plus the longest line.
    std::vector<char> block(kBlockSize);
    std::string pending;  // the start of a line that continues in the next block
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            if (pending.empty()) {
                converter.convert(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                converter.convert(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    // A last line without a newline still counts; an input that ended with '\n' has none.
    if (!pending.empty()) converter.convert(pending);
    return converter.allConverted() ? 0 : 1;
}
