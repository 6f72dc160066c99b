/*
 * Builds the fixed lines of the About text and of a printout, with the program's name shared by
 * both and the maker's lines taken from the build settings.
 */
#include "files/FixedTexts.h"

#include "files/BuildSettings.h"
#include "interpreter/ProgramText.h"

namespace kindra {
namespace {

constexpr std::string_view ProgramName = "Kindra (Sorrel Engine)";

} // namespace

std::array<std::string_view, 16> AboutLines()
{
    // The count of 16 is part of the return type here and in the header: an added line needs both
    // raised, while a removed one would still compile and leave an empty view at the end.
    return {
        "START OF HELP -> about",
        "Program:",
        ProgramName,
        "Program Execute Engine:",
        "v.1.18 Halyard",
        "Syntax Check Engine:",
        "v.1.09 Drumlin",
        "Author:",
        build::MakerAuthor,
        "Copyright:",
        build::MakerCopyright,
        "E-mail:",
        build::MakerEmail,
        "Homepage:",
        build::MakerHomepage,
        "END OF HELP -> about",
    };
}

std::vector<std::string> PrintoutLines(TPrintedPane pane, std::span<const std::string> paneLines)
{
    std::string_view start;
    std::string_view end;
    switch (pane) {
    case TPrintedPane::Program:
        start = "START OF PRINTING OF PROGRAM";
        end = "END OF PRINTING OF PROGRAM";
        break;
    case TPrintedPane::Log:
        start = "START OF PRINTING OF LOG";
        end = "END OF PRINTING OF LOG";
        break;
    }
    const std::span<const std::string> printed = ScannedLines(paneLines);
    std::vector<std::string> lines;
    lines.reserve(printed.size() + 4);
    lines.emplace_back(build::MakerCopyright);
    lines.emplace_back(ProgramName);
    lines.emplace_back(start);
    lines.insert(lines.end(), printed.begin(), printed.end());
    lines.emplace_back(end);
    return lines;
}

} // namespace kindra
