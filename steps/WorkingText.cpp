/*
 * Renders a finished Working as aligned plain text: the number, the division table, the
 * multiplication table when there is one, then the result and status. The rows are first copied
 * into string arrays so that one template can lay out tables of different widths.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

// Needs two passes, since no line can be padded before the widest cell of each column is known.
template <std::size_t N>
void AppendTable(std::string& out, const std::array<std::string, N>& header,
                 const std::vector<std::array<std::string, N>>& rows, std::size_t leftOut) {
    std::array<std::size_t, N> width{};
    // Widths are in columns, not bytes: a Cyrillic letter takes two bytes in UTF-8 but one column.
    for (std::size_t c = 0; c < N; ++c) width[c] = rtl::Utf8Columns(header[c]);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < N; ++c) width[c] = std::max(width[c], rtl::Utf8Columns(row[c]));

    auto appendRow = [&](const std::array<std::string, N>& cells) {
        std::string line = " ";
        for (std::size_t c = 0; c < N; ++c) {
            line += ' ';
            line += cells[c];
            // The width is the column's maximum, so the subtraction cannot wrap. The last cell
            // gets no padding, which would only trail the line.
            if (c + 1 < N) line.append(width[c] - rtl::Utf8Columns(cells[c]) + 2, ' ');
        }
        out += line;
        out += '\n';
    };
    appendRow(header);
    for (const auto& row : rows) appendRow(row);
    if (leftOut > 0) out += "  … пропущено строк: " + std::to_string(leftOut) + "\n";
}

}  // namespace

std::string WorkingToText(const Working& working) {
    const std::string base = std::to_string(working.trgBase);
    std::string out = "Число: " + working.number + "\n";

    // Written even without division rows, leaving the header alone.
    out += "Целая часть: делим на " + base + ", остатки снизу вверх дают цифры\n";
    std::vector<std::array<std::string, 4>> divisions;
    for (const auto& row : working.divisions)
        divisions.push_back({row.dividend, row.quotient, row.remainder, row.digit});
    AppendTable<4>(out, {"делимое", "частное", "остаток", "цифра"}, divisions,
                   working.divisionsLeftOut);

    if (!working.multiplications.empty()) {
        out += "Дробная часть: умножаем на " + base + ", целые части произведений дают цифры\n";
        std::vector<std::array<std::string, 3>> products;
        for (const auto& row : working.multiplications)
            products.push_back({row.fraction, row.product, row.digit});
        AppendTable<3>(out, {"дробь", "произведение", "цифра"}, products,
                       working.multiplicationsLeftOut);
    }

    out += "Результат: " + working.result + "\n";
    if (!working.status.empty()) out += "Статус: " + working.status + "\n";
    return out;
}
