#pragma once

#include <array>
#include <string_view>

namespace kindra {

// The eight keyword lines of the language. A line is a keyword only when the whole
// line equals it, exactly and case-sensitively.
enum class TKeyword : unsigned char { None, Var, Begin, End, If, Then, Else, Repeat, Until };

inline constexpr std::array<std::pair<TKeyword, std::string_view>, 8> KeywordTexts{{
    {TKeyword::Var, "var"},
    {TKeyword::Begin, "begin"},
    {TKeyword::End, "end."},
    {TKeyword::If, "if"},
    {TKeyword::Then, "then"},
    {TKeyword::Else, "else"},
    {TKeyword::Repeat, "repeat"},
    {TKeyword::Until, "until"},
}};

constexpr TKeyword KeywordOf(std::string_view line)
{
    for (const auto& [keyword, text] : KeywordTexts) {
        if (line == text)
            return keyword;
    }
    return TKeyword::None;
}

} // namespace kindra
