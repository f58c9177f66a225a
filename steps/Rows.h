#pragma once
// Inside the working: how a table keeps its rows within kShownRows.
#include <cstddef>
#include <vector>

#include "steps/Steps.h"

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
