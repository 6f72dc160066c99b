/*
 * Applies a test command to an interpreter or to the reference, and puts into words where the two
 * then differ. Each side's Apply copies the program and options into its window, runs the command
 * as an Execute or as a walk through DriveWalk, and notes the body line count. Observe then
 * gathers the results into one shape for both sides, and Differences compares two of these.
 * Nothing is cleared between commands, so logs grow and control cells carry over, as the sequences
 * need. Compare observations before the next Apply, because they look into the side's own vectors.
 */
#include "tests/interpreter/RunSequence.h"

#include "interpreter/RunDriver.h"

#include <algorithm>
#include <sstream>

namespace kindra::test {
namespace {

// Both sides walk through this one schedule of presses, so a difference between them cannot come
// from how they were driven. A walk ends in Interrupt or Stop, so the next command does not find
// one open. An Execute has nothing to do here: both Apply methods handle it before they get this
// far.
template <typename TDrive>
void DriveWalk(const TCommand& command, TDrive&& drive)
{
    switch (command.Kind) {
    case TCommandKind::Execute: break;
    case TCommandKind::Walk: {
        uint64_t presses = 0;
        // StepPos is 0 before a walk opens as well as after it closes, so the first press must
        // come before the test. A program of five lines closes at the sixth press; a Bound of 0
        // still presses once.
        do {
            drive.Press();
            ++presses;
        } while (drive.StepPos() != 0 && presses < command.Bound);
        drive.Interrupt(); // a walk still open after Bound presses
        break;
    }
    case TCommandKind::WalkThenStop:
        // The count is kept even when the walk closes on the way: nine presses on a program of
        // five lines close it at the sixth and open a fresh walk with the seventh. Bound plays no
        // part here.
        for (int i = 0; i < command.Presses; ++i)
            drive.Press();
        drive.Stop();
        break;
    }
}

// The quotes tell an empty line from one past the end of the shorter list, which reads (none).
std::string Quoted(std::span<const std::string> lines, std::size_t i)
{
    return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("(none)");
}

void CompareLines(std::ostringstream& out, std::string_view field, std::span<const std::string> expected,
    std::span<const std::string> actual, std::string_view expectedName, std::string_view actualName)
{
    if (std::equal(expected.begin(), expected.end(), actual.begin(), actual.end()))
        return;
    // With both ends given, the search stops at the end of the shorter list. If five lines agree
    // with the first five of seven, the first difference is at 5.
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const auto first = static_cast<std::size_t>(mismatch.first - expected.begin());
    out << field << ": first difference at line " << first << " of " << expected.size() << " (" << expectedName
        << ") and " << actual.size() << " (" << actualName << ")\n";
    const std::size_t from = first < 3 ? 0 : first - 3;
    for (std::size_t i = from; i < first + 3 && (i < expected.size() || i < actual.size()); ++i) {
        out << "  " << (i == first ? "> " : "  ") << i << ": " << expectedName << " " << Quoted(expected, i) << ", "
            << actualName << " " << Quoted(actual, i) << "\n";
    }
}

template <typename T>
std::string Text(const T& value)
{
    std::ostringstream out;
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? "true" : "false");
    else if constexpr (std::is_same_v<T, std::string>)
        out << '"' << value << '"';
    else
        out << value;
    return out.str();
}

// Writes nothing for equal values, which is what lets an empty report mean agreement. Both values
// must have the same type, or the template does not compile.
template <typename T>
void CompareValue(std::ostringstream& out, std::string_view field, const T& expected, const T& actual,
    std::string_view expectedName, std::string_view actualName)
{
    if (expected != actual)
        out << field << ": " << expectedName << " " << Text(expected) << ", " << actualName << " " << Text(actual)
            << "\n";
}

} // namespace

