#pragma once

#include "interpreter/StatementReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kindra::test {

// The run's cursor as the language's rules put it, written apart from the project's
// run loop and flowchart: the six tests of a body line's work on the text of the line
// at the cursor as each test comes, "else" two lines on, "if" three or five, "until"
// back to the line behind RepeatStart or on to its condition, the line below after
// each call, the body over once the cursor passes the line above "end.". Only the
// statement splitter is shared with the core.
//
// It walks every way one Execute can take from a fresh start (RepeatStart 0): a
// condition whose operator is ">", "<" or "=" may turn out either way; any other never
// holds.
class TCursorModel {
public:
    // Where the cursor stands: its line, the first of the six tests still to run there
    // (1 for a new body line), and RepeatStart.
    struct TStand {
        int64_t Line = 0;
        int Test = 1;
        int64_t RepeatStart = 0;
        friend auto operator<=>(const TStand&, const TStand&) = default;
    };
    // A step from a stand: to another, or out of the body; 'y' or 'n' for the outcome of
    // the condition that chose it, ' ' for none.
    struct TStep {
        bool ToEnd = false;
        TStand To;
        char Outcome = ' ';
    };

    explicit TCursorModel(const std::vector<std::string>& program)
    {
        for (const std::string& line : program) {
            if (line.empty())
                break;
            m_Lines.push_back(line);
        }
        for (int64_t n = 1; n < static_cast<int64_t>(m_Lines.size()); ++n) {
            if (Line(n) == "begin")
                BeginLine = n;
            if (Line(n) == "end.")
                EndLine = n;
        }
        if (BeginLine < 0 || EndLine < 0)
            return;
        First = NewBodyLine(BeginLine + 1, ' ');
        std::vector<TStand> pending;
        if (!First.ToEnd)
            pending.push_back(First.To);
        while (!pending.empty() && Steps.size() < 200000) {
            const TStand stand = pending.back();
            pending.pop_back();
            if (Steps.contains(stand))
                continue;
            std::vector<TStep>& steps = Steps[stand];
            steps = Work(stand);
            for (const TStep& step : steps) {
                if (!step.ToEnd && !Steps.contains(step.To))
                    pending.push_back(step.To);
            }
        }
    }

    int64_t BeginLine = -1;
    int64_t EndLine = -1;
    TStep First;
    std::map<TStand, std::vector<TStep>> Steps;

    std::string Line(int64_t n) const
    {
        return n >= 0 && n < static_cast<int64_t>(m_Lines.size()) ? m_Lines[static_cast<std::size_t>(n)] : std::string();
    }

    // The test of the line's keyword statement ("else" 1, "repeat" 2, "until" 3, "if" 4),
    // 0 for a line that is none of them.
    static int KeywordTest(const std::string& line)
    {
        if (line == "else")
            return 1;
        if (line == "repeat")
            return 2;
        if (line == "until")
            return 3;
        if (line == "if")
            return 4;
        return 0;
    }

private:
    std::vector<std::string> m_Lines;

    TStep NewBodyLine(int64_t line, char outcome) const
    {
        if (line > EndLine - 1)
            return {true, {}, outcome};
        return {false, {line, 1, 0}, outcome};
    }

    static bool CanHold(const std::string& condition)
    {
        const char op = SplitStatement("   " + condition).Op;
        return op == '<' || op == '>' || op == '=';
    }

    // The rest of the body line's call from the stand: the tests from stand.Test on the
    // line at the cursor; a test that moves the cursor leaves the next ones to the line
    // it lands on.
    std::vector<TStep> Work(const TStand& stand) const
    {
        const std::string line = Line(stand.Line);
        const int64_t at = stand.Line;
        int64_t repeatStart = stand.RepeatStart;
        const auto moved = [&](int64_t to, int nextTest, char outcome) {
            return TStep {false, {to, nextTest, repeatStart}, outcome};
        };
        if (stand.Test <= 1 && line == "else")
            return {moved(at + 2, 2, ' ')};
        if (stand.Test <= 2 && line == "repeat")
            repeatStart = at;
        if (stand.Test <= 3 && line == "until") {
            std::vector<TStep> steps;
            if (CanHold(Line(at + 1)))
                steps.push_back(moved(at + 1, 4, 'y'));
            steps.push_back(moved(repeatStart + 1, 4, 'n'));
            return steps;
        }
        if (stand.Test <= 4 && line == "if") {
            std::vector<TStep> steps;
            if (CanHold(Line(at + 1)))
                steps.push_back(moved(at + 3, 5, 'y'));
            steps.push_back(moved(at + 5, 5, 'n'));
            return steps;
        }
        // Tests 5 and 6 assign and leave the cursor where it is; then the line below.
        TStep next = NewBodyLine(at + 1, ' ');
        next.To.RepeatStart = repeatStart;
        return {next};
    }
};

} // namespace kindra::test
