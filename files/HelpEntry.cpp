/*
 * Finds one error code's entry in the help text by scanning for a rule line followed by a heading
 * with the same stem, and copies it up to the next rule.
 */
#include "files/HelpEntry.h"

#include <algorithm>

namespace kindra {
namespace {

bool IsRule(std::string_view line)
{
    // all_of is true for an empty range, so without the first test a blank line would count as a
    // rule.
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == '='; });
}

// "#33[b]" and "#33[x]" -> "#33"; "#14" stays.
std::string_view Stem(std::string_view word) { return word.substr(0, word.find('[')); }

std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

} // namespace

std::vector<std::string> ErrorHelpEntry(std::span<const std::string> help, std::string_view code)
{
    const std::string_view wanted = Stem(code);
    if (wanted.size() < 2 || wanted.front() != '#')
        return {};
    for (std::size_t i = 1; i < help.size(); ++i) {
        if (!IsRule(help[i - 1]) || Stem(FirstWord(help[i])) != wanted)
            continue;
        std::size_t end = i + 1;
        while (end < help.size() && !IsRule(help[end]))
            ++end;
        return {help.begin() + static_cast<std::ptrdiff_t>(i), help.begin() + static_cast<std::ptrdiff_t>(end)};
    }
    return {};
}

} // namespace kindra