void TInterpreterSide::Apply(const TCommand& command)
{
    Host.Program = command.Program;
    Host.LogOptions = command.LogOptions;
    Host.Watch = command.Watch;
    Host.OfferRoom = command.OfferRoom;
    // Without the reset, a block lent for an earlier command would still be in use for this one.
    if (command.Block > 0)
        Host.LendBlock(command.Block);
    else
        Host.LineBlock = {};
    State.Trace = command.Traced ? &Trace : nullptr;
    // A walk leaves this at 0 on both sides, so the counts agree without being taken.
    BodyLines = 0;
    if (command.Kind == TCommandKind::Execute) {
        // A slice of 0 tells RunInSlices to interrupt the run, so a command's slice is at least
        // one step.
        const uint64_t slice = std::max<uint64_t>(command.Slice, 1);
        TRun run(State);
        run.Begin();
        // Declarations do not count towards the bound, so they get the full slice. In the body the
        // last slice is cut to what is left: a bound of 301 in slices of 3 gives a hundred slices
        // of 3, one of 1, and then 0, which interrupts the run.
        RunInSlices(run, [&]() -> uint64_t {
            if (run.InDeclarations())
                return slice;
            return std::min(slice, command.Bound - run.BodyLinesExecuted());
        });
        BodyLines = run.BodyLinesExecuted();
        return;
    }
    struct {
        TInterpreterSide& Side;
        void Press() { StepPress(Side.State, Side.View); }
        void Stop() { StepStop(Side.State, Side.View); }
        void Interrupt() { StepInterrupt(Side.State, Side.View); }
        int64_t StepPos() const { return Side.State.StepPos; }
    } drive{*this};
    DriveWalk(command, drive);
}

// Traced, OfferRoom, Block and Slice are not passed on: they may change how the interpreter works
// but not what it writes, and this side shows the result expected with or without them.
void TReferenceSide::Apply(const TCommand& command)
{
    Run.Window.Program = command.Program;
    Run.Window.LogOptions = command.LogOptions;
    Run.Window.Watch = command.Watch;
    BodyLines = 0;
    if (command.Kind == TCommandKind::Execute) {
        Run.Execute(command.Bound);
        BodyLines = Run.BodyLinesExecuted;
        return;
    }
    struct {
        TReferenceRun& Run;
        void Press() { Run.StepPress(); }
        void Stop() { Run.StepStop(); }
        void Interrupt() { Run.StepInterrupt(); }
        int64_t StepPos() const { return Run.Cells.StepPos; }
    } drive{Run};
    DriveWalk(command, drive);
}

// Settings at their start-up values are left out to keep a failure message short. The log options
// read as five digits, so 11001 has the third and fourth off.
std::string Describe(const TCommand& command)
{
    std::ostringstream out;
    switch (command.Kind) {
    case TCommandKind::Execute: out << "Execute"; break;
    case TCommandKind::Walk: out << "walk"; break;
    case TCommandKind::WalkThenStop: out << command.Presses << " presses, then Stop"; break;
    }
    out << ", bound " << command.Bound;
    if (command.Kind == TCommandKind::Execute && command.Slice != UINT64_MAX)
        out << ", slices of " << command.Slice;
    out << ", log options ";
    for (const bool ticked : command.LogOptions)
        out << (ticked ? '1' : '0');
    if (!command.Watch)
        out << ", watch off";
    if (command.Traced)
        out << ", traced";
    if (command.OfferRoom)
        out << ", lines built in the host's room";
    if (command.Block > 0)
        out << ", lines written into blocks of " << command.Block << " bytes";
    out << ", " << command.Program.size() << " lines:";
    // Sixteen lines are enough to recognise a program; the far rows of the sequences have
    // thousands.
    for (std::size_t n = 0; n < command.Program.size() && n < 16; ++n)
        out << " " << command.Program[n] << (n + 1 < command.Program.size() ? " /" : "");
    if (command.Program.size() > 16)
        out << " ...";
    return out.str();
}

