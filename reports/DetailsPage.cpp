// The details as the page lays them out: the same words as the plain text, put into sections,
// paragraphs and tables, so a phone can wrap the words and scroll a wide table by itself.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boxes/Fault.h"
#include "reports/Details.h"

namespace {

// A JSON string: quotes, backslashes and every control escaped, the rest as it is (UTF-8).
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

struct Row {
    std::vector<std::string> cells;
    const char* part = nullptr;  // "integer" or "fraction", for a row that gives a digit
    std::size_t digit = 0;
    const char* mark = "";
};

struct Table {
    std::string caption;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::string note;  // the rows left out, or what the table shows as a whole
};

// One section's blocks as JSON, appended one by one.
class Blocks {
public:
    void paragraph(std::string_view text) { block("p", text); }
    void preformatted(std::string_view text) {
        // The lines' own last newline is no line of its own on the page.
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        block("pre", text);
    }

    void table(const Table& t) {
        open();
        json_ += "{\"kind\":\"table\",\"caption\":";
        AppendJsonString(json_, t.caption);
        json_ += ",\"columns\":[";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            if (i > 0) json_ += ',';
            AppendJsonString(json_, t.columns[i]);
        }
        json_ += "],\"rows\":[";
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            if (r > 0) json_ += ',';
            json_ += "{\"cells\":[";
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (i > 0) json_ += ',';
                AppendJsonString(json_, row.cells[i]);
            }
            json_ += "]";
            if (row.part != nullptr) {
                json_ += ",\"part\":\"";
                json_ += row.part;
                json_ += "\",\"digit\":";
                json_ += std::to_string(row.digit);
            }
            json_ += ",\"mark\":\"";
            json_ += row.mark;
            json_ += "\"}";
        }
        json_ += "],\"note\":";
        AppendJsonString(json_, t.note);
        json_ += '}';
    }

    bool empty() const { return json_.empty(); }
    const std::string& json() const { return json_; }

private:
    void open() {
        if (!json_.empty()) json_ += ',';
    }
    void block(const char* kind, std::string_view text) {
        open();
        json_ += "{\"kind\":\"";
        json_ += kind;
        json_ += "\",\"text\":";
        AppendJsonString(json_, text);
        json_ += '}';
    }

    std::string json_;
};

// The sections, appended one by one.
class Sections {
public:
    void add(std::string_view heading, const char* fold, const Blocks& blocks) {
        if (!json_.empty()) json_ += ',';
        json_ += "{\"heading\":";
        AppendJsonString(json_, heading);
        json_ += ",\"fold\":\"";
        json_ += fold;
        json_ += "\",\"blocks\":[";
        json_ += blocks.json();
        json_ += "]}";
    }
    std::string json() const { return "{\"sections\":[" + json_ + "]}"; }

private:
    std::string json_;
};

std::string LeftOutNote(std::size_t count) {
    if (count == 0) return {};
    std::string note = "… пропущено строк: ";
    return note + std::to_string(count);
}

// The answer said once: the result, then the exact result only where it is another number, and
// why; after a failure, the fault with its caret and hints as the plain text has them.
void AnswerBlocks(const ClickDetails& d, Blocks& blocks) {
    if (d.outcome.fault) {
        blocks.preformatted(FaultText(d));
        return;
    }
    std::string answer = "Ответ: ";
    answer += ShortenLongText(d.outcome.result);
    if (!d.exactKind) {
        answer += ". Точного результата нет: ";
        answer += d.exactRefusal;
        blocks.paragraph(answer);
        return;
    }
    const AnswerReason reason = AnswerWhy(d);
    const std::string& why = reason.words;
    if (reason.answerCase == AnswerCase::Exact) {
        answer += " — точный результат.";
    } else {
        answer += ". Точный результат: ";
        answer += ShortenLongText(d.exactText);
        if (*d.exactKind != ExactKind::Exact) {
            answer += " (";
            answer += d.exactStatus;
            answer += ')';
        }
        answer += '.';
    }
    blocks.paragraph(answer);
    if (!why.empty()) blocks.paragraph(why);
}

