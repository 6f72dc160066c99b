#pragma once

#include "workbench/panes/PaneText.h"

#include "workspace/WorkspaceHost.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>

class QPlainTextEdit;

namespace kindra {

class TCheckListBox;
class TOutputView;

// The window as its workspace, the interpreter and the checker see it: program lines go
// out as UTF-8, log lines come in as UTF-8, converted by the functions of PaneText.h.
// The watch grid's rows are the workspace's; the grid's view follows them.
class TWorkbenchHost final : public TWorkspaceHost {
public:
    // The host borrows the output pane's block room for the log's lines
    // (TOutputView::Lend) for as long as it lives.
    TWorkbenchHost(QPlainTextEdit& inMemo, TOutputView& outMemo, TCheckListBox& logOptions, TCheckListBox& watchSwitch);
    ~TWorkbenchHost() override;
    TWorkbenchHost(const TWorkbenchHost&) = delete;
    TWorkbenchHost& operator=(const TWorkbenchHost&) = delete;

    void AppendOutput(std::string_view line) override;
    char* OutputRoom(std::size_t size) override;
    void AppendWritten(std::size_t length) override;
    void TakeLines(std::size_t size) override;
    std::string ProgramLine(int32_t n) override;
    bool LogOptionTicked(int item) override;
    bool WatchTicked() override;
    // The workspace's rows changed: the grid's view follows them at the next sync.
    void WatchChanged() override;
    // A run or a press ran out of memory: the workspace stops it as Escape would, and
    // the window says why once the command has ended (TakeMemoryRanOut).
    bool MemoryRanOut() override
    {
        m_MemoryRanOut = true;
        return true;
    }
    // Whether memory ran out since the last call.
    bool TakeMemoryRanOut() { return std::exchange(m_MemoryRanOut, false); }

    // What brings the grid's view up to the workspace's rows.
    void SetWatchFollower(std::function<void()> follow) { m_FollowWatch = std::move(follow); }

    // Brings the grid and the output pane up to what the core has written. Also runs
    // by itself once control returns to the event loop.
    void SyncWidgets();

    // While one lives, the first ProgramLine reads the input pane's lines up to its
    // first empty line at once, and the others are answered from that copy: a run's
    // start, a step walk's first press and the check ask for every line in turn, which
    // one block look-up each would make twenty times slower for a long program. The
    // copy goes with the last of them; the pane cannot change meanwhile, as the command
    // that holds one runs to its end before the window takes input again.
    class TProgramReading {
    public:
        explicit TProgramReading(TWorkbenchHost& host) : m_Host(host) { ++m_Host.m_Readings; }
        ~TProgramReading();
        TProgramReading(const TProgramReading&) = delete;
        TProgramReading& operator=(const TProgramReading&) = delete;

    private:
        TWorkbenchHost& m_Host;
    };

private:
    void ScheduleSync();

    QPlainTextEdit& m_InMemo;
    TOutputView& m_OutMemo;
    TCheckListBox& m_LogOptions;
    TCheckListBox& m_WatchSwitch;

    // A refresh shrinks the grid to its caption row and grows it again row by row;
    // shown one write at a time that would throw the user's scroll position away on
    // every refresh, so the view learns only of the net change, at the next sync.
    bool m_WatchPending = false;
    bool m_MemoryRanOut = false;
    std::function<void()> m_FollowWatch;

    int m_Readings = 0;
    bool m_ProgramRead = false;
    TPaneExtentText m_Program; // the pane's extent while m_ProgramRead

    bool m_SyncQueued = false;
    QObject m_QueueContext; // queued syncs die with the host
};

} // namespace kindra
