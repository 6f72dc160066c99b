// Two to four programs, each run in turn in one interpreter as Execute or as a step
// walk, as a window runs them, and compared after each with the reference interpreter
// (tests/interpreter/ReferenceRun.h) and, where this build has it, with the switch
// dispatch. A difference is printed with the whole sequence and aborts, so that the
// fuzzer keeps the input.
//
// The input is read as a recipe rather than as program text, so that most inputs are
// programs of the language's own lines (keywords, declarations, conditions,
// assignments on a few letters and small constants, whole if constructions and repeat
// loops) and the fuzzer reaches what lies behind the syntax; some lines are raw bytes.
// An input that runs out reads zeros.

#include "interpreter/Dispatch.h"
#include "tests/interpreter/RunSequence.h"

// Under a sanitizer, a fault it finds also prints the sequence that led there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KINDRA_SANITIZER_CALLBACK 1
#endif
#endif
#if !defined(KINDRA_SANITIZER_CALLBACK) && defined(__SANITIZE_ADDRESS__)
#define KINDRA_SANITIZER_CALLBACK 1
#endif
#if defined(KINDRA_SANITIZER_CALLBACK)
#include <sanitizer/common_interface_defs.h>
#else
#define KINDRA_SANITIZER_CALLBACK 0
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kindra::test {
namespace {

using Lines = std::vector<std::string>;

class TRecipe {
public:
    TRecipe(const uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}

    uint8_t Next()
    {
        if (m_Size == 0)
            return 0;
        --m_Size;
        return *m_Data++;
    }
    unsigned Below(unsigned n) { return Next() % n; }
    bool Empty() const { return m_Size == 0; }

private:
    const uint8_t* m_Data;
    std::size_t m_Size;
};

// Mostly the first four letters, so that statements and conditions meet on the same
// variables; now and then any letter.
std::string Letter(TRecipe& r)
{
    const uint8_t b = r.Next();
    return std::string(1, static_cast<char>('a' + (b < 224 ? b % 4 : b % 26)));
}

std::string Operand(TRecipe& r)
{
    static const char* const constants[] = {"0", "1", "2", "3", "5", "7", "10", "255", "007", "0x1f",
        "2147483647", "2147483648", "4294967297", "99999999999"};
    const uint8_t b = r.Next();
    if (b < 150)
        return Letter(r);
    return constants[b % std::size(constants)];
}

std::string Condition(TRecipe& r)
{
    static const char comparisons[] = {'<', '>', '=', '=', '#'};
    std::string left = Operand(r);
    const char op = comparisons[r.Below(std::size(comparisons))];
    return left + op + Operand(r);
}

std::string Assignment(TRecipe& r)
{
    static const char operators[] = {'+', '-', '*', '/'};
    // One read per statement, so that a recipe reads the same on every compiler.
    std::string line = Letter(r);
    line += ":=";
    line += Operand(r);
    if (r.Below(3) != 0) {
        line += operators[r.Below(4)];
        line += Operand(r);
    }
    return line;
}

std::string Declaration(TRecipe& r)
{
    std::string line = Letter(r);
    for (unsigned n = r.Below(4); n > 0; --n)
        line += "," + Letter(r);
    static const char* const types[] = {":dint", ":dint", ":dint", ":int", "", ":dint:x", "dint"};
    return line + types[r.Below(std::size(types))];
}

std::string RawLine(TRecipe& r)
{
    std::string line;
    for (unsigned n = r.Below(12); n > 0; --n)
        line += static_cast<char>(r.Next());
    return line;
}

std::string StrayLine(TRecipe& r)
{
    static const char* const keywords[] = {"var", "begin", "end.", "if", "then", "else", "repeat", "until"};
    static const char* const strays[] = {"x", "", "a:= 5", "a:=-5", "Begin", "end", "a<=b", "a:=b+c+d", "z:=za",
        "a:=", "<5"};
    switch (r.Below(6)) {
    case 0:
    case 1: return keywords[r.Below(std::size(keywords))];
    case 2: return Condition(r);
    case 3: return Declaration(r);
    case 4: return strays[r.Below(std::size(strays))];
    default: return RawLine(r);
    }
}

// One construct of a body: a statement, a whole if construction, a repeat loop, a
// construction cut short (an "until" with no "repeat" jumps behind the latest "repeat"
// executed, maybe by an earlier program; an "if" whose condition or branches are
// missing jumps onto what follows), or a stray line.
void AddConstruct(TRecipe& r, Lines& body, int depth)
{
    switch (r.Below(12)) {
    case 0:
    case 1:
    case 2: body.push_back(Assignment(r)); break;
    case 3:
    case 4:
        for (std::string line : {std::string("if"), Condition(r), std::string("then"), Assignment(r),
                 std::string("else"), Assignment(r)})
            body.push_back(std::move(line));
        break;
    case 5:
    case 6:
        body.push_back("repeat");
        for (unsigned n = 1 + r.Below(3); n > 0; --n) {
            if (depth < 2)
                AddConstruct(r, body, depth + 1);
            else
                body.push_back(Assignment(r));
        }
        body.push_back("until");
        body.push_back(Condition(r));
        break;
    case 7:
        body.push_back("until");
        body.push_back(Condition(r));
        break;
    case 8:
        body.push_back("if");
        body.push_back(Condition(r));
        break;
    case 9: body.push_back("if"); break;
    default: body.push_back(StrayLine(r)); break;
    }
}

Lines Program(TRecipe& r)
{
    Lines program;
    if (r.Below(4) == 0) {
        for (unsigned n = r.Below(24); n > 0; --n)
            program.push_back(r.Below(3) == 0 ? StrayLine(r) : Assignment(r));
        return program;
    }
    program.push_back("var");
    for (unsigned n = 1 + r.Below(3); n > 0; --n)
        program.push_back(r.Below(8) == 0 ? StrayLine(r) : Declaration(r));
    program.push_back("begin");
    for (unsigned n = r.Below(10); n > 0; --n)
        AddConstruct(r, program, 0);
    program.push_back("end.");
    // Below "end." lie lines that only a jump reaches.
    for (unsigned n = r.Below(8) < 4 ? 0 : 1 + r.Below(4); n > 0; --n)
        AddConstruct(r, program, 1);
    return program;
}

// At most 2000 body line calls (Execute) or presses (a walk) per program, 16 to 2000.
TCommand Command(TRecipe& r)
{
    TCommand c;
    const uint8_t how = r.Next();
    switch (how % 4) {
    case 0:
    case 1: c.Kind = TCommandKind::Execute; break;
    case 2: c.Kind = TCommandKind::Walk; break;
    default:
        c.Kind = TCommandKind::WalkThenStop;
        c.Presses = static_cast<int>(r.Below(40));
        break;
    }
    c.Traced = (how & 0x10) != 0;
    c.OfferRoom = (how & 0x20) != 0;
    // Blocks from smaller than most lines to larger than a short run's log.
    c.Block = (how & 0x40) != 0 ? 24 + 40 * static_cast<std::size_t>((how >> 2) & 3) : 0;
    const uint8_t options = r.Next();
    if ((options & 0xC0) != 0) {
        for (std::size_t i = 0; i < 5; ++i)
            c.LogOptions[i] = (options >> i & 1) != 0;
        c.Watch = (options & 0x20) != 0;
    }
    const uint8_t slice = r.Next();
    c.Slice = slice < 128 ? 1 + slice % 8 : UINT64_MAX;
    // Mostly short: a loop that never ends costs the whole bound on every side.
    c.Bound = std::min<uint64_t>(2000, uint64_t{16} << r.Below(8));
    c.Program = Program(r);
    return c;
}

// The sequence being run and how far it has come, for a report from a sanitizer too.
const std::vector<TCommand>* g_Commands = nullptr;
std::size_t g_Command = 0;

void PrintSequence()
{
    if (g_Commands == nullptr)
        return;
    for (std::size_t i = 0; i <= g_Command && i < g_Commands->size(); ++i) {
        const TCommand& c = (*g_Commands)[i];
        std::fprintf(stderr, "command %zu: %s\n", i, Describe(c).c_str());
        for (std::size_t n = 0; n < c.Program.size(); ++n)
            std::fprintf(stderr, "  %zu: %s\n", n, c.Program[n].c_str());
    }
}

[[noreturn]] void Report(const std::string& differences)
{
    std::fprintf(stderr, "run sequence differs after command %zu:\n", g_Command);
    PrintSequence();
    std::fprintf(stderr, "%s", differences.c_str());
    std::abort();
}

} // namespace
} // namespace kindra::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kindra;
    using namespace kindra::test;
    TRecipe recipe(data, size);
    std::vector<TCommand> commands;
    for (unsigned n = 2 + recipe.Below(3); n > 0; --n)
        commands.push_back(Command(recipe));

    g_Commands = &commands;
#if KINDRA_SANITIZER_CALLBACK
    static const bool callback = (__sanitizer_set_death_callback(PrintSequence), true);
    (void)callback;
#endif
    TInterpreterSide interpreter(DefaultDispatch());
    TReferenceSide reference;
    std::unique_ptr<TInterpreterSide> other;
    const TDispatch otherDispatch = DefaultDispatch() == TDispatch::Threaded ? TDispatch::Switch : TDispatch::Threaded;
    if (DispatchBuilt(otherDispatch))
        other = std::make_unique<TInterpreterSide>(otherDispatch);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        g_Command = i;
        interpreter.Apply(commands[i]);
        reference.Apply(commands[i]);
        const TObserved seen = interpreter.Observe();
        std::string differences = Differences(reference.Observe(), seen, "reference", "interpreter");
        if (other) {
            other->Apply(commands[i]);
            differences += Differences(seen, other->Observe(), "interpreter", "other dispatch");
        }
        if (!differences.empty())
            Report(differences);
    }
    g_Commands = nullptr;
    return 0;
}
