#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace kindra::bench {

// A program of exactly `lineCount` lines (at least 16) that passes all four stages of
// the check: declarations, then loops holding an if construction, padded with
// assignments.
inline std::vector<std::string> CorrectProgram(std::size_t lineCount)
{
    static const char* const Group[] = {"repeat", "a:=a+1", "if", "a<b", "then", "b:=b-1", "else", "c:=a*2",
        "until", "a>100"};
    std::vector<std::string> program;
    program.reserve(lineCount);
    for (const char* line : {"var", "a,b:dint", "c:dint", "begin"})
        program.emplace_back(line);
    while (program.size() + std::size(Group) + 1 <= lineCount)
        program.insert(program.end(), std::begin(Group), std::end(Group));
    while (program.size() + 1 < lineCount)
        program.emplace_back("c:=b+a");
    program.emplace_back("end.");
    return program;
}

} // namespace kindra::bench
