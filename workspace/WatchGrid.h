#pragma once

#include "interpreter/Letters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// One row of the watch grid: name, type and value, as the core writes them.
inline constexpr int WatchColumnCount = 3;
using TWatchRow = std::array<std::string, WatchColumnCount>;
using TWatchRows = std::vector<TWatchRow>;

// The watch grid as data: the rows the core wrote (row 0 is the caption row, which its
// owner writes once), the letter each row shows, and which values count as changed.
struct TWatchGrid {
    TWatchRows Rows {TWatchRow {}};
    // The slot of the letter each row names: the core writes a row's name as its one
    // letter. -1 for the caption row and for a row whose name is no single letter.
    std::vector<int> Slots {-1};
    // The letters whose value the latest press or run changed; only a row that shows
    // one is marked.
    std::array<bool, LetterCount> Changed {};
    // The rows are what the run before the open walk left: the walk has not written the
    // grid yet, so they say nothing of its state.
    bool Stale = false;

    // As the grid's own operations: rows past the count go, rows added come empty, a
    // cell outside the rows and columns is not written.
    void SetRowCount(int32_t rows);
    void SetCell(int column, int32_t row, std::string_view text);
    // Whether row's value is one the latest press or run changed.
    bool ValueChanged(std::size_t row) const;
};

// The grid FlushWatch writes from these cells, below the given caption row: one row per
// declared letter in alphabetical order with its type and value; the caption row alone
// with the watch off.
struct TWatchCells {
    std::array<bool, LetterCount> Declared {};
    std::array<std::string, LetterCount> Types {};
    std::array<int32_t, LetterCount> Values {};
};
TWatchGrid WatchGridOf(const TWatchRow& captions, const TWatchCells& cells, bool watchEnabled);

} // namespace kindra