// Copies the cells into the reference's record so that both sides can be compared field by field.
// A cell added to that record has to be copied here and named in Differences, or a disagreement in
// it goes unnoticed.
TObserved TInterpreterSide::Observe() const
{
    TObserved o;
    o.Output = Host.Output;
    o.ViewEvents = View.Events;
    o.Grid = Host.Grid;
    o.BodyLines = BodyLines;
    TReferenceCells& c = o.Cells;
    c.Values = State.VariableTable.Values;
    c.Declared = State.VariableTable.Declared;
    c.TypeNames = State.VariableTable.TypeNames;
    c.VarLine = State.SectionLines.VarLine;
    c.BeginLine = State.SectionLines.BeginLine;
    c.EndLine = State.SectionLines.EndLine;
    c.LogOptions = State.LogOptions;
    c.WatchEnabled = State.WatchEnabled;
    c.IfResult = State.IfResult;
    c.UntilResult = State.UntilResult;
    c.RepeatStart = State.RepeatStart;
    c.StepPos = State.StepPos;
    c.LastError = {State.LastError.Active, State.LastError.Code, State.LastError.Line, State.LastError.Stopped};
    return o;
}

TObserved TReferenceSide::Observe() const
{
    TObserved o;
    o.Output = Run.Window.Output;
    o.ViewEvents = Run.Window.ViewEvents;
    o.Grid = Run.Window.Grid;
    o.Cells = Run.Cells;
    o.BodyLines = BodyLines;
    return o;
}

std::string Differences(const TObserved& expected, const TObserved& actual, std::string_view expectedName,
    std::string_view actualName)
{
    std::ostringstream out;
    const auto names = [&](std::string_view field, const auto& e, const auto& a) {
        CompareValue(out, field, e, a, expectedName, actualName);
    };
    CompareLines(out, "output pane", expected.Output, actual.Output, expectedName, actualName);
    CompareLines(out, "walk's view", expected.ViewEvents, actual.ViewEvents, expectedName, actualName);
    // A row becomes one text such as "a | dint | 5", so the grid can go through the same line
    // comparison as the log.
    const auto rowsText = [](const std::vector<std::array<std::string, 3>>& grid) {
        std::vector<std::string> rows;
        for (const auto& row : grid)
            rows.push_back(row[0] + " | " + row[1] + " | " + row[2]);
        return rows;
    };
    CompareLines(out, "watch grid", rowsText(expected.Grid), rowsText(actual.Grid), expectedName, actualName);
    const TReferenceCells& e = expected.Cells;
    const TReferenceCells& a = actual.Cells;
    // Slots 0 to 25 are reported under their letters a to z, so a failure names the variable as
    // the program writes it.
    for (int slot = 0; slot < 26; ++slot) {
        const std::string letter(1, static_cast<char>('a' + slot));
        const auto i = static_cast<std::size_t>(slot);
        names("Values[" + letter + "]", e.Values[i], a.Values[i]);
        names("Declared[" + letter + "]", e.Declared[i], a.Declared[i]);
        names("TypeNames[" + letter + "]", e.TypeNames[i], a.TypeNames[i]);
    }
    names("VarLine", e.VarLine, a.VarLine);
    names("BeginLine", e.BeginLine, a.BeginLine);
    names("EndLine", e.EndLine, a.EndLine);
    for (std::size_t i = 0; i < 5; ++i)
        names("LogOptions[" + std::to_string(i) + "]", e.LogOptions[i], a.LogOptions[i]);
    names("WatchEnabled", e.WatchEnabled, a.WatchEnabled);
    names("IfResult", e.IfResult, a.IfResult);
    names("UntilResult", e.UntilResult, a.UntilResult);
    names("RepeatStart", e.RepeatStart, a.RepeatStart);
    names("StepPos", e.StepPos, a.StepPos);
    names("LastError.Active", e.LastError.Active, a.LastError.Active);
    names("LastError.Code", e.LastError.Code, a.LastError.Code);
    names("LastError.Line", e.LastError.Line, a.LastError.Line);
    names("LastError.Stopped", e.LastError.Stopped, a.LastError.Stopped);
    names("body lines executed", expected.BodyLines, actual.BodyLines);
    return out.str();
}

} // namespace kindra::test
