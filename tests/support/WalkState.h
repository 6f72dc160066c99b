#pragma once

#include "tests/support/FormParts.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Interpreter.h"
#include "interpreter/TraceTable.h"
#include "workspace/Workspace.h"

#include <QStringList>
#include <QTableView>

#include <string>

namespace kindra::test {

// What a person sees of a walk and what the interpreter keeps, as one text: the log,
// the grid, the trace's rows, the interpreter's cells (those kept from run to run too),
// whether the walk is open and its green line. Two windows whose texts are equal are
// byte for byte alike in all of these.
inline QString WalkState(const TMainForm& form)
{
    QStringList state;
    const TOutputView& log = *TFormParts(form).OutMemo;
    for (int64_t n = 0; n < log.LineCount(); ++n)
        state << log.Line(n);
    state << QStringLiteral("-- grid");
    const QAbstractItemModel& grid = *TFormParts(form).StringGrid1->model();
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            state << grid.data(grid.index(row, column)).toString();
    state << QStringLiteral("-- trace");
    TTraceRows rows(form.KeptTrace());
    std::string csv;
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        rows.CsvRow(row, csv);
        state << QString::fromStdString(csv);
        csv.clear();
    }
    state << QStringLiteral("-- cells");
    const TInterpreter& cells = form.Interpreter();
    const auto& table = cells.VariableTable;
    for (std::size_t letter = 0; letter < table.Values.size(); ++letter)
        state << QStringLiteral("%1:%2:%3").arg(table.Values[letter]).arg(table.Declared[letter]).arg(
            QString::fromStdString(table.TypeNames[letter]));
    state << QStringLiteral("sections %1 %2 %3")
                 .arg(cells.SectionLines.VarLine)
                 .arg(cells.SectionLines.BeginLine)
                 .arg(cells.SectionLines.EndLine);
    state << QStringLiteral("if %1 until %2 repeat %3 step %4 watch %5")
                 .arg(cells.IfResult)
                 .arg(cells.UntilResult)
                 .arg(cells.RepeatStart)
                 .arg(cells.StepPos)
                 .arg(cells.WatchEnabled);
    state << QStringLiteral("error %1 %2 %3 %4")
                 .arg(cells.LastError.Active)
                 .arg(QString::fromStdString(cells.LastError.Code))
                 .arg(cells.LastError.Line)
                 .arg(cells.LastError.Stopped);
    state << QString::number(form.Workspace().WalkOpen()) << QString::number(TFormParts(form).InMemo->CurrentLine());
    return state.join('\n');
}

} // namespace kindra::test
