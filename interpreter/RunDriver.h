#pragma once

#include <cstdint>

namespace kindra {

enum class TRunStatus {
    Running, // body lines remain
    Ended,   // the run reached its end: "END OF PROGRAM BODY", output section, "END OF LOG"
    Stopped, // a stopping error or an interruption ended it: "#X05 - process stopped", "END OF LOG"
};

// One press of Execute, split so that its host can run the body in slices and stay
// responsive between them. ExecuteClick does the whole run in one go.
class TRun {
public:
    // PrepareRun, "START OF LOG", "VAR-Section", the declarations and
    // "START OF PROGRAM BODY".
    void Begin();

    // Executes at most `budget` body lines. When the body is done, writes the run's
    // tail and returns Ended or Stopped; returns Running while body lines remain.
    TRunStatus Continue(uint64_t budget);

    // Ends a run that is still Running as a stopping error ends it: "#X05 - process
    // stopped" with the cursor's line, then "END OF LOG". The cursor stands on the line
    // that would have been executed next.
    void Interrupt();

    TRunStatus Status() const { return m_Status; }
    int32_t Cursor() const { return m_Cursor; }
    uint64_t BodyLinesExecuted() const { return m_Executed; }

private:
    void Close();

    int32_t m_Cursor = 0;
    uint64_t m_Executed = 0;
    TRunStatus m_Status = TRunStatus::Ended;
};

// The whole run, without a bound on the number of lines it executes.
void ExecuteClick();

} // namespace kindra
