#include "checker/Constructs.h"

#include "interpreter/Keywords.h"

#include <array>

namespace kindra {
namespace {

// Every line below classifies as the check wants it where it stands: "var" on line 0,
// a declaration ("VarSection") before "begin", an if construction's condition two
// lines below "if" and its statements right below "then" and "else", a repeat loop's
// condition right below "until", as the block and line-kind stages check them.
constexpr std::array<std::string_view, 5> ProgramLines {"var", "a:dint", "begin", "a:=0", "end."};
constexpr std::array<TConstructField, 2> ProgramFields {{{1, 0, 1}, {3, 0, 4}}};

constexpr std::array<std::string_view, 6> IfLines {"if", "a=0", "then", "a:=1", "else", "a:=0"};
constexpr std::array<TConstructField, 3> IfFields {{{1, 0, 3}, {3, 0, 4}, {5, 0, 4}}};

// The sample loop ends whatever `a` holds before it: counting up, it reaches 10.
constexpr std::array<std::string_view, 4> RepeatLines {"repeat", "a:=a+1", "until", "a>9"};
constexpr std::array<TConstructField, 2> RepeatFields {{{1, 0, 6}, {3, 0, 3}}};

// The target letter, then what it is given.
constexpr std::array<std::string_view, 1> AssignmentLines {"a:=a+1"};
constexpr std::array<TConstructField, 2> AssignmentFields {{{0, 0, 1}, {0, 3, 3}}};

constexpr std::array<TConstructInfo, 4> Table {{
    {TConstruct::Program, "Program", ProgramLines, ProgramFields},
    {TConstruct::If, "If", IfLines, IfFields},
    {TConstruct::Repeat, "Repeat", RepeatLines, RepeatFields},
    {TConstruct::Assignment, "Assignment", AssignmentLines, AssignmentFields},
}};

} // namespace

std::span<const TConstructInfo> Constructs() { return Table; }

const TConstructInfo& ConstructInfo(TConstruct kind)
{
    for (const TConstructInfo& info : Table) {
        if (info.Kind == kind)
            return info;
    }
    return Table.front();
}

TConstructInsertion PlaceConstruct(const TConstructInfo& structure, std::size_t lineLength, std::size_t column)
{
    TConstructInsertion insertion;
    std::string joined;
    std::size_t fieldAt = 0;
    for (std::size_t line = 0; line < structure.Lines.size(); ++line) {
        if (line > 0)
            joined += '\n';
        if (!structure.Fields.empty() && structure.Fields.front().Line == line)
            fieldAt = joined.size() + structure.Fields.front().Start;
        joined += structure.Lines[line];
    }
    if (lineLength == 0) {
        // The empty line becomes the structure's first line; the line break behind it
        // stays and ends the structure's last.
        insertion.Column = 0;
        insertion.Text = joined;
    } else if (column == 0) {
        insertion.Column = 0;
        insertion.Text = joined + '\n';
    } else {
        insertion.Column = lineLength;
        insertion.Text = '\n' + joined;
        ++fieldAt;
    }
    if (!structure.Fields.empty()) {
        insertion.FirstField = fieldAt;
        insertion.FirstFieldLength = structure.Fields.front().Length;
    }
    return insertion;
}

std::vector<std::string_view> KeywordCompletions(std::string_view typed, std::size_t minimum)
{
    std::vector<std::string_view> found;
    if (typed.size() < minimum || typed.empty() || KeywordOf(typed) != TKeyword::None)
        return found;
    for (const auto& entry : KeywordTexts) {
        const std::string_view keyword = entry.second;
        if (keyword.size() > typed.size() && keyword.substr(0, typed.size()) == typed)
            found.push_back(keyword);
    }
    return found;
}

} // namespace kindra
