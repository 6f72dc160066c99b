#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The normalizer puts every token of the program on a line of its own.
//
// Tokens are cut at the space and at ";" only; every other character, a tab included,
// belongs to a token. A token never spans two lines, and runs of separators yield no
// empty token. Only the lines before the first empty line are read.
//
//   "a:=5;;; ;b:=2"              -> "a:=5", "b:=2"
//   "a := 5"                     -> "a", ":=", "5"   (nothing is joined again)
//   "   " (a line of blanks)     -> no token, and the walk goes on to the next line
std::vector<std::string> NormalizeLines(std::span<const std::string> lines);

// Hands the tokens of one line to `take`, in order: the cut NormalizeLines makes, for a
// caller that takes a program one line at a time and keeps no token.
template <typename TTake>
void ForEachToken(std::string_view line, TTake&& take)
{
    const auto separator = [](char c) { return c == ' ' || c == ';'; };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        if (i > start)
            take(line.substr(start, i - start));
    }
}

// The scratch file the Normalize command passes the tokens through. It stays on disk
// with the normalized text, each line ended by CR LF.
inline constexpr const char* ScratchFileName = "normal.di";

enum class TNormalizeStep {
    CreateScratch, // creating or emptying the scratch file; refused for a link, a pipe,
                   // a device, a file with a second name or another user's file in its
                   // place (EACCES)
    WriteScratch,  // writing a token, or the flush after the last one
    ReadScratch,   // reading it back, through the file it was written into
};

struct TNormalizeResult {
    bool Ok = false;
    std::vector<std::string> Lines; // the pane's new lines, as read back from the file
    int ErrorNumber = 0;            // when !Ok: the system's error number
    TNormalizeStep FailedStep = TNormalizeStep::CreateScratch;
};

// The whole Normalize command but the pane: writes the tokens of `lines` to the
// scratch file in `folder` (the current working directory, for the window), reads the
// same file back whole (WriteAndReadBackScratchFile) and returns what it holds. The caller refills its pane only when the
// result is Ok, so a failure at any step leaves the pane as it was.
//
// The returned lines are the file's, not the tokens themselves: a token holding a lone
// CR comes back without it, as the reading rules drop it.
TNormalizeResult NormalizeThroughScratchFile(const std::filesystem::path& folder,
                                             std::span<const std::string> lines);

} // namespace kindra
