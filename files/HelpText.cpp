#include "files/HelpText.h"

#include "files/BuildSettings.h"

#include <cerrno>

namespace kindra {

std::vector<std::filesystem::path> HelpTextFolders(const std::filesystem::path& workingFolder,
                                                   const std::filesystem::path& programFolder)
{
    return {workingFolder, programFolder, (programFolder / build::HelpFolderFromPrograms).lexically_normal()};
}

TTextReadResult ReadHelpText(std::string_view name, std::span<const std::filesystem::path> folders)
{
    for (const std::filesystem::path& folder : folders) {
        TTextReadResult result = ReadTextFile((folder / name).string());
        // ENOTDIR: a part of the folder's path is a file, so the text is not there either.
        if (result.Ok || (result.ErrorNumber != ENOENT && result.ErrorNumber != ENOTDIR))
            return result;
    }
    TTextReadResult missing;
    missing.ErrorNumber = ENOENT;
    return missing;
}

} // namespace kindra
