#include "cli/CliHost.h"

#include "files/FileError.h"
#include "files/TextFile.h"

#include <cerrno>

namespace kindra::cli {

bool TOutput::Flush()
{
    if (m_ErrorNumber != 0) {
        m_Buffer.clear();
        return false;
    }
    if (!m_Buffer.empty()) {
        errno = 0;
        const std::size_t written = std::fwrite(m_Buffer.data(), 1, m_Buffer.size(), m_Stream);
        if (written != m_Buffer.size())
            m_ErrorNumber = errno != 0 ? errno : EIO;
        m_Buffer.clear();
    }
    if (m_ErrorNumber == 0 && std::fflush(m_Stream) != 0)
        m_ErrorNumber = errno != 0 ? errno : EIO;
    return m_ErrorNumber == 0;
}

bool LoadProgram(const std::string& file, std::vector<std::string>& lines)
{
    TTextReadResult result = file == "-" ? ReadTextStream(stdin) : ReadTextFile(file);
    if (!result.Ok) {
        std::fprintf(stderr, "kindra-cli: %s: %s\n", file.c_str(),
                     WithFullStop(FileErrorMessage(result.ErrorNumber)).c_str());
        return false;
    }
    lines = std::move(result.Lines);
    return true;
}

std::optional<std::vector<std::string>> ParseFileArguments(std::span<const std::string> args,
                                                           std::string_view command)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            ReportUsageError("unknown option '" + arg + "' for " + std::string(command));
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    return files;
}

bool FinishOutput(TOutput& output)
{
    if (output.Flush())
        return true;
    std::fprintf(stderr, "kindra-cli: %s\n", WithFullStop(FileErrorMessage(output.ErrorNumber())).c_str());
    return false;
}

void ReportUsageError(const std::string& message)
{
    std::fprintf(stderr, "kindra-cli: %s\nTry 'kindra-cli --help' for more information.\n", message.c_str());
}

} // namespace kindra::cli
