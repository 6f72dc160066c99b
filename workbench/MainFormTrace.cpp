#include "workbench/MainForm.h"

#include "workbench/Appearance.h"
#include "workbench/FileDialog.h"
#include "workbench/panes/InputPane.h"
#include "workbench/trace/TraceWindow.h"

#include "interpreter/Interpreter.h"
#include "interpreter/Trace.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace kindra {
namespace {

constexpr int ValueColumn = 2;
// The grid's text while it shows an earlier press: the values are still readable on
// navy, and plainly not the current ones.
const QColor LookBackText {150, 150, 150};
constexpr std::string_view CsvExtension = ".csv";

} // namespace

// The Trace window lives as long as this one, hidden until asked for, and shows the
// trace of the latest run or walk; it only reads, so the button, F6 and the window stay
// usable while a walk or a long run holds the lock. Its history buttons work only while
// a walk is open: they change what the input pane's green line and the watch grid show,
// never the log or the interpreter's state.
void TMainForm::BuildTrace()
{
    // The button shows its command's action (BindCommand), which holds its glyph and,
    // with the other commands' keys, F6.
    Trace->defaultAction()->setIcon(QIcon(QStringLiteral(":/glyphs/trace.svg")));

    TTraceWindow::THooks hooks;
    hooks.ChooseCsvFile = [this] {
        std::string name;
        return ChooseSaveName(*SaveDialogTrace, CsvExtension, name) ? name : std::string();
    };
    hooks.ReportFailure = [this](const std::string& message) { ShowErrorBox(message); };
    hooks.SelectLine = [this](int32_t line) { SelectProgramLine(line); };
    hooks.StepBack = [this] { StepBackClick(); };
    hooks.StepForward = [this] { StepForwardClick(); };
    m_TraceWindow = new TTraceWindow(*m_Trace, std::move(hooks), this);

    SaveDialogTrace = new TFileDialog(
        tr("Save Trace"), QFileDialog::AcceptSave, QStringLiteral("CSV Table (*.csv)"), m_TraceWindow);
    SaveDialogTrace->setObjectName(QStringLiteral("SaveDialogTrace"));
    m_GridPalette = StringGrid1->palette();
}

void TMainForm::TraceClick()
{
    if (!m_TraceWindow->isVisible() && !m_TracePlaced) {
        // The first time beside the main window: on its left where the screen has room
        // for it (the Flowchart window takes the right), else on its right.
        m_TracePlaced = true;
        const QRect screen = this->screen()->availableGeometry();
        const QRect main = frameGeometry();
        const int width = std::min(m_TraceWindow->width(), screen.width());
        const int height = std::min(m_TraceWindow->height(), screen.height());
        int left = main.left() - 8 - width;
        if (left < screen.left()) {
            left = main.right() + 8;
            if (left + width > screen.right())
                left = screen.left();
        }
        m_TraceWindow->setGeometry(left, std::max(screen.top(), main.top()), width, height);
    }
    m_TraceWindow->show();
    m_TraceWindow->raise();
    m_TraceWindow->activateWindow();
}

void TMainForm::SetTraceKept(bool kept)
{
    if (RunActive() || m_Interpreter->StepPos != 0)
        return;
    m_TraceKept = kept;
    m_Interpreter->Trace = kept ? m_Trace.get() : nullptr;
    if (!kept)
        m_Trace->Clear();
    FollowTrace();
}

void TMainForm::SetTraceLimitBytes(uint64_t bytes) { m_Trace->SetLimitBytes(bytes); }

void TMainForm::FollowTrace()
{
    // A hidden window catches up when it is shown.
    if (m_TraceWindow->isVisible())
        m_TraceWindow->Follow();
}

