#include "interpreter/RunDriver.h"

#include "interpreter/InterpreterState.h"
#include "interpreter/Log.h"
#include "interpreter/Statements.h"

#include <limits>

namespace kindra {

void TRun::Begin()
{
    PrepareRun();
    WriteLog(AlwaysLogged, "START OF LOG", -1);
    WriteLog(LogHeaders, "VAR-Section", 0);
    const int32_t beginLine = State.SectionLines.BeginLine;
    for (int32_t i = 1; i <= beginLine - 1; ++i) {
        DeclareLine(State.Program.Text(i), i);
        RefreshWatch();
    }
    WriteLog(LogHeaders, "START OF PROGRAM BODY", beginLine);
    m_Cursor = beginLine + 1;
    m_Executed = 0;
    m_Status = TRunStatus::Running;
}

TRunStatus TRun::Continue(uint64_t budget)
{
    if (m_Status != TRunStatus::Running)
        return m_Status;
    // EndLine does not change while the body runs.
    const int32_t lastBodyLine = State.SectionLines.EndLine - 1;
    // The cursor lives in a local while the body runs, so that it can stay in a register.
    int32_t cursor = m_Cursor;
    uint64_t executed = 0;
    for (; budget > 0 && cursor <= lastBodyLine; --budget) {
        ExecuteBodyLine(cursor);
        ++executed;
        if (State.LastError.Stopped) {
            m_Cursor = cursor;
            m_Executed += executed;
            WriteLog(AlwaysLogged, "#X05 - process stopped", m_Cursor);
            m_Status = TRunStatus::Stopped;
            Close();
            return m_Status;
        }
        RefreshWatch();
        ++cursor;
    }
    m_Cursor = cursor;
    m_Executed += executed;
    if (m_Cursor <= lastBodyLine)
        return TRunStatus::Running;
    m_Status = TRunStatus::Ended;
    WriteLog(LogHeaders, "END OF PROGRAM BODY", State.SectionLines.EndLine);
    WriteOutputSection();
    Close();
    return m_Status;
}

void TRun::Interrupt()
{
    if (m_Status != TRunStatus::Running)
        return;
    State.LastError.Stopped = true;
    WriteLog(AlwaysLogged, "#X05 - process stopped", m_Cursor);
    m_Status = TRunStatus::Stopped;
    Close();
}

void TRun::Close()
{
    WriteLog(AlwaysLogged, "END OF LOG", -1);
    FlushWatch();
}

void ExecuteClick()
{
    TRun run;
    run.Begin();
    run.Continue(std::numeric_limits<uint64_t>::max());
}

} // namespace kindra
