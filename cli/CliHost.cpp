#include "cli/CliHost.h"

#include "files/FileError.h"
#include "interpreter/ProgramBytes.h"
#include "interpreter/ProgramText.h"

#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include <unistd.h>

namespace kindra::cli {

namespace {

// Writes all `size` bytes to the descriptor, however many calls of write(2) that takes
// (a pipe or a terminal takes part of them, a signal interrupts one); returns 0, or the
// error number of the call that failed.
int WriteAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (written == 0)
            return EIO; // no progress and no error: as good as one, rather than a loop for ever
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

// One block at a time, written on a thread of its own.
class TOutput::TWriter {
public:
    explicit TWriter(int descriptor) : m_Descriptor(descriptor), m_Thread([this] { Work(); }) {}
    ~TWriter()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

    // Hands over a block to write; the one before must be done (Wait).
    void Start(const char* data, std::size_t size)
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Data = data;
            m_Size = size;
            m_Busy = true;
        }
        m_Changed.notify_all();
    }
    // Waits until the block handed over is written; returns its error number, or 0.
    int Wait()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Busy; });
        return std::exchange(m_ErrorNumber, 0);
    }

private:
    void Work()
    {
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Changed.wait(lock, [this] { return m_Busy || m_Stop; });
            if (!m_Busy)
                return;
            const char* const data = m_Data;
            const std::size_t size = m_Size;
            lock.unlock();
            const int error = WriteAll(m_Descriptor, data, size);
            lock.lock();
            m_ErrorNumber = error;
            m_Busy = false;
            m_Changed.notify_all();
        }
    }

    int m_Descriptor;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    const char* m_Data = nullptr;
    std::size_t m_Size = 0;
    bool m_Busy = false;
    bool m_Stop = false;
    int m_ErrorNumber = 0;
    std::thread m_Thread; // last: it starts once the rest is there
};

TOutput::TOutput(int descriptor)
    : m_Descriptor(descriptor)
    , m_Buffer(new char[BlockSize])
    , m_Spare(new char[BlockSize])
{
}

TOutput::~TOutput()
{
    Flush();
    m_Writer.reset();
}

void TOutput::Write(const char* data, std::size_t size)
{
    if (m_ErrorNumber == 0)
        m_ErrorNumber = WriteAll(m_Descriptor, data, size);
}

void TOutput::WaitForWriter()
{
    if (m_Writer == nullptr)
        return;
    const int error = m_Writer->Wait();
    if (m_ErrorNumber == 0)
        m_ErrorNumber = error;
}

void TOutput::Spill()
{
    TakeBack();
    if (m_Writer == nullptr && !m_NoWriter) {
        try {
            m_Writer = std::make_unique<TWriter>(m_Descriptor);
        } catch (const std::system_error&) {
            m_NoWriter = true;
        } catch (const std::bad_alloc&) {
            m_NoWriter = true;
        }
    }
    WaitForWriter();
    if (m_Writer == nullptr || m_ErrorNumber != 0) {
        Write(m_Buffer.get(), m_Used);
    } else {
        std::swap(m_Buffer, m_Spare);
        m_Writer->Start(m_Spare.get(), m_Used);
    }
    m_Used = 0;
    LendAgain();
}

bool TOutput::Flush()
{
    TakeBack();
    WaitForWriter();
    Write(m_Buffer.get(), m_Used);
    m_Used = 0;
    LendAgain();
    return m_ErrorNumber == 0;
}

void TOutput::TakeLines(std::size_t size)
{
    TakeBack();
    if (size > BlockSize - m_Used)
        Spill();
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

namespace {

// Reads FILE as LoadProgram does, each line it keeps handed to `keep` as the reader
// gives it (in the file's own bytes); `dropKept` gives back what was kept when the read
// fails. Returns the encoding the kept lines are to be read in.
template <typename TKeep, typename TDrop>
bool ScanProgramPart(const std::string& file, TProgramPart part, std::string* message, TTextEncoding& encodingRead,
                     TKeep&& keep, TDrop&& dropKept)
{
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
            keep(line);
            return TLineAnswer::Next;
        },
        dropKept, message);
    encodingRead = encoding.Encoding();
    return ok;
}

} // namespace

bool LoadProgram(const std::string& file, std::vector<std::string>& lines, TProgramPart part, std::string* message)
{
    std::vector<std::string> read;
    TTextEncoding encoding = TTextEncoding::Utf8;
    if (!ScanProgramPart(
            file, part, message, encoding, [&read](std::string_view line) { read.emplace_back(line); },
            [&read] { std::vector<std::string>().swap(read); }))
        return false;
    ConvertToUtf8(read, encoding);
    lines = std::move(read);
    return true;
}

bool LoadProgram(const std::string& file, TLineTexts& lines, TProgramPart part, std::string* message)
{
    TLineTexts read;
    TTextEncoding encoding = TTextEncoding::Utf8;
    if (!ScanProgramPart(
            file, part, message, encoding, [&read](std::string_view line) { read.push_back(line); },
            [&read] { read.clear(); }))
        return false;
    if (encoding == TTextEncoding::Latin1) {
        // Each line twice for a moment, as the lines of the other form are: the
        // converted copy grows while the bytes read are still held.
        TLineTexts converted;
        for (std::size_t n = 0; n < read.size(); ++n)
            converted.push_back(Latin1ToUtf8(read[n]));
        read = std::move(converted);
    }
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
                    const std::function<void(TLineTexts program)>& work)
{
    const bool headed = files.size() > 1;
    bool allRead = true;
    for (const std::string& file : files) {
        // What is written so far goes out first, so that a message about this file
        // lands below the output of the files before it.
        if (!output.Flush())
            break;
        TLineTexts program;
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
