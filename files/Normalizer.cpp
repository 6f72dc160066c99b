#include "files/Normalizer.h"

#include "interpreter/ProgramText.h"
#include "files/TextFile.h"

namespace kindra {

std::vector<std::string> NormalizeLines(std::span<const std::string> lines)
{
    std::vector<std::string> tokens;
    for (const std::string& line : ScannedLines(lines))
        ForEachToken(line, [&tokens](std::string_view token) { tokens.emplace_back(token); });
    return tokens;
}

TNormalizeResult NormalizeThroughScratchFile(const std::filesystem::path& folder,
                                             std::span<const std::string> lines)
{
    TNormalizeResult result;
    const std::string scratch = (folder / ScratchFileName).string();

    // Only a scratch file of the user's own is written (a link planted under that name,
    // to a file of the user's or to /dev/zero, another user's file in a shared folder,
    // a pipe that no one reads are refused), and the tokens come back through the file
    // they went into, never through whatever took its name meanwhile.
    TScratchRoundTrip roundTrip = WriteAndReadBackScratchFile(scratch, NormalizeLines(lines));
    if (!roundTrip.Ok) {
        result.ErrorNumber = roundTrip.ErrorNumber;
        switch (roundTrip.FailedStep) {
        case TScratchStep::Create: result.FailedStep = TNormalizeStep::CreateScratch; break;
        case TScratchStep::Write: result.FailedStep = TNormalizeStep::WriteScratch; break;
        case TScratchStep::ReadBack: result.FailedStep = TNormalizeStep::ReadScratch; break;
        }
        return result;
    }
    result.Ok = true;
    result.Lines = std::move(roundTrip.Lines);
    // The file holds tokens, not a file of the user's: a first token that begins with
    // a zero-width no-break space keeps it, although reading took it for a byte order
    // mark.
    if (roundTrip.HadByteOrderMark && !result.Lines.empty())
        result.Lines.front().insert(0, ByteOrderMark);
    return result;
}

} // namespace kindra
