#include "workbench/window/WorkbenchHost.h"

#include "workbench/widgets/CheckListBox.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace kindra {

TWorkbenchHost::TWorkbenchHost(
    QPlainTextEdit& inMemo, TOutputView& outMemo, TCheckListBox& logOptions, TCheckListBox& watchSwitch)
    : m_InMemo(inMemo)
    , m_OutMemo(outMemo)
    , m_LogOptions(logOptions)
    , m_WatchSwitch(watchSwitch)
{
    m_OutMemo.Lend(LineBlock);
}

TWorkbenchHost::~TWorkbenchHost() { m_OutMemo.EndLending(); }

void TWorkbenchHost::AppendOutput(std::string_view line)
{
    m_OutMemo.AppendLine(Utf8Bytes(line));
}

// A log line is built once, straight into the pane's store: the core's lines are UTF-8
// as the store keeps them.
char* TWorkbenchHost::OutputRoom(std::size_t size) { return m_OutMemo.LineRoom(size); }

void TWorkbenchHost::AppendWritten(std::size_t length) { m_OutMemo.AppendWritten(length); }

// The log's lines go into the pane's store a block at a time, with no call a line.
void TWorkbenchHost::TakeLines(std::size_t size) { m_OutMemo.TakeLines(size); }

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

void TWorkbenchHost::WatchChanged()
{
    m_WatchPending = true;
    ScheduleSync();
}

void TWorkbenchHost::SyncWidgets()
{
    m_SyncQueued = false;
    if (m_WatchPending && m_FollowWatch) {
        m_WatchPending = false;
        m_FollowWatch();
    }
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

} // namespace kindra
