// The I/O floor of the batch mode: reads the same input in the same large blocks, splits each
// line into its four TAB-separated fields, checks that the numeral holds only digits and commas,
// and writes a fixed answer per line. No conversion: whatever the real batch mode takes beyond
// this program's time is the cost of converting.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Io.h"  // kBlockSize: the batch's own blocks

namespace {

bool IsNumeralByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f') || b == ',';
}

// Returns the fixed answer, or an error line when the line is not four fields of the expected
// kind, so that the work cannot be skipped.
std::string_view Check(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view fields[4];
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (count < 4) fields[count] = line.substr(start, tab - start);
        ++count;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (count != 4) return "error: fields\n";
    for (char c : fields[1]) {
        if (!IsNumeralByte(c)) return "error: digit\n";
    }
    return "0\n";
}

}  // namespace

// The block loop is the same as in bench/GmpLoop.cpp, kept here on purpose: each yardstick is one small
// program that can be read, and timed, on its own.
int main() {
    std::vector<char> block(kBlockSize);
    std::string pending;
    std::string out;
    auto answer = [&](std::string_view line) {
        out.append(Check(line));
        if (out.size() >= kBlockSize) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), stdin);
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            if (pending.empty()) {
                answer(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                answer(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) answer(pending);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