std::vector<TMainForm::TGridRow> TMainForm::GridRows() const
{
    std::vector<TGridRow> rows(static_cast<std::size_t>(StringGrid1->rowCount()));
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        TGridRow& kept = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < 3; ++column) {
            if (const QTableWidgetItem* cell = StringGrid1->item(row, column)) {
                kept.Cells[column] = cell->text();
                if (column == ValueColumn) {
                    kept.ValueFont = cell->data(Qt::FontRole);
                    kept.ValueBackground = cell->data(Qt::BackgroundRole);
                }
            }
        }
    }
    return rows;
}

void TMainForm::ApplyGridRows(const std::vector<TGridRow>& rows)
{
    // Straight into the grid: between presses the host has nothing pending for it, and
    // the newest press's rows are put back before the next press writes.
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const TGridRow& kept = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* cell = StringGrid1->item(row, column);
            if (cell == nullptr) {
                if (kept.Cells[column].isEmpty())
                    continue;
                cell = new QTableWidgetItem;
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                StringGrid1->setItem(row, column, cell);
            }
            if (cell->text() != kept.Cells[column])
                cell->setText(kept.Cells[column]);
            if (column == ValueColumn) {
                cell->setData(Qt::FontRole, kept.ValueFont);
                cell->setData(Qt::BackgroundRole, kept.ValueBackground);
            }
        }
    }
}

void TMainForm::RecordPress()
{
    if (m_Interpreter->StepPos == 0) {
        // The walk closed (or never opened): its trace stays, its history goes.
        EndHistory();
        return;
    }
    m_History.push_back({m_Trace->Size(), static_cast<int32_t>(InMemo->CurrentLine()), GridRows()});
    m_HistoryAt = static_cast<int>(m_History.size()) - 1;
    m_TraceWindow->ShowHistory(m_HistoryAt + 1, HistoryPresses(), m_History.back().TraceEntries);
}

void TMainForm::EndHistory()
{
    m_History.clear();
    m_History.shrink_to_fit();
    m_HistoryAt = 0;
    StringGrid1->setPalette(m_GridPalette);
    m_TraceWindow->ShowHistory(0, 0, 0);
}

void TMainForm::ShowPress(int index)
{
    const TPressState& from = m_History[static_cast<std::size_t>(m_HistoryAt)];
    const TPressState& to = m_History[static_cast<std::size_t>(index)];
    if (from.Line >= 0 && from.Line != to.Line)
        RestoreLineColour(from.Line);
    if (to.Line >= 0)
        HighlightLine(to.Line);
    ApplyGridRows(to.Grid);
    m_HistoryAt = index;
    if (index + 1 < HistoryPresses())
        SetPaneColour(*StringGrid1, QPalette::Text, LookBackText);
    else
        StringGrid1->setPalette(m_GridPalette);
    m_TraceWindow->ShowHistory(index + 1, HistoryPresses(), to.TraceEntries);
}

void TMainForm::ReturnToNewestPress()
{
    if (!m_History.empty() && m_HistoryAt + 1 < HistoryPresses())
        ShowPress(HistoryPresses() - 1);
}

void TMainForm::StepBackClick()
{
    // Only while a walk is open, and never during a long run (which a walk excludes).
    if (RunActive() || m_Interpreter->StepPos == 0 || m_HistoryAt <= 0 || m_History.empty())
        return;
    ShowPress(m_HistoryAt - 1);
}

void TMainForm::StepForwardClick()
{
    if (RunActive() || m_Interpreter->StepPos == 0 || m_HistoryAt + 1 >= HistoryPresses())
        return;
    ShowPress(m_HistoryAt + 1);
}

void TMainForm::SelectProgramLine(int32_t line)
{
    // Locked by a walk or a long run: the walk's colouring owns the caret then.
    if (InMemo->isReadOnly() || line < 0 || line >= InMemo->blockCount())
        return;
    QTextCursor selection(InMemo->document()->findBlockByNumber(line));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    InMemo->setTextCursor(selection);
    InMemo->ensureCursorVisible();
}

} // namespace kindra
