#include "cli/CliHost.h"

#include "files/FileError.h"
#include "files/TextFile.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace kindra::cli {

void TOutput::Write(const char* data, std::size_t size)
{
    if (m_ErrorNumber != 0 || size == 0)
        return;
    errno = 0;
    if (std::fwrite(data, 1, size, m_Stream) != size)
        m_ErrorNumber = errno != 0 ? errno : EIO;
}

bool TOutput::Flush()
{
    Write(m_Buffer.get(), m_Used);
    m_Used = 0;
    if (m_ErrorNumber == 0 && std::fflush(m_Stream) != 0)
        m_ErrorNumber = errno != 0 ? errno : EIO;
    return m_ErrorNumber == 0;
}

bool LoadProgram(const std::string& file, std::vector<std::string>& lines)
{
    TTextReadResult result;
    try {
        result = file == "-" ? ReadTextStream(stdin) : ReadTextFile(file);
    } catch (const std::bad_alloc&) {
        // What was read so far is given back on the way out, so the message can go.
        std::fprintf(stderr, "kindra-cli: %s: %s\n", file.c_str(), NotEnoughMemoryToRead);
        return false;
    }
    if (!result.Ok) {
        std::fprintf(stderr, "kindra-cli: %s: %s\n", file.c_str(), ErrorMessage(result.ErrorNumber).c_str());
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

bool ForEachProgram(std::span<const std::string> files, TOutput& output,
                    const std::function<void(std::vector<std::string> program)>& work)
{
    const bool headed = files.size() > 1;
    bool allRead = true;
    for (const std::string& file : files) {
        // What is written so far goes out first, so that a message about this file
        // lands below the output of the files before it.
        if (!output.Flush())
            break;
        std::vector<std::string> program;
        if (!LoadProgram(file, program)) {
            allRead = false;
            continue;
        }
        if (headed)
            output.WriteLine("==> " + file + " <==");
        work(std::move(program));
    }
    return allRead;
}

bool FinishOutput(TOutput& output)
{
    if (output.Flush())
        return true;
    std::fprintf(stderr, "kindra-cli: %s\n", ErrorMessage(output.ErrorNumber()).c_str());
    return false;
}

std::string ErrorMessage(int errorNumber)
{
    std::string boxText = FileErrorMessage(errorNumber);
    if (boxText != "I/O error " + std::to_string(errorNumber))
        return WithFullStop(std::move(boxText));
    return std::strerror(errorNumber);
}

void ReportUsageError(const std::string& message)
{
    std::fprintf(stderr, "kindra-cli: %s\nTry 'kindra-cli --help' for more information.\n", message.c_str());
}

} // namespace kindra::cli
