#pragma once

#include <QColor>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>

namespace kindra::test {

// What a walk shows in the window, as the tests compare it.

// Each row of the watch grid as "name|type|value", a value the watch marked as changed
// with a "*".
inline QStringList MarkedGridRows(const QTableView& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            const QModelIndex cell = grid.model()->index(row, column);
            QString text = cell.data().toString();
            if (column == 2 && cell.data(Qt::BackgroundRole).isValid())
                text += QLatin1Char('*');
            cells << text;
        }
        rows << cells.join('|');
    }
    return rows;
}

// The line the walk's green colouring covers, -1 for none.
inline int GreenLine(const QPlainTextEdit& pane)
{
    const QColor green(0, 255, 0);
    int found = -1;
    for (const QTextEdit::ExtraSelection& selection : pane.extraSelections()) {
        if (selection.format.foreground().color() == green && selection.cursor.hasSelection())
            found = pane.document()->findBlock(selection.cursor.selectionStart()).blockNumber();
    }
    return found;
}

} // namespace kindra::test