// The working a student writes: the reading, the divisions, the multiplications with the period.
void HandBlocks(const ClickDetails& d, const HandWork& w, Blocks& blocks) {
    const std::string base = std::to_string(w.trgBase);
    // A decimal numeral needs no reading.
    const std::string reading =
        w.srcBase == 10 ? std::string() : NumeralReadingLine(d.boxes.srcNum, w.srcBase, w.value);
    if (!reading.empty()) {
        blocks.paragraph(
            "Сначала число читается в десятичной системе: каждая цифра умножается "
            "на основание в степени её разряда.");
        blocks.paragraph(reading);
    }

    Table divisions;
    divisions.caption = "Целая часть делится на " + base +
                        ", пока частное не станет 0. Остатки, прочитанные снизу вверх, — цифры "
                        "целой части результата.";
    divisions.columns = {"Делимое", "Частное", "Остаток", "Цифра"};
    const std::size_t integerDigits = w.divisions.size() + w.divisionsLeftOut;
    for (std::size_t i = 0; i < w.divisions.size(); ++i) {
        const DivisionRow& row = w.divisions[i];
        divisions.rows.push_back({{row.dividend, row.quotient, row.remainder, row.digit},
                                  "integer",
                                  integerDigits - i,
                                  ""});
    }
    divisions.note = LeftOutNote(w.divisionsLeftOut);
    blocks.table(divisions);

    if (!w.multiplications.empty()) {
        Table products;
        products.caption = "Дробная часть умножается на " + base +
                           ". Целая часть произведения — очередная цифра (сверху вниз), дальше "
                           "умножается дробная часть произведения.";
        products.columns = {"Дробь", "Дробь · " + base, "Цифра"};
        const std::size_t start = w.periodStart.value_or(0);
        for (std::size_t i = 0; i < w.multiplications.size(); ++i) {
            const MultiplicationRow& m = w.multiplications[i];
            const char* mark = "";
            if (w.periodStart && i >= start && i < start + w.periodLength) mark = "period";
            if (w.periodStart && i == start + w.periodLength) mark = "repeat";
            products.rows.push_back({{m.fraction, m.product, m.digit}, "fraction", i + 1, mark});
        }
        products.note = LeftOutNote(w.multiplicationsLeftOut);
        blocks.table(products);
        if (w.periodStart) {
            const std::size_t first = *w.periodStart + 1;
            const std::size_t last = *w.periodStart + w.periodLength;
            std::string period = "Дробь ";
            // The period may start past the rows kept: its fraction is then not written.
            if (*w.periodStart < w.multiplications.size()) {
                period += w.multiplications[*w.periodStart].fraction;
                period += ' ';
            }
            period += "из строки ";
            period += std::to_string(first);
            // At the precision the fraction comes back in the last product, with no row of its own.
            if (last < w.multiplications.size() + w.multiplicationsLeftOut) {
                period += " появляется снова в строке ";
                period += std::to_string(last + 1);
            } else {
                period += " появляется снова в произведении строки ";
                period += std::to_string(last);
            }
            period += last > first ? ": цифры строк " : ": цифра строки ";
            period += std::to_string(first);
            if (last > first) {
                period += "–";
                period += std::to_string(last);
            }
            period += " повторяются без конца, это период.";
            blocks.paragraph(period);
        }
    }

    std::string result = "Результат: ";
    result += ShortenLongText(w.result);
    if (w.exactResult != w.result) {
        result += ", точно: ";
        result += ShortenLongText(w.exactResult);
    }
    blocks.paragraph(result + ".");
}

// How the program computed: its 80-bit steps as tables.
void ProgramBlocks(const ClickDetails& d, const Working& w, Blocks& blocks) {
    if (!d.extended.empty()) {
        std::string line =
            "Введённое число переводится в 80-битное вещественное число, его "
            "точное значение: ";
        blocks.paragraph(line + d.extended + ".");
    }
    const std::string base = std::to_string(w.trgBase);
    Table divisions;
    divisions.caption = "Целая часть делится на " + base + ".";
    divisions.columns = {"Делимое", "Частное", "Остаток", "Цифра"};
    for (const DivisionRow& row : w.divisions)
        divisions.rows.push_back({{row.dividend, row.quotient, row.remainder, row.digit}});
    divisions.note = LeftOutNote(w.divisionsLeftOut);
    if (!divisions.rows.empty()) blocks.table(divisions);
    Table products;
    products.caption = "Дробная часть умножается на " + base +
                       "; каждое произведение 80-битное число округляет до 64 двоичных цифр.";
    products.columns = {"Дробь", "Дробь · " + base, "Цифра"};
    for (const MultiplicationRow& row : w.multiplications)
        products.rows.push_back({{row.fraction, row.product, row.digit}});
    products.note = LeftOutNote(w.multiplicationsLeftOut);
    if (!products.rows.empty()) blocks.table(products);
    std::string result = "Результат программы: ";
    result += ShortenLongText(w.result);
    blocks.paragraph(result + ".");
}

}  // namespace

std::string DetailsToJson(const ClickDetails& d, const std::optional<HandWork>& hand) {
    Sections sections;
    {
        Blocks answer;
        AnswerBlocks(d, answer);
        sections.add("", "none", answer);
    }
    if (hand) {
        Blocks blocks;
        HandBlocks(d, *hand, blocks);
        sections.add("Перевод вручную", "none", blocks);
    }
    if (d.program) {
        Blocks blocks;
        ProgramBlocks(d, *d.program, blocks);
        // Open where the program's digits are not the hand's, or there is no hand working.
        const bool differs = !hand || d.outcome.result != hand->result;
        sections.add("Как считает программа: через 80-битное вещественное число",
                     differs ? "open" : "closed", blocks);
    }
    if (d.outcome.numbers) {
        Blocks blocks;
        blocks.preformatted(BoxesAndValuesText(d));
        sections.add("Поля и значения", "closed", blocks);
    }
    return sections.json();
}

std::string ClickDetailsJson(const BoxClick& click) {
    std::string json;
    const std::optional<ClickFault> fault = FaultOfStep(OnOutOfMemory::Fault, {}, [&] {
        json = DetailsToJson(ClickDetails{{click.values()}, click.boxes(), click.outcome()},
                             click.handWork());
    });
    if (!fault) return json;
    const ClickOutcome words{std::nullopt, {}, *fault};
    return DetailsToJson(ClickDetails{{}, click.boxes(), words}, std::nullopt);
}

std::string DetailsBeforeFirstClickJson() {
    Blocks blocks;
    std::string_view text = kDetailsBeforeFirstClick;
    text.remove_suffix(1);  // its last newline is no line of its own on the page
    blocks.paragraph(text);
    Sections sections;
    sections.add("", "none", blocks);
    return sections.json();
}
