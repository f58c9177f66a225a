// libFuzzer harness for the batch reader RunBatch.
// Input: byte 0 picks where the rest lands, the rest is standard input, any bytes (NULs, CRs,
// lines of any length). Byte 0 == 0 feeds the rest as it is; any other value puts a filler line
// in front so that the boundary between the reader's 64 KiB blocks falls byte 0 - 1 bytes into
// the rest, which exercises a line that continues in the next block. Checked on every run:
//   - exactly one output line per input line, a last line without a newline included;
//   - every output line is a result (digits and at most one comma) or "error: " and a message;
//   - no output line holds a control byte (a NUL, a CR, ESC...): a message quoting a box escapes
//     them;
//   - RunBatch returns 0 exactly when no line failed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "cli/Batch.h"
#include "tests/support/BatchStreams.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

std::size_t CountLines(std::string_view text) {
    // memchr rather than a loop of our own: the filler is 64 KiB, and every byte a loop of the
    // harness looks at would be counted as coverage.
    std::size_t lines = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(nl) + 1;
    }
    if (p != end) ++lines;
    return lines;
}

bool HasControlByte(std::string_view line) {
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

bool IsResult(std::string_view line) {
    if (line.empty()) return false;
    std::size_t commas = 0;
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ',') {
            ++commas;
        } else if (!((b >= '0' && b <= '9') || (b >= 'A' && b <= 'F'))) {
            return false;
        }
    }
    return commas <= 1 && line.front() != ',';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string input;
    // Reserved exactly: a doubled capacity would reach the allocator's slow path for large
    // blocks on almost every run.
    input.reserve(kBlockSize + rest.size());
    if (data[0] != 0) {
        // Filler of L bytes and its newline end at kBlockSize - (data[0] - 1).
        const std::size_t fillerLength = kBlockSize - data[0];
        input.assign(fillerLength, 'x');
        input += '\n';
    }
    input.append(rest);

    // An input whose first line reads as UTF-16 or UTF-32 is refused whole, before any output.
    std::pair<int, std::string> run;
    try {
        run = RunBatchOn(input);
    } catch (const EForeignEncoding&) {
        return 0;
    }
    const auto& [status, output] = run;
    if (CountLines(output) != CountLines(input)) Fail("output lines differ from input lines");
    if (!output.empty() && output.back() != '\n') Fail("last output line unterminated");

    bool anyError = false;
    std::string_view lines = output;
    while (!lines.empty()) {
        const std::size_t nl = lines.find('\n');
        const std::string_view line = lines.substr(0, nl);
        if (HasControlByte(line)) Fail("control byte in an output line");
        if (line.starts_with("error: ")) {
            anyError = true;
        } else if (!IsResult(line)) {
            Fail("output line is neither a result nor an error");
        }
        lines.remove_prefix(nl + 1);
    }
    if (status != (anyError ? 1 : 0)) Fail("exit status does not match the lines");
    return 0;
}
