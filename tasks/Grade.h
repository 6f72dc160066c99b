#pragma once

#include "tasks/Task.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kindra {

// How a case's run ended.
enum class TCaseEnd {
    Ended,     // the run reached "END OF LOG" normally
    Stopped,   // a stopping error of the program ("#34") stopped it
    StepBound, // it reached the case's max_steps, as kindra-cli run --max-steps stops it
};

// One expected letter against the value it held when the run ended.
struct TLetterResult {
    char Letter = 'a';
    int32_t Expected = 0;
    int32_t Actual = 0;
    bool Declared = false; // the program declared the letter (an undeclared one still has a value)

    bool Matches() const { return Expected == Actual; }
};

struct TCaseResult {
    // The run ended normally and every expected letter holds its value. A stopped run
    // fails whatever its letters hold.
    bool Passed = false;
    TCaseEnd End = TCaseEnd::Ended;
    int32_t StopLine = -1; // the "#X05 - process stopped -> N" line when stopped or bound
    uint64_t Steps = 0;    // executed body lines, as --max-steps counts them
    std::vector<TLetterResult> Letters; // the case's expect, in its order
};

// Runs one case on a program (its lines, as an Execute reads them): an interpreter of
// its own, fresh as a newly started workbench's, whose run is Execute's; the case's
// given values go into their letters when the declarations are done
// (TRun::SetAtBodyStart); the run goes to its end or to the case's max_steps; then the
// expected letters are compared with their values. Nothing is logged.
TCaseResult RunCase(std::span<const std::string> program, const TTaskCase& taskCase);

// A rule the program breaks, as the grade shows it.
struct TBrokenRule {
    enum class TKind { CheckFails, Missing, Forbidden };
    TKind Kind = TKind::CheckFails;
    std::string Line; // the line missing or forbidden; empty for CheckFails

    // "check fails", "no line 'repeat'", "line 'f:=120'"
    std::string Describe() const;
};

struct TProgramResult {
    bool CheckPassed = false;             // the Syntax check ended "fourth stage - success"
    std::vector<TBrokenRule> RulesBroken; // in the order of the task's rules
    std::vector<TCaseResult> Cases;       // one per case of the task, in its order

    std::size_t CasesPassed() const;
    // Every case passes and no rule is broken.
    bool AllPassed() const;
};

// Whether the Syntax check passes the program, and the task's rules on its lines (the
// lines before the first empty one, which a run and the check read).
void CheckRules(const TTask& task, std::span<const std::string> program, TProgramResult& result);

// The check, the rules and every case on one program, in this thread.
TProgramResult GradeProgram(const TTask& task, std::span<const std::string> program);

// What grading a class works on: a file's name and its lines, or why it was not read.
struct TGradedFile {
    std::string Name;
    std::optional<std::vector<std::string>> Program; // nothing: the file could not be read
    std::string ReadError;                           // then: the message
    TProgramResult Result;                           // filled by GradeFiles for a read file
};

// Grades every read file against every case on `jobs` threads (0: one per core). The
// work is cut into one item per file and case (and one per file for its check and
// rules); each thread takes items in turn and runs each case in an interpreter of its
// own, and every result lands in its file's place, so that what comes out is the same
// whatever the number of threads.
void GradeFiles(const TTask& task, std::span<TGradedFile> files, unsigned jobs);

// "4 of 5 cases pass"
std::string PassSummary(const TProgramResult& result);

} // namespace kindra
