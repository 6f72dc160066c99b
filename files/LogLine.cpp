/*
 * Two independent parsers read a log line from its opposite ends without copying text; the
 * returned code is a view into the caller's line.
 */
#include "files/LogLine.h"

#include <charconv>

namespace kindra {

std::optional<int32_t> NamedLine(std::string_view logLine)
{
    constexpr std::string_view arrow = " -> ";
    const std::size_t at = logLine.rfind(arrow);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = logLine.substr(at + arrow.size());
    // A sign ("-1", and "-0" too) or a leading zero is no line number of the log.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9'
        || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    int32_t line = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    // Parsing stops at the first non-digit, so "3a" gives 3 with `end` at the "a"; 2147483648 sets
    // `error`.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return line;
}

std::string_view LeadingCode(std::string_view logLine)
{
    if (!logLine.starts_with('#'))
        return {};
    // Without a space, find gives npos and the whole line is returned.
    return logLine.substr(0, logLine.find(' '));
}

} // namespace kindra
