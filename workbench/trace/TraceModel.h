#pragma once

#include "interpreter/Trace.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <cstdint>
#include <vector>

namespace kindra {

// The trace as a table: a row per entry with its step number, line number, the line's
// text and one column per declared letter with its value after the line; a value the
// line changed (or declared) is bold on a background of its own, a letter not yet
// declared shows nothing. Nothing is copied out of the trace: each cell is read from it
// when the view asks, the values through a cursor that replays one entry per row as
// the view paints its rows in order.
//
// The trace grows while a run goes on and is cleared when the next begins; the model
// learns of both only from Follow, which its owner calls between the run's slices and
// after each step press. Until then it shows what it last saw, and a cell it no longer
// finds in the trace is empty.
class TTraceModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int StepColumn = 0;
    static constexpr int LineColumn = 1;
    static constexpr int TextColumn = 2;
    static constexpr int FirstValueColumn = 3;

    explicit TTraceModel(const TTrace& trace, QObject* parent = nullptr);

    // Takes in what the trace has gained, or starts over after it was cleared.
    void Follow();

    // The most characters a cell of the column shows, from the values the trace holds
    // (every value ever written to the column's letter, its declaration's 0 among them)
    // and the step and line numbers: a column this wide shows every cell whole. Taken
    // in by Follow, from the changes the trace gained since, never by reading every row.
    int WidestCell(int column) const;

    // The ground of a value its step changed, a colour scheme's; invalid: the laid-out
    // window's light yellow.
    void SetChangedGround(const QColor& colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TTrace& m_Trace;
    uint64_t m_Generation = 0;
    int m_Rows = 0;
    std::vector<int> m_Columns; // the value columns' slots
    void TakeInWidths();
    uint64_t m_ChangesSeen = 0;
    uint64_t m_EntriesSeen = 0;
    std::array<int, LetterCount> m_WidestValue {};
    int m_WidestLine = 1;
    mutable TTraceCursor m_Cursor;
    QColor m_ChangedGround;
};

} // namespace kindra
