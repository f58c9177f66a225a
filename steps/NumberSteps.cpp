#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "conversion/Scheme.h"
#include "rtl/Extended.h"
#include "steps/Steps.h"

namespace {

// Adds the row that `make` builds while the table shows fewer than kShownRows rows; past that
// only counts it, so a row left out costs nothing to format.
template <class Row, class Make>
void KeepRow(std::vector<Row>& rows, std::size_t& leftOut, Make make) {
    if (rows.size() < kShownRows) {
        rows.push_back(make());
    } else {
        ++leftOut;
    }
}

// Lays out each step the scheme hands over as a row of the working; the values are the scheme's
// own, so nothing here computes.
class WorkingRecorder final : public SchemeObserver {
public:
    explicit WorkingRecorder(Working& working) : working_(working) {}

    void numberRead(rtl::Extended x) override { working_.number = ExtendedToDecimal(x); }

    void divided(std::int64_t v, std::int64_t q, std::int64_t r, char digit) override {
        KeepRow(working_.divisions, working_.divisionsLeftOut, [&] {
            return DivisionRow{std::to_string(v), std::to_string(q), std::to_string(r),
                               std::string(1, digit)};
        });
    }

    void multiplied(rtl::Extended f, rtl::Extended y, char digit) override {
        KeepRow(working_.multiplications, working_.multiplicationsLeftOut, [&] {
            return MultiplicationRow{ExtendedToDecimal(f), ExtendedToDecimal(y),
                                     std::string(1, digit)};
        });
    }

private:
    Working& working_;
};

}  // namespace

Working TransformNumberSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision) {
    Working working;
    working.trgBase = trgBase;
    WorkingRecorder recorder(working);
    working.result = PlainTransform(srcBase, srcText, trgBase, precision, &recorder);
    return working;
}
