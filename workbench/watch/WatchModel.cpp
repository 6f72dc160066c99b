/*
 * Serves the workspace's watch rows to a view without copying them: data reads the texts live,
 * while m_Rows holds the row count last announced to the view. Follow closes the gap between the
 * two, so it has to run after the workspace's rows change. SetColours repaints through the same
 * change signal.
 */
#include "workbench/watch/WatchModel.h"

#include "workbench/panes/PaneText.h"

#include "workspace/Workspace.h"

#include <QColor>
#include <QFont>

#include <limits>

namespace kindra {
namespace {

constexpr int ValueColumn = 2;

// The size is clamped before the cast because Qt counts rows in int.
int RowsOf(const TWorkspace& workspace)
{
    return static_cast<int>(std::min<std::size_t>(workspace.Watch().size(), std::numeric_limits<int>::max()));
}

} // namespace

// Rows already in the workspace count as known from the start, so a view attached later finds them
// without a call of Follow.
TWatchModel::TWatchModel(const TWorkspace& workspace, QObject* parent)
    : QAbstractTableModel(parent)
    , m_Workspace(workspace)
    , m_Rows(RowsOf(workspace))
{
}

void TWatchModel::Follow()
{
    const int rows = RowsOf(m_Workspace);
    if (rows > m_Rows) {
        // Qt takes the first and last new row, both included: growing from 3 rows to 5 announces
        // rows 3 to 4. m_Rows changes between begin and end, so that rowCount agrees with what the
        // view has been told.
        beginInsertRows({}, m_Rows, rows - 1);
        m_Rows = rows;
        endInsertRows();
    } else if (rows < m_Rows) {
        // Shrinking from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows({}, rows, m_Rows - 1);
        m_Rows = rows;
        endRemoveRows();
    }
    // Some twenty-seven rows at most: every cell may have changed its text or its look.
    if (m_Rows > 0)
        emit dataChanged(index(0, 0), index(m_Rows - 1, columnCount() - 1));
}

int TWatchModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows; }

int TWatchModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : WatchColumnCount; }

QVariant TWatchModel::data(const QModelIndex& index, int role) const
{
    const TWatchRows& rows = m_Workspace.Watch();
    // Before Follow has run the two counts can differ. If the workspace shrank from 5 rows to 3,
    // the view may still ask for row 4, which gets an empty answer instead of a read past the end.
    if (!index.isValid() || index.row() >= m_Rows || static_cast<std::size_t>(index.row()) >= rows.size())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const std::string& cell = rows[row][static_cast<std::size_t>(index.column())];
    const bool changed = index.column() == ValueColumn && m_Workspace.ValueChanged(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString text = FromUtf8(cell);
        // An empty cell has no tooltip at all, but is still displayed as an empty text.
        return role == Qt::ToolTipRole && text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole: {
        if (!changed)
            return {};
        // Only the weight is set: the view's delegate takes family and size from the view's own
        // font.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: return changed ? QVariant(m_ChangedGround) : QVariant();
    // Row 0, the captions, keeps its colour even when the values are stale.
    case Qt::ForegroundRole: return row > 0 && m_Workspace.WatchStale() ? QVariant(m_StaleText) : QVariant();
    default: return {};
    }
}

void TWatchModel::SetColours(const QColor& changedGround, const QColor& staleText)
{
    m_ChangedGround = changedGround;
    m_StaleText = staleText;
    // An empty table has no cell to name as a corner of the changed range.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags TWatchModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TWatchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return tr("Name");
    case 1: return tr("Type");
    case 2: return tr("Value");
    default: return {};
    }
}

} // namespace kindra
