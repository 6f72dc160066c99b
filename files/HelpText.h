#pragma once

#include "files/TextFile.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kindra {

inline constexpr std::string_view CommandsHelpFile = "command.li";
inline constexpr std::string_view ErrorsHelpFile = "error.li";

// The folders a help text is looked for in, in order: the current working directory
// (a help text there wins, so that a user can put their own beside their programs),
// the program's own folder, and the installed copy, `../share/kindra` from the
// program's folder in the default layout (the build tree mirrors it).
std::vector<std::filesystem::path> HelpTextFolders(const std::filesystem::path& workingFolder,
                                                   const std::filesystem::path& programFolder);

// Reads the help text `name` whole from the first of `folders` that has a file of that
// name. Only a missing file moves the search on: a help text that is there but cannot
// be read is reported with its own error. When no folder has it, the error is ENOENT
// ("File not found").
TTextReadResult ReadHelpText(std::string_view name, std::span<const std::filesystem::path> folders);

} // namespace kindra
