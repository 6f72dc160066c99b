#include "cli/CliHost.h"

#include "files/FileError.h"
#include "interpreter/ProgramBytes.h"
#include "interpreter/ProgramText.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace kindra::cli {

void TOutput::Write(const char* data, std::size_t size)
{
    while (m_ErrorNumber == 0 && size > 0) {
        const ssize_t written = ::write(m_Descriptor, data, size);
        if (written < 0) {
            if (errno != EINTR)
                m_ErrorNumber = errno != 0 ? errno : EIO;
            continue;
        }
        if (written == 0) {
            // No progress and no error: as good as one, rather than a loop for ever.
            m_ErrorNumber = EIO;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

bool TOutput::Flush()
{
    TakeBack();
    Write(m_Buffer.get(), m_Used);
    m_Used = 0;
    LendAgain();
    return m_ErrorNumber == 0;
}

void TOutput::TakeLines(std::size_t size)
{
    TakeBack();
    if (size > BlockSize - m_Used)
        Flush();
    LendAgain();
    if (size > BlockSize)
        m_Lent->End = m_Lent->Next;
}

bool ScanProgram(const std::string& file, const TLineTaker& take, const std::function<void()>& beforeMessage,
                 std::string* message)
{
    const auto report = [&](const std::string& text) {
        if (beforeMessage)
            beforeMessage();
        if (message != nullptr)
            *message = text;
        else
            std::fprintf(stderr, "kindra-cli: %s: %s\n", file.c_str(), text.c_str());
    };
    TTextScanResult result;
    try {
        result = file == "-" ? ScanTextStream(stdin, take) : ScanTextFile(file, take);
    } catch (const std::bad_alloc&) {
        // The reader's own line is given back on the way out, and what the taker kept
        // before the message, so that the message can go.
        report(NotEnoughMemoryToRead);
        return false;
    }
    if (!result.Ok) {
        report(ErrorMessage(result.ErrorNumber));
        return false;
    }
    return true;
}

bool LoadProgram(const std::string& file, std::vector<std::string>& lines, TProgramPart part, std::string* message)
{
    std::vector<std::string> read;
    const bool whole = part == TProgramPart::Whole;
    TEncodingScan encoding;
    // Past the first empty line of a part read up to it: lines that are only looked at.
    bool behind = false;
    const bool ok = ScanProgram(
        file,
        [&](std::string_view line) {
            if (!behind && EndsScan(line) && !whole) {
                // The window decides a file's encoding on all its lines; those behind
                // the first empty one are read for that alone, and only as long as they
                // can change it.
                if (!encoding.LaterLinesMatter())
                    return TLineAnswer::Enough;
                behind = true;
            }
            encoding.See(line);
            if (behind)
                return encoding.LaterLinesMatter() ? TLineAnswer::Next : TLineAnswer::Enough;
            read.emplace_back(line);
            return TLineAnswer::Next;
        },
        [&read] { std::vector<std::string>().swap(read); }, message);
    if (!ok)
        return false;
    ConvertToUtf8(read, encoding.Encoding());
    lines = std::move(read);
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

bool ForEachProgram(std::span<const std::string> files, TOutput& output, TProgramPart part,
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
        if (!LoadProgram(file, program, part)) {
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
