#include "workbench/trace/TraceModel.h"

#include "workbench/text/QtText.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <limits>

namespace kindra {
namespace {

const QColor ChangedBackground {255, 236, 150};

// A view counts its rows in an int; a trace longer than that shows its first part.
int RowsOf(const TTrace& trace)
{
    return static_cast<int>(std::min<uint64_t>(trace.Size(), std::numeric_limits<int>::max()));
}

} // namespace

TTraceModel::TTraceModel(const TTrace& trace, QObject* parent)
    : QAbstractTableModel(parent)
    , m_Trace(trace)
    , m_Cursor(trace)
    , m_ChangedGround(ChangedBackground)
{
    m_Generation = trace.Generation();
    m_Rows = RowsOf(trace);
    m_Columns = trace.Columns();
    TakeInWidths();
}

namespace {

int Characters(int64_t number) { return static_cast<int>(std::to_string(number).size()); }

} // namespace

void TTraceModel::TakeInWidths()
{
    const uint64_t changes = m_Trace.ChangesBegin(m_Trace.Size());
    if (changes < m_ChangesSeen || m_Trace.Size() < m_EntriesSeen) {
        m_ChangesSeen = 0;
        m_EntriesSeen = 0;
        m_WidestValue.fill(0);
        m_WidestLine = 1;
    }
    for (uint64_t change = m_ChangesSeen; change < changes; ++change) {
        int& widest = m_WidestValue[static_cast<std::size_t>(m_Trace.ChangeSlot(change))];
        widest = std::max(widest, Characters(m_Trace.ChangeValue(change)));
    }
    int32_t highest = 0;
    for (uint64_t entry = m_EntriesSeen; entry < m_Trace.Size(); ++entry)
        highest = std::max(highest, m_Trace.LineOf(entry));
    m_WidestLine = std::max(m_WidestLine, Characters(highest));
    m_ChangesSeen = changes;
    m_EntriesSeen = m_Trace.Size();
}

int TTraceModel::WidestCell(int column) const
{
    if (column == StepColumn)
        return Characters(m_Rows);
    if (column == LineColumn)
        return m_WidestLine;
    if (column >= FirstValueColumn && column < columnCount())
        return std::max(1, m_WidestValue[static_cast<std::size_t>(m_Columns[static_cast<std::size_t>(column - FirstValueColumn)])]);
    return 0;
}

void TTraceModel::Follow()
{
    const int rows = RowsOf(m_Trace);
    // The columns grow while the declarations run; a letter declared later in a walk
    // (a second declaration part) adds one too. Either way the table starts over, which
    // happens only as often as a letter is first declared.
    if (m_Trace.Generation() != m_Generation || rows < m_Rows || m_Trace.Columns() != m_Columns) {
        if (m_Trace.Generation() != m_Generation || rows < m_Rows)
            m_ChangesSeen = m_EntriesSeen = std::numeric_limits<uint64_t>::max(); // the widths start over
        TakeInWidths();
        beginResetModel();
        m_Generation = m_Trace.Generation();
        m_Rows = rows;
        m_Columns = m_Trace.Columns();
        m_Cursor.Forget();
        endResetModel();
        return;
    }
    TakeInWidths();
    if (rows > m_Rows) {
        beginInsertRows({}, m_Rows, rows - 1);
        m_Rows = rows;
        endInsertRows();
    }
    // The last row's changes may have grown since it was shown (a slice that ended inside
    // a declaration line).
    if (m_Rows > 0)
        emit dataChanged(index(m_Rows - 1, 0), index(m_Rows - 1, columnCount() - 1));
}

void TTraceModel::SetChangedGround(const QColor& colour)
{
    const QColor ground = colour.isValid() ? colour : ChangedBackground;
    if (ground == m_ChangedGround)
        return;
    m_ChangedGround = ground;
    if (m_Rows > 0 && columnCount() > FirstValueColumn)
        emit dataChanged(index(0, FirstValueColumn), index(m_Rows - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int TTraceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows; }

int TTraceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstValueColumn + static_cast<int>(m_Columns.size());
}

QVariant TTraceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_Trace.Generation() != m_Generation)
        return {};
    const auto entry = static_cast<uint64_t>(index.row());
    if (entry >= m_Trace.Size())
        return {};
    const int column = index.column();
    const int slot = column >= FirstValueColumn ? m_Columns[static_cast<std::size_t>(column - FirstValueColumn)] : -1;
    const bool declared = slot >= 0 && m_Trace.DeclaredAt(slot) >= 0
                          && static_cast<uint64_t>(m_Trace.DeclaredAt(slot)) <= entry;
    switch (role) {
    case Qt::DisplayRole:
        if (column == StepColumn)
            return QString::number(entry + 1);
        if (column == LineColumn)
            return QString::number(m_Trace.LineOf(entry));
        if (column == TextColumn) {
            const std::string_view text = m_Trace.Text(m_Trace.LineOf(entry));
            return FromUtf8(text);
        }
        if (!declared)
            return {};
        return QString::number(m_Cursor.ValuesAfter(entry)[static_cast<std::size_t>(slot)]);
    case Qt::TextAlignmentRole:
        return column == TextColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
    case Qt::BackgroundRole:
        if (!declared || !m_Cursor.Changed(entry, slot))
            return {};
        if (role == Qt::BackgroundRole)
            return m_ChangedGround;
        {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    case Qt::ToolTipRole:
        // The cell's whole text, which a narrow column may cut short.
        if (column == TextColumn)
            return FromUtf8(m_Trace.Text(m_Trace.LineOf(entry)));
        if (!declared)
            return {};
        {
            const QString value = QStringLiteral("%1 = %2")
                                      .arg(QLatin1Char(LetterAt(slot)))
                                      .arg(m_Cursor.ValuesAfter(entry)[static_cast<std::size_t>(slot)]);
            if (!m_Cursor.Changed(entry, slot))
                return value;
            return tr("%1 (line %2 changed %3)").arg(value).arg(m_Trace.LineOf(entry)).arg(QLatin1Char(LetterAt(slot)));
        }
    default:
        return {};
    }
}

QVariant TTraceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case StepColumn: return tr("Step");
    case LineColumn: return tr("Line");
    case TextColumn: return tr("Text");
    default: return QString(QLatin1Char(LetterAt(m_Columns[static_cast<std::size_t>(section - FirstValueColumn)])));
    }
}

} // namespace kindra
