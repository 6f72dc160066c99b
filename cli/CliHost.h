#pragma once

#include "interpreter/LinesHost.h"

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::cli {

// Standard output in large blocks: a run can print gigabytes, one short line at a time.
class TOutput {
public:
    explicit TOutput(std::FILE* stream = stdout) : m_Stream(stream) { m_Buffer.reserve(BlockSize); }
    ~TOutput() { Flush(); }
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void WriteLine(std::string_view line)
    {
        m_Buffer.append(line);
        m_Buffer.push_back('\n');
        if (m_Buffer.size() >= BlockSize)
            Flush();
    }
    // Returns false once a write has failed; the error number is kept.
    bool Flush();
    bool Failed() const { return m_ErrorNumber != 0; }
    int ErrorNumber() const { return m_ErrorNumber; }

private:
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    std::FILE* m_Stream;
    std::string m_Buffer;
    int m_ErrorNumber = 0;
};

// The command-line tool's stand-in for the window: the program comes from a file, the
// options from the arguments, the output pane is standard output, and the watch grid
// is kept to be printed after the log.
class TCliHost : public TLinesHost {
public:
    TCliHost(std::vector<std::string> program, TOutput& output) : TLinesHost(std::move(program)), m_Output(output) {}

    void AppendOutput(std::string_view line) override { m_Output.WriteLine(line); }

private:
    TOutput& m_Output;
};

// Reads FILE ("-" for standard input) as the Open command reads a file. On failure
// prints the error box's message ("File not found.", ...) to standard error, prefixed
// with the file's name, and returns false.
bool LoadProgram(const std::string& file, std::vector<std::string>& lines);

// "kindra-cli: <message>" on standard error.
void ReportUsageError(const std::string& message);

// The FILE words of a command that takes no options, or nothing after reporting an
// unknown option. "--" ends the options, so that a file whose name begins with "-" can
// still be named; "-" alone is standard input.
std::optional<std::vector<std::string>> ParseFileArguments(std::span<const std::string> args,
                                                           std::string_view command);

// Flushes the output; on failure reports the error box's message ("Disk full.") on
// standard error and returns false.
bool FinishOutput(TOutput& output);

} // namespace kindra::cli
