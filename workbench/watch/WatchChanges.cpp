/*
 * Finds changed values by comparing snapshots of a table's texts, keyed by name, and marks them
 * through the font and background roles of the value cells. RunBegins and WalkBegins set the base
 * the next MarkChanges compares with; each comparison that marks cells then leaves its own
 * snapshot as the following base. An event filter on the table's viewport answers tooltip
 * requests.
 */
#include "workbench/watch/WatchChanges.h"

#include <QHelpEvent>
#include <QTableWidget>
#include <QToolTip>

namespace kindra {
namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 2;
const QColor ChangedBackground {0, 72, 200}; // lighter than the grid's navy; yellow stays readable

} // namespace

TWatchChanges::TWatchChanges(QTableWidget& grid)
    : QObject(&grid)
    , m_Grid(grid)
{
    // Mouse and tooltip events of an item view arrive at its viewport, not at the table itself.
    m_Grid.viewport()->installEventFilter(this);
}

QHash<QString, QString> TWatchChanges::Values() const
{
    QHash<QString, QString> values;
    for (int row = 1; row < m_Grid.rowCount(); ++row) {
        const QTableWidgetItem* name = m_Grid.item(row, NameColumn);
        const QTableWidgetItem* value = m_Grid.item(row, ValueColumn);
        // A missing value cell is stored as an empty text. If a name stands in two rows, the later
        // row's value replaces the earlier one.
        if (name != nullptr && !name->text().isEmpty())
            values.insert(name->text(), value != nullptr ? value->text() : QString());
    }
    return values;
}

void TWatchChanges::ClearMarks()
{
    for (int row = 0; row < m_Grid.rowCount(); ++row) {
        if (QTableWidgetItem* cell = m_Grid.item(row, ValueColumn)) {
            cell->setData(Qt::FontRole, QVariant());
            cell->setData(Qt::BackgroundRole, QVariant());
        }
    }
}

void TWatchChanges::RunBegins()
{
    ClearMarks();
    m_Base.clear();
    m_ShowsEarlierRun = false;
}

void TWatchChanges::WalkBegins()
{
    ClearMarks();
    m_Base = Values();
    m_ShowsEarlierRun = true;
}

void TWatchChanges::MarkChanges()
{
    const QHash<QString, QString> now = Values();
    if (m_ShowsEarlierRun) {
        // The base is left in place here, so the next press asks the same question again.
        if (now == m_Base) {
            ClearMarks();
            return;
        }
        // With the base emptied, the loop below finds no name in it and compares with "0"
        // throughout.
        m_ShowsEarlierRun = false;
        m_Base.clear();
    }
    QFont bold = m_Grid.font();
    bold.setBold(true);
    for (int row = 1; row < m_Grid.rowCount(); ++row) {
        const QTableWidgetItem* name = m_Grid.item(row, NameColumn);
        QTableWidgetItem* value = m_Grid.item(row, ValueColumn);
        if (name == nullptr || value == nullptr)
            continue;
        // With a base of a=5, a row a=5 stays plain, a=6 is marked, a new b=0 stays plain and a
        // new b=3 is marked. An unchanged cell gets empty roles, which clears its mark from the
        // press before.
        const bool changed = value->text() != m_Base.value(name->text(), QStringLiteral("0"));
        value->setData(Qt::FontRole, changed ? QVariant(bold) : QVariant());
        value->setData(Qt::BackgroundRole, changed ? QVariant(ChangedBackground) : QVariant());
    }
    m_Base = now;
}

bool TWatchChanges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_Grid.viewport() || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTableWidgetItem* cell = m_Grid.itemAt(help->pos());
    if (cell == nullptr || cell->text().isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), cell->text(), m_Grid.viewport(), m_Grid.visualItemRect(cell));
    }
    return true;
}

} // namespace kindra
