#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The language's constructions as the editor offers them whole: each is the lines the
// Syntax check accepts, one token a line, with the fields a learner fills in. The
// fields' texts are samples that pass the check as they stand, so a structure inserted
// into a program that declares `a` checks without a finding and runs, before its
// fields are filled.
enum class TConstruct { Program, If, Repeat, Assignment };

// A part of one of a structure's lines, by 0-based line and character position.
struct TConstructField {
    std::size_t Line;
    std::size_t Start;
    std::size_t Length;
};

struct TConstructInfo {
    TConstruct Kind;
    std::string_view Id; // a name for object names and tests, never shown
    std::span<const std::string_view> Lines;
    std::span<const TConstructField> Fields; // in the order of the lines
};

// The four structures, in the order the palette lists them.
std::span<const TConstructInfo> Constructs();
const TConstructInfo& ConstructInfo(TConstruct kind);

// What inserting a structure at a text cursor does: the structure's lines go in as
// whole lines, never into the middle of one. On an empty line they fill it; at the
// start of a line they go above it; anywhere else in a line, below it. `Column` is
// where the text goes in the cursor's line (0 or the line's length), `Text` is what goes
// in (lines joined by '\n', with the line break that keeps the line below apart), and
// `FirstField` and `FirstFieldLength` the part of `Text` to select afterwards.
struct TConstructInsertion {
    std::size_t Column = 0;
    std::string Text;
    std::size_t FirstField = 0;
    std::size_t FirstFieldLength = 0;
};
TConstructInsertion PlaceConstruct(const TConstructInfo& structure, std::size_t lineLength, std::size_t column);

// The keywords that a line begun as `typed` can still become: every keyword that starts
// with it and is longer, in the order of the keyword table. Nothing for fewer than
// `minimum` characters (a single letter begins many statements), for a line that is a
// keyword already, or one that begins no keyword.
std::vector<std::string_view> KeywordCompletions(std::string_view typed, std::size_t minimum);

// How many characters a line must hold before keyword completion offers anything while
// the learner types: two lower-case letters begin no statement, condition or
// declaration line, only a keyword.
inline constexpr std::size_t TypingCompletionMinimum = 2;

} // namespace kindra
