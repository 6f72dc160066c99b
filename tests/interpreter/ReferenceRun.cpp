/*
 * Runs a program line by line from its text, reading each statement afresh whenever the cursor
 * reaches it. Execute takes the whole program in one call, while StepPress takes one position per
 * call and keeps its place in Cells.StepPos. Both begin with PrepareRun and share DeclareLine and
 * ExecuteBodyLine, which gets the cursor by reference so that a statement jumps by moving it.
 * Variables, flags and the last error live in Cells; log lines, watch rows and view events are
 * appended to Window. An error raises LastError.Stopped, which both ways of running check after
 * each body line.
 */
#include "tests/interpreter/ReferenceRun.h"

#include "interpreter/LineClassifier.h"
#include "interpreter/StatementReader.h"
#include "interpreter/SystemTexts.h"

namespace kindra::test {
namespace {

// Lies outside the option indexes, so WriteLog writes such a line whatever the options say; the
// five below index Cells.LogOptions.
constexpr int AlwaysWritten = -1;
constexpr int Headers = 0;
constexpr int Declarations = 1;
constexpr int Assignments = 2;
constexpr int Structures = 3;
constexpr int Results = 4;

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for anything that is no hexadecimal digit, which is what ends ReadNumber's loop.
int HexValue(char c)
{
    if (IsDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An optional "-", then decimal digits, or hexadecimal ones behind "0x" or "0X"; the
// reading stops at the first other character, and the minus counts only when it
// reached the end. 32 bits, wrapping: 4294967297 reads 1.
int32_t ReadNumber(std::string_view t)
{
    std::size_t i = 0;
    const bool minus = !t.empty() && t[0] == '-';
    if (minus)
        i = 1;
    uint32_t value = 0;
    // The prefix is looked for behind the minus, so "-0x1F" reads -31. "0x" with no digit behind
    // it reads 0.
    if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        for (i += 2; i < t.size() && HexValue(t[i]) >= 0; ++i)
            value = value * 16u + static_cast<uint32_t>(HexValue(t[i]));
    } else {
        for (; i < t.size() && IsDecimalDigit(t[i]); ++i)
            value = value * 10u + static_cast<uint32_t>(t[i] - '0');
    }
    // "-12" reads -12, but "-12x" reads 12, because the loop stopped before the end.
    if (minus && i == t.size())
        value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string_view Fixed(TFixedLine line) { return FixedText(line); }

} // namespace

// A line number outside the program gives an empty view. Callers rely on this: the section scan
// ends on it, and a condition may be asked for at cursor + 1 without a bounds check.
std::string_view TReferenceRun::Line(int64_t n) const
{
    if (n < 0 || static_cast<uint64_t>(n) >= m_Seen.size())
        return {};
    return m_Seen[static_cast<std::size_t>(n)];
}

// Only ever raises Stopped, never lowers it. The code is copied into a new string before it is
// assigned, since AssignOperation passes a view of this very field.
void TReferenceRun::SetError(bool active, std::string_view code, int64_t line)
{
    Cells.LastError.Active = active;
    Cells.LastError.Code = std::string(code);
    Cells.LastError.Line = line;
    if (active)
        Cells.LastError.Stopped = true;
}

// Goes past the log options, and writes nothing when there is no code, so it can be called after
// every operation.
void TReferenceRun::ReportError()
{
    if (!Cells.LastError.Code.empty())
        Window.Output.push_back(Cells.LastError.Code + " -> " + std::to_string(Cells.LastError.Line));
}

// Leaves Stopped alone: after the code and line are wiped, that flag is how Execute and StepPress
// still learn that the run must end.
void TReferenceRun::ClearError()
{
    Cells.LastError.Active = false;
    Cells.LastError.Code.clear();
    Cells.LastError.Line = -1;
}

void TReferenceRun::ResetError()
{
    ClearError();
    Cells.LastError.Stopped = false;
}

void TReferenceRun::WriteLog(int category, std::string_view message, int64_t line)
{
    const bool written = category == AlwaysWritten ||
                         (category >= 0 && category < 5 && Cells.LogOptions[static_cast<std::size_t>(category)]);
    if (written)
        Window.Output.push_back(std::string(message) + " -> " + std::to_string(line));
}

// An "a" of type dint holding 5 gives "vr[a] tp[dint] vl[5]". The letter must be from 'a' to 'z',
// as it is the index into the slots.
std::string TReferenceRun::FormatVariable(char letter) const
{
    const auto slot = static_cast<std::size_t>(letter - 'a');
    return std::string("vr[") + letter + "] tp[" + Cells.TypeNames[slot] + "] vl[" +
           std::to_string(Cells.Values[slot]) + "]";
}

void TReferenceRun::PrepareRun()
{
    Cells.Values.fill(0);
    Cells.Declared.fill(false);
    for (std::string& type : Cells.TypeNames)
        type = "No";
    Cells.VarLine = Cells.BeginLine = Cells.EndLine = -1;
    ResetError();
    Cells.IfResult = false;
    Cells.UntilResult = false;
    // Taken once per run, so a change of the window's options during a step walk counts from the
    // next run on.
    Cells.LogOptions = Window.LogOptions;
    Cells.WatchEnabled = Window.Watch;
    Cells.VarLine = 0;

    m_Seen.clear();
    for (const std::string& line : Window.Program) {
        if (line.empty())
            break;
        m_Seen.push_back(line);
    }
    // The section scan: from line 1 to the first empty line; a later "begin" or "end."
    // replaces an earlier one.
    for (int64_t n = 1; !Line(n).empty(); ++n) {
        if (Line(n) == "begin")
            Cells.BeginLine = n;
        if (Line(n) == "end.")
            Cells.EndLine = n;
    }
}

void TReferenceRun::WriteOutputSection()
{
    WriteLog(Results, Fixed(TFixedLine::OutputSection), -1);
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (Cells.Declared[static_cast<std::size_t>(letter - 'a')])
            WriteLog(Results, FormatVariable(letter), -1);
    }
}

// Rebuilds the grid from its first row, which stays; with the watch off that row is all that is
// left.
void TReferenceRun::RefreshWatch()
{
    auto& grid = Window.Grid;
    grid.resize(1);
    if (!Cells.WatchEnabled)
        return;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto slot = static_cast<std::size_t>(letter - 'a');
        if (Cells.Declared[slot])
            grid.push_back({std::string(1, letter), Cells.TypeNames[slot], std::to_string(Cells.Values[slot])});
    }
}

int32_t TReferenceRun::OperandValue(std::string_view text) const
{
    if (!text.empty() && (IsDecimalDigit(text[0]) || text[0] == '-'))
        return ReadNumber(text);
    // Compares whole strings, not one character: "abc" lies between "a" and "z" and reads variable
    // a, while "zz" sorts behind "z" and gives 0. The first character is a lower-case letter in
    // either bound, so the slot is in range.
    if (text >= "a" && text <= "z")
        return Cells.Values[static_cast<std::size_t>(text[0] - 'a')];
    return 0;
}

// 64 bits hold every sum, product and quotient of two 32-bit values, so nothing overflows before
// the cut: 2147483647 + 1 becomes -2147483648.
int32_t TReferenceRun::ApplyOperator(std::string_view left, std::string_view right, char op)
{
    const int64_t l = OperandValue(left);
    const int64_t r = OperandValue(right);
    // Computed wide and cut to the low 32 bits: the wrap-around of 32-bit arithmetic.
    const auto low32 = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
    switch (op) {
    case '+': return low32(l + r);
    case '-': return low32(l - r);
    case '*': return low32(l * r);
    case '/':
        if (r == 0) {
            // The line is not known here; AssignOperation puts the cursor in place of the -1.
            SetError(true, ErrorCodeText(TErrorCode::DivisionByZero), -1);
            return 0;
        }
        return low32(l / r); // C++ truncates toward zero; 2147483648 wraps to -2147483648
    default: return 0;
    }
}

// An unknown operator compares as false, which sends "until" back to its loop and "if" to its else
// side.
bool TReferenceRun::Compare(std::string_view left, std::string_view right, char op) const
{
    const int32_t l = OperandValue(left);
    const int32_t r = OperandValue(right);
    switch (op) {
    case '>': return l > r;
    case '<': return l < r;
    case '=': return l == r;
    default: return false;
    }
}

// declaration -> letters before the first ":", the type text after the last ":"
void TReferenceRun::DeclareLine(std::string_view text, int64_t n)
{
    // Every lower-case letter before the colon is a variable of its own, so "a,b:dint" and
    // "ab:dint" both declare a and b, with one log line each. A line without a colon declares
    // nothing.
    const std::size_t firstColon = text.find(':');
    if (firstColon == std::string_view::npos)
        return;
    const std::string type(text.substr(text.rfind(':') + 1));
    for (std::size_t i = 0; i < firstColon; ++i) {
        if (!IsLowerLetter(text[i]))
            continue;
        const auto slot = static_cast<std::size_t>(text[i] - 'a');
        Cells.Declared[slot] = true;
        Cells.TypeNames[slot] = type;
        WriteLog(Declarations, FormatVariable(text[i]), n);
    }
}

// Six tests, each on the line at the cursor as it stands when the test comes.
void TReferenceRun::ExecuteBodyLine(int64_t& cursor)
{
    // These are separate tests, not an else-if chain: once a handler has moved the cursor, the
    // tests below it look at the new line within the same call. An "if" that jumps to an
    // assignment therefore also runs it, and the two count as one body line.
    if (Line(cursor) == "else")
        DoElse(cursor);
    if (Line(cursor) == "repeat")
        DoRepeat(cursor);
    if (Line(cursor) == "until")
        DoUntil(cursor);
    if (Line(cursor) == "if")
        DoIf(cursor);
    if (ClassifyLine(Line(cursor)) == LineKind::NoAct)
        AssignPlain(cursor);
    if (ClassifyLine(Line(cursor)) == LineKind::YesAct)
        AssignOperation(cursor);
}

void TReferenceRun::DoElse(int64_t& cursor) { cursor += 2; }

void TReferenceRun::DoRepeat(int64_t& cursor)
{
    // There is one such field, not a stack: "until" returns to the "repeat" executed last.
    Cells.RepeatStart = cursor;
    WriteLog(Structures, Fixed(TFixedLine::StartOfRepeat), cursor);
}

// The condition stands on the line below. With "repeat" on 4, "until" on 6 and "a=0" on 7, a false
// result sets the cursor to 5, whose assignment can run in this same call; a true one sets it to
// 7, and the caller's step of one leads on to 8.
void TReferenceRun::DoUntil(int64_t& cursor)
{
    const TStatementParts parts = SplitStatement("   " + std::string(Line(cursor + 1)));
    Cells.UntilResult = Compare(parts.Left, parts.Right, parts.Op);
    if (!Cells.UntilResult) {
        cursor = Cells.RepeatStart + 1;
        WriteLog(Structures, Fixed(TFixedLine::JumpToRepeat), cursor);
    } else {
        cursor = cursor + 1;
        WriteLog(Structures, Fixed(TFixedLine::EndOfRepeat), cursor);
    }
}

void TReferenceRun::DoIf(int64_t& cursor)
{
    WriteLog(Structures, Fixed(TFixedLine::StartOfIf), cursor);
    const TStatementParts parts = SplitStatement("   " + std::string(Line(cursor + 1)));
    Cells.IfResult = Compare(parts.Left, parts.Right, parts.Op);
    if (Cells.IfResult) {
        cursor = cursor + 3;
        WriteLog(Structures, Fixed(TFixedLine::IfToThen), cursor);
    } else {
        cursor = cursor + 5;
        WriteLog(Structures, Fixed(TFixedLine::IfToElse), cursor);
    }
}

void TReferenceRun::AssignPlain(int64_t& cursor)
{
    const std::string line(Line(cursor));
    const TStatementParts parts = SplitStatement(line);
    // Adding "0" reads the single operand through the same path as an operation; "+" raises no
    // error, so none is looked for.
    const int32_t value = ApplyOperator(parts.Left, "0", '+');
    const char target = line[0];
    Cells.Values[static_cast<std::size_t>(target - 'a')] = value;
    WriteLog(Assignments, FormatVariable(target), cursor);
}

void TReferenceRun::AssignOperation(int64_t& cursor)
{
    const std::string line(Line(cursor));
    const TStatementParts parts = SplitStatement(line);
    const int32_t value = ApplyOperator(parts.Left, parts.Right, parts.Op);
    const char target = line[0];
    // Stored before the error is looked at: after a division by zero the target holds 0, though no
    // assignment line is logged.
    Cells.Values[static_cast<std::size_t>(target - 'a')] = value;
    if (!Cells.LastError.Active)
        WriteLog(Assignments, FormatVariable(target), cursor);
    else
        SetError(Cells.LastError.Active, Cells.LastError.Code, cursor);
    ReportError();
    ClearError();
}

// With neither "begin" nor "end." found both positions are -1, so both loops are passed over and
// the run ends normally.
TReferenceStatus TReferenceRun::Execute(uint64_t maxBodyLines)
{
    PrepareRun();
    WriteLog(AlwaysWritten, Fixed(TFixedLine::StartOfLog), -1);
    WriteLog(Headers, Fixed(TFixedLine::VarSection), 0);
    const int64_t declarations = Cells.BeginLine - 1;
    for (int64_t i = 1; i <= declarations; ++i) {
        DeclareLine(Line(i), i);
        RefreshWatch();
    }
    WriteLog(Headers, Fixed(TFixedLine::StartOfBody), Cells.BeginLine);
    int64_t cursor = Cells.BeginLine + 1;
    uint64_t executed = 0;
    BodyLinesExecuted = 0;
    while (cursor <= Cells.EndLine - 1) {
        // Asked only while a line is left to run, so a program that needs exactly maxBodyLines
        // still ends normally.
        if (executed == maxBodyLines) {
            // Interrupted before the line at the cursor: as a stopping error ends a run.
            Cells.LastError.Stopped = true;
            break;
        }
        ExecuteBodyLine(cursor);
        ++executed;
        BodyLinesExecuted = executed;
        // Leaves before the refresh and the step: the watch keeps the values from before the
        // failed line, and the cursor still names that line for the stop message.
        if (Cells.LastError.Stopped)
            break;
        RefreshWatch();
        cursor = cursor + 1;
    }
    if (Cells.LastError.Stopped) {
        WriteLog(AlwaysWritten, WrittenText(TErrorCode::RunStopped), cursor);
    } else {
        WriteLog(Headers, Fixed(TFixedLine::EndOfBody), Cells.EndLine);
        WriteOutputSection();
    }
    WriteLog(AlwaysWritten, Fixed(TFixedLine::EndOfLog), -1);
    return Cells.LastError.Stopped ? TReferenceStatus::Stopped : TReferenceStatus::Ended;
}

void TReferenceRun::StepPress()
{
    int64_t& pos = Cells.StepPos;
    if (pos == 0) {
        Window.ViewEvents.push_back("lock");
        PrepareRun();
        WriteLog(AlwaysWritten, Fixed(TFixedLine::StartOfLog), -1);
        WriteLog(AlwaysWritten, Fixed(TFixedLine::StepByStep), -1);
        WriteLog(Headers, Fixed(TFixedLine::VarSection), 0);
    }
    if (pos > 0)
        Window.ViewEvents.push_back("restore " + std::to_string(pos - 1));
    if (pos > 0 && pos < Cells.BeginLine) {
        DeclareLine(Line(pos), pos);
        RefreshWatch();
    }
    if (pos == Cells.BeginLine)
        WriteLog(Headers, Fixed(TFixedLine::StartOfBody), Cells.BeginLine);
    if (pos > Cells.BeginLine && pos < Cells.EndLine) {
        ExecuteBodyLine(pos);
        if (Cells.LastError.Stopped)
            WriteLog(AlwaysWritten, WrittenText(TErrorCode::RunStopped), pos);
        else
            RefreshWatch();
    }
    if (!Cells.LastError.Stopped) {
        if (pos == Cells.EndLine)
            WriteLog(Headers, Fixed(TFixedLine::EndOfBody), Cells.EndLine);
        // A jump has already moved pos here, so the mark goes to the line landed on, and the next
        // press restores that same line as pos - 1.
        if (pos <= Cells.EndLine)
            Window.ViewEvents.push_back("green " + std::to_string(pos));
    }
    // At or past the line after "end.": a jump beyond it closes the walk as well.
    if (pos >= Cells.EndLine + 1 || Cells.LastError.Stopped) {
        if (!Cells.LastError.Stopped)
            WriteOutputSection();
        WriteLog(AlwaysWritten, Fixed(TFixedLine::EndOfLog), -1);
        // The increment below turns this into 0, so the next press begins a new walk.
        pos = -1;
        Window.ViewEvents.push_back("unlock");
    }
    pos = pos + 1;
}

// Drops the walk without a log line; the next press starts over from PrepareRun.
void TReferenceRun::StepStop()
{
    if (Cells.StepPos > 0)
        Window.ViewEvents.push_back("restore " + std::to_string(Cells.StepPos - 1));
    Cells.StepPos = 0;
    Window.ViewEvents.push_back("unlock");
}

void TReferenceRun::StepInterrupt()
{
    if (Cells.StepPos == 0)
        return;
    // Both log lines must come before StepStop, which sets the position they report back to 0.
    // Stopped stays raised until the next PrepareRun.
    Cells.LastError.Stopped = true;
    WriteLog(AlwaysWritten, WrittenText(TErrorCode::RunStopped), Cells.StepPos);
    WriteLog(AlwaysWritten, Fixed(TFixedLine::EndOfLog), -1);
    StepStop();
}

} // namespace kindra::test
