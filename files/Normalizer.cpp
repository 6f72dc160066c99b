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

    // The scratch file is written and read back by its own name only: a link planted
    // under that name (to a file of the user's, to /dev/zero) is refused, never written
    // through, and so is a pipe that no one reads.
    const TTextWriteResult written = WriteTextFile(scratch, NormalizeLines(lines), TLinks::Refuse);
    if (written.ErrorNumber != 0) {
        result.ErrorNumber = written.ErrorNumber;
        switch (written.FailedStep) {
        case TWriteStep::Create: result.FailedStep = TNormalizeStep::CreateScratch; break;
        case TWriteStep::Write: result.FailedStep = TNormalizeStep::WriteScratch; break;
        }
        return result;
    }

    TTextReadResult readBack = ReadTextFile(scratch, TLinks::Refuse);
    if (!readBack.Ok) {
        result.ErrorNumber = readBack.ErrorNumber;
        result.FailedStep = TNormalizeStep::ReadScratch;
        return result;
    }
    result.Ok = true;
    result.Lines = std::move(readBack.Lines);
    // The file holds tokens, not a file of the user's: a first token that begins with
    // a zero-width no-break space keeps it, although reading took it for a byte order
    // mark.
    if (readBack.HadByteOrderMark && !result.Lines.empty())
        result.Lines.front().insert(0, ByteOrderMark);
    return result;
}

} // namespace kindra
