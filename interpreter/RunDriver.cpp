#include "interpreter/RunDriver.h"

#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "interpreter/Statements.h"
#include "interpreter/Trace.h"

#include <limits>

namespace kindra {

void TRun::Begin()
{
    // Running before anything is prepared: a Begin that memory cuts short is a run to
    // stop at line 1.
    m_Cursor = 1;
    m_LetterPos = 0;
    m_LineTraced = false;
    m_InDeclarations = true;
    m_Executed = 0;
    m_Declared = 0;
    m_Status = TRunStatus::Running;
    PrepareRun(m_In);
    WriteLog(m_In, AlwaysLogged, TFixedLine::StartOfLog, -1);
    WriteLog(m_In, LogHeaders, TFixedLine::VarSection, 0);
    m_In.Host.HandOverLines();
}

// declarations -> lines 1 to "begin" - 1, each refreshing the grid when it is done
void TRun::DeclareSome(uint64_t budget)
{
    const int32_t beginLine = m_In.SectionLines.BeginLine;
    while (m_Cursor <= beginLine - 1) {
        // A slice may end inside a line: the line is one entry all the same.
        if (m_In.Trace != nullptr && !m_LineTraced) {
            m_In.Trace->Line(m_Cursor);
            m_LineTraced = true;
        }
        uint64_t left = budget;
        std::size_t next = 0;
        try {
            next = DeclareLetters(m_In, m_In.Program.DeclarationText(m_Cursor), m_Cursor, m_LetterPos, left);
        } catch (...) {
            // The letter whose declaration failed counts as begun.
            m_Declared += budget - left;
            throw;
        }
        m_Declared += budget - left;
        budget = left;
        if (next != std::string_view::npos) {
            m_LetterPos = next; // the slice ended inside the line
            return;
        }
        RefreshWatch(m_In);
        m_LetterPos = 0;
        m_LineTraced = false;
        ++m_Cursor;
    }
    WriteLog(m_In, LogHeaders, TFixedLine::StartOfBody, beginLine);
    m_Cursor = beginLine + 1;
    m_InDeclarations = false;
    if (m_AtBodyStart) {
        m_AtBodyStart(m_In);
        RefreshWatch(m_In);
    }
}

TRunStatus TRun::Continue(uint64_t budget)
{
    if (m_Status != TRunStatus::Running)
        return m_Status;
    if (m_InDeclarations) {
        DeclareSome(budget);
        m_In.Host.HandOverLines();
        return m_Status;
    }
    const int32_t lastBodyLine = m_In.SectionLines.EndLine - 1;
    // Memory that runs out in the body leaves the cursor on the line the run stops on
    // (the slice's lines go uncounted: the run is over).
    m_Executed += ExecuteBodyLines(m_In, m_Cursor, budget);
    if (m_In.LastError.Stopped) {
        WriteRunStopped(m_In, m_Cursor);
        Close(TRunStatus::Stopped);
        return m_Status;
    }
    if (m_Cursor <= lastBodyLine) {
        m_In.Host.HandOverLines();
        return TRunStatus::Running;
    }
    // The status changes with the last line written (Close): a tail that memory cuts
    // short leaves a run still Running, to be stopped.
    WriteLog(m_In, LogHeaders, TFixedLine::EndOfBody, m_In.SectionLines.EndLine);
    WriteOutputSection(m_In);
    Close(TRunStatus::Ended);
    return m_Status;
}

void TRun::Interrupt()
{
    if (m_Status != TRunStatus::Running)
        return;
    m_In.LastError.Stopped = true;
    // A declaration line left halfway has declared some of its letters: the grid shows them.
    if (m_InDeclarations)
        RefreshWatch(m_In);
    WriteRunStopped(m_In, m_Cursor);
    Close(TRunStatus::Stopped);
}

void TRun::StopOnFailure()
{
    if (m_Status == TRunStatus::Running) {
        m_In.LastError.Stopped = true;
        // An error the failure caught on its way to the log ("#34") is not reported now.
        ClearError(m_In.LastError);
        // The values are what the work up to the failure made of them.
        RefreshWatch(m_In);
        if (!m_In.StopLogged)
            IfMemoryAllows([this] { WriteRunStopped(m_In, m_Cursor); });
        IfMemoryAllows([this] { WriteLog(m_In, AlwaysLogged, TFixedLine::EndOfLog, -1); });
        m_Status = TRunStatus::Stopped;
    }
    IfMemoryAllows([this] { m_In.Host.HandOverLines(); });
    IfMemoryAllows([this] { FlushWatch(m_In); });
}

void TRun::Close(TRunStatus status)
{
    WriteLog(m_In, AlwaysLogged, TFixedLine::EndOfLog, -1);
    m_Status = status;
    m_In.Host.HandOverLines();
    FlushWatch(m_In);
}

TRunStatus ExecuteProgram(TInterpreter& in)
{
    TRun run(in);
    run.Begin();
    return RunInSlices(run, [] { return std::numeric_limits<uint64_t>::max(); });
}

} // namespace kindra
