/*
 * Keeps the grid's rows and the letter slot of each row in step, whether the core writes them cell
 * by cell or WatchGridOf builds them at once. ValueChanged goes through the slot to find a row's
 * mark.
 */
#include "workspace/WatchGrid.h"

#include "interpreter/Log.h"

#include <algorithm>

namespace kindra {

void TWatchGrid::SetRowCount(int32_t rows)
{
    const std::size_t count = static_cast<std::size_t>(std::max(rows, 0));
    // Rows that go and come back within one refresh come back empty.
    Rows.resize(std::min(count, Rows.size()));
    Slots.resize(Rows.size());
    Rows.resize(count);
    // Added rows get -1, as the default 0 would be a letter's slot; SetCell sets the real one with
    // the name.
    Slots.resize(count, -1);
}

void TWatchGrid::SetCell(int column, int32_t row, std::string_view text)
{
    if (column < 0 || column >= WatchColumnCount || row < 0 || static_cast<std::size_t>(row) >= Rows.size())
        return;
    Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].assign(text);
    if (column == 0 && row > 0)
        Slots[static_cast<std::size_t>(row)] = text.size() == 1 && IsLetter(text[0]) ? LetterIndex(text[0]) : -1;
}

bool TWatchGrid::ValueChanged(std::size_t row) const
{
    // The -1 test must come before the cast, which would index far outside Changed.
    return row < Slots.size() && Slots[row] >= 0 && Changed[static_cast<std::size_t>(Slots[row])];
}

TWatchGrid WatchGridOf(const TWatchRow& captions, const TWatchCells& cells, bool watchEnabled)
{
    TWatchGrid grid;
    grid.Rows.front() = captions;
    if (!watchEnabled)
        return grid;
    for (int slot = 0; slot < LetterCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        if (!cells.Declared[at])
            continue;
        std::string value;
        AppendIntText(value, cells.Values[at]);
        grid.Rows.push_back({std::string(1, LetterAt(slot)), cells.Types[at], std::move(value)});
        // The new grid already holds the caption row and its -1, so slots 0 and 2 declared give
        // {-1, 0, 2}, matching Rows.
        grid.Slots.push_back(slot);
    }
    return grid;
}

} // namespace kindra
