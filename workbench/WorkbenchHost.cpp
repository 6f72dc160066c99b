#include "workbench/WorkbenchHost.h"

#include "workbench/CheckListBox.h"
#include "workbench/OutputView.h"
#include "workbench/PaneText.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>

#include <algorithm>

namespace kindra {

TWorkbenchHost::TWorkbenchHost(QPlainTextEdit& inMemo, TOutputView& outMemo, TCheckListBox& logOptions,
    TCheckListBox& watchSwitch, QTableWidget& watchGrid)
    : m_InMemo(inMemo)
    , m_OutMemo(outMemo)
    , m_LogOptions(logOptions)
    , m_WatchSwitch(watchSwitch)
    , m_WatchGrid(watchGrid)
{
}

void TWorkbenchHost::AppendOutput(std::string_view line)
{
    m_OutMemo.AppendLine(Utf8Bytes(line));
}

// A log line is built once, straight into the pane's store: the core's lines are UTF-8
// as the store keeps them.
char* TWorkbenchHost::OutputRoom(std::size_t size) { return m_OutMemo.LineRoom(size); }

void TWorkbenchHost::AppendWritten(std::size_t length) { m_OutMemo.AppendWritten(length); }

std::string TWorkbenchHost::ProgramLine(int32_t n)
{
    if (n < 0)
        return {};
    if (m_Readings > 0 && !m_ProgramRead) {
        m_Program = InputPaneUtf8Text(m_InMemo);
        m_ProgramRead = true;
    }
    // The line just past the extent is its empty line, or past the pane's end; only a
    // line below that is looked up in the pane itself.
    if (m_ProgramRead && n <= m_Program.Count())
        return n < m_Program.Count() ? std::string(m_Program.Line(n)) : std::string();
    // A block of the document is one line between line breaks, however it wraps; its
    // text as the pane's file holds it (PaneLineText), so a run reads what kindra-cli
    // reads.
    const QTextBlock block = m_InMemo.document()->findBlockByNumber(n);
    return block.isValid() ? ToUtf8(PaneLineText(block)) : std::string();
}

TWorkbenchHost::TProgramReading::~TProgramReading()
{
    if (--m_Host.m_Readings == 0 && m_Host.m_ProgramRead) {
        m_Host.m_Program = TPaneExtentText();
        m_Host.m_ProgramRead = false;
    }
}

bool TWorkbenchHost::LogOptionTicked(int item) { return m_LogOptions.Checked(item); }

bool TWorkbenchHost::WatchTicked() { return m_WatchSwitch.Checked(0); }

void TWorkbenchHost::SetWatchRowCount(int32_t rows)
{
    rows = std::max(rows, 0);
    if (!m_WatchPending) {
        m_WatchPending = true;
        m_Rows = m_LowestRows = static_cast<int32_t>(m_WatchGrid.rowCount());
    }
    m_Rows = rows;
    m_LowestRows = std::min(m_LowestRows, rows);
    std::erase_if(m_Writes, [rows](const TCellWrite& write) { return write.Row >= rows; });
    ScheduleSync();
}

void TWorkbenchHost::SetWatchCell(int column, int32_t row, std::string_view text)
{
    if (!m_WatchPending) {
        m_WatchPending = true;
        m_Rows = m_LowestRows = static_cast<int32_t>(m_WatchGrid.rowCount());
    }
    if (column < 0 || column >= m_WatchGrid.columnCount() || row < 0 || row >= m_Rows)
        return;
    m_Writes.push_back({column, row, FromUtf8(text)});
    ScheduleSync();
}

void TWorkbenchHost::SyncWidgets()
{
    m_SyncQueued = false;
    ApplyWatch();
    m_OutMemo.Sync();
}

void TWorkbenchHost::ScheduleSync()
{
    if (m_SyncQueued)
        return;
    m_SyncQueued = true;
    QMetaObject::invokeMethod(
        &m_QueueContext, [this] { SyncWidgets(); }, Qt::QueuedConnection);
}

void TWorkbenchHost::ApplyWatch()
{
    if (!m_WatchPending)
        return;
    m_WatchPending = false;
    QTableWidget& grid = m_WatchGrid;
    if (grid.rowCount() != m_Rows)
        grid.setRowCount(m_Rows);
    const auto setText = [&grid](int row, int column, const QString& text) {
        QTableWidgetItem* cell = grid.item(row, column);
        if (cell == nullptr) {
            if (text.isEmpty())
                return;
            cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid.setItem(row, column, cell);
        }
        if (cell->text() != text)
            cell->setText(text);
    };
    // Net effect of the writes: the last write to a cell wins; a rebuilt row's other
    // cells are empty.
    std::vector<std::vector<const QString*>> latest(
        static_cast<std::size_t>(std::max(m_Rows - m_LowestRows, 0)),
        std::vector<const QString*>(grid.columnCount(), nullptr));
    for (const TCellWrite& write : m_Writes) {
        if (write.Row >= m_LowestRows)
            latest[static_cast<std::size_t>(write.Row - m_LowestRows)][static_cast<std::size_t>(write.Column)]
                = &write.Text;
        else
            setText(write.Row, write.Column, write.Text);
    }
    for (int32_t row = m_LowestRows; row < m_Rows; ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QString* text
                = latest[static_cast<std::size_t>(row - m_LowestRows)][static_cast<std::size_t>(column)];
            setText(row, column, text != nullptr ? *text : QString());
        }
    }
    m_Writes.clear();
}

} // namespace kindra
