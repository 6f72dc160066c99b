#pragma once

#include "workbench/PaneText.h"

#include "interpreter/Host.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTableWidget;

namespace kindra {

class TCheckListBox;
class TOutputView;

// The window as the interpreter and the checker see it: program lines go out as UTF-8,
// log lines come in as UTF-8, converted by the functions of PaneText.h.
class TWorkbenchHost final : public THost {
public:
    TWorkbenchHost(QPlainTextEdit& inMemo, TOutputView& outMemo, TCheckListBox& logOptions,
        TCheckListBox& watchSwitch, QTableWidget& watchGrid);

    void AppendOutput(std::string_view line) override;
    char* OutputRoom(std::size_t size) override;
    void AppendWritten(std::size_t length) override;
    std::string ProgramLine(int32_t n) override;
    bool LogOptionTicked(int item) override;
    bool WatchTicked() override;
    void SetWatchRowCount(int32_t rows) override;
    void SetWatchCell(int column, int32_t row, std::string_view text) override;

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
    struct TCellWrite {
        int Column;
        int32_t Row;
        QString Text;
    };

    void ScheduleSync();
    void ApplyWatch();

    QPlainTextEdit& m_InMemo;
    TOutputView& m_OutMemo;
    TCheckListBox& m_LogOptions;
    TCheckListBox& m_WatchSwitch;
    QTableWidget& m_WatchGrid;

    // The grid's writes since the last ApplyWatch. A refresh shrinks the grid to its
    // caption row and grows it again row by row; applied one by one that would throw
    // the user's scroll position away on every refresh, so only the net change reaches
    // the widget. Rows at or past m_LowestRows that survive are rows the core rebuilt:
    // every cell of them not written again is emptied.
    bool m_WatchPending = false;
    int32_t m_Rows = 0;
    int32_t m_LowestRows = 0;
    std::vector<TCellWrite> m_Writes;

    int m_Readings = 0;
    bool m_ProgramRead = false;
    TPaneExtentText m_Program; // the pane's extent while m_ProgramRead

    bool m_SyncQueued = false;
    QObject m_QueueContext; // queued syncs die with the host
};

} // namespace kindra
