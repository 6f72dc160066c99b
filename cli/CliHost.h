#pragma once

#include "interpreter/LineTexts.h"
#include "interpreter/LinesHost.h"

#include "files/TextFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::cli {

// Standard output in large blocks: a run can print gigabytes, one short line at a time.
// Each block goes to the file descriptor as it is (write(2), no stream in between). A
// block that fills up is written by a thread of its own while the next one fills, so
// that the system's copying of the bytes and the making of the next ones overlap; Flush
// writes what is there and waits for it, so that all is out before a message on
// standard error or the end. A host may borrow the block's free part for the log to
// write its lines into (Lend): every operation here first takes back what the borrower
// wrote, so that its lines come in order with the ones written here.
class TOutput {
public:
    explicit TOutput(int descriptor = 1);
    ~TOutput();
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void WriteLine(std::string_view line)
    {
        if (char* const room = Room(line.size())) {
            std::memcpy(room, line.data(), line.size());
            Commit(line.size());
            return;
        }
        // A line longer than a block goes out on its own, behind what the block holds.
        Flush();
        Write(line.data(), line.size());
        Write("\n", 1);
        LendAgain();
    }
    // Room for a line of at most `size` bytes behind what the block holds, or nullptr
    // for a line longer than a block; Commit ends the `length` bytes written there as
    // one line.
    char* Room(std::size_t size)
    {
        TakeBack();
        if (size >= BlockSize)
            return nullptr;
        if (size + 1 > BlockSize - m_Used)
            Spill();
        return m_Buffer.get() + m_Used;
    }
    void Commit(std::size_t length)
    {
        m_Buffer[m_Used + length] = '\n';
        m_Used += length + 1;
        LendAgain();
    }

    // Lends the block's free part to `block` (TTextHost::LineBlock), until EndLending:
    // one borrower at a time.
    void Lend(TTextHost::TLineBlock& block)
    {
        m_Lent = &block;
        LendAgain();
    }
    // TTextHost::TakeLines for the borrower: the lines it wrote are the block's, and
    // it gets room for `size` bytes, writing the block out first when what is left is
    // less; an empty room when `size` is more than a block holds.
    void TakeLines(std::size_t size);
    void EndLending()
    {
        TakeBack();
        *m_Lent = {};
        m_Lent = nullptr;
    }

    // Returns false once a write has failed; the error number is kept.
    bool Flush();
    // Whether a write has failed; one of a block still being written shows once the
    // next block is full, or at Flush.
    bool Failed() const { return m_ErrorNumber != 0; }
    int ErrorNumber() const { return m_ErrorNumber; }

private:
    class TWriter;
    // Writes all `size` bytes, however many calls of write(2) that takes; after a
    // failure nothing more.
    void Write(const char* data, std::size_t size);
    // The block is full: it goes to the writer's thread (or, without one, is written
    // here) and the spare one, once written, takes its place.
    void Spill();
    // Waits until the block the writer has is written, and takes its failure.
    void WaitForWriter();
    // What the borrower wrote becomes the block's own.
    void TakeBack()
    {
        if (m_Lent != nullptr)
            m_Used = static_cast<std::size_t>(m_Lent->Next - m_Buffer.get());
    }
    // The borrower's room: the block behind what it holds.
    void LendAgain()
    {
        if (m_Lent != nullptr) {
            char* const at = m_Buffer.get() + m_Used;
            *m_Lent = {at, at, m_Buffer.get() + BlockSize};
        }
    }

    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    int m_Descriptor;
    std::unique_ptr<char[]> m_Buffer;
    std::unique_ptr<char[]> m_Spare;
    std::unique_ptr<TWriter> m_Writer; // started at the first full block
    bool m_NoWriter = false;           // no thread could be started: blocks are written here
    std::size_t m_Used = 0;
    int m_ErrorNumber = 0;
    TTextHost::TLineBlock* m_Lent = nullptr;
};

// The command-line tool's stand-in for the window: the program comes from a file, the
// options from the arguments, the output pane is standard output, and the watch grid
// is kept to be printed after the log. The log writes its lines straight into the
// output's block.
class TCliHost : public TLinesHost {
public:
    TCliHost(std::vector<std::string> program, TOutput& output) : TLinesHost(std::move(program)), m_Output(output)
    {
        m_Output.Lend(LineBlock);
    }
    ~TCliHost() override { m_Output.EndLending(); }
    TCliHost(const TCliHost&) = delete;
    TCliHost& operator=(const TCliHost&) = delete;

    void AppendOutput(std::string_view line) override { m_Output.WriteLine(line); }
    char* OutputRoom(std::size_t size) override { return m_Output.Room(size); }
    void AppendWritten(std::size_t length) override { m_Output.Commit(length); }
    void TakeLines(std::size_t size) override { m_Output.TakeLines(size); }

private:
    TOutput& m_Output;
};

// Reads FILE ("-" for standard input) as the Open command reads a file, handing each
// line to `take` as it is read (ScanTextFile). On failure calls `beforeMessage`, if
// given (to flush what the lines before the failure wrote, so that it comes first, or
// to give back what was kept), then prints the failure's message (ErrorMessage) to
// standard error, prefixed with the file's name, and returns false; so too when the
// memory runs out while reading (NotEnoughMemoryToRead).
inline constexpr const char* NotEnoughMemoryToRead = "Not enough memory to read the file.";
inline constexpr const char* NotEnoughMemory = "Not enough memory to finish the command.";
// With `message` given, the failure's message is put there instead, and nothing is
// printed: for a command that shows it in a row of its own (grade).
bool ScanProgram(const std::string& file, const TLineTaker& take,
                 const std::function<void()>& beforeMessage = {}, std::string* message = nullptr);

// How much of a file a command needs.
enum class TProgramPart {
    Whole,           // every line, as Open loads it
    UpToFirstEmpty,  // the lines a run or a check reads: none behind the first empty
                     // line is kept, and a tail of any length costs no memory
};

// Reads FILE into `lines` as ScanProgram does, the part of it asked for, as text: the
// lines in UTF-8 as the input pane shows them, a file that is not UTF-8 throughout read
// as Latin-1 (interpreter/ProgramBytes.h). So run, check, trace and flowchart print the
// log, table and labels the window gives for the file. The encoding is decided on every
// line of the file, as Open decides it: behind the first empty line of UpToFirstEmpty
// the lines are read without being kept, and only while the lines kept hold a byte
// beyond ASCII that they could still change the reading of (so a plain ASCII program is
// read no further than its first empty line).
bool LoadProgram(const std::string& file, std::vector<std::string>& lines, TProgramPart part,
                 std::string* message = nullptr);
// The same, the lines kept in one buffer with their ends: the form of a run's and a
// check's program, which may be millions of lines long.
bool LoadProgram(const std::string& file, TLineTexts& lines, TProgramPart part, std::string* message = nullptr);

// The message kindra-cli gives for a failed file or stream operation: the error box's
// text for the failures it names ("File not found.", "Disk full."), the system's own
// text for the rest, where the box would only say "I/O error N": a closed standard
// stream is "Bad file descriptor", a reader that went away "Broken pipe" (when
// SIGPIPE is ignored; by default the signal ends the process without a word, as it
// ends every tool of a pipeline).
std::string ErrorMessage(int errorNumber);

// "kindra-cli: <message>" on standard error.
void ReportUsageError(const std::string& message);

// The FILE words of a command that takes no options, or nothing after reporting an
// unknown option. "--" ends the options, so that a file whose name begins with "-" can
// still be named; "-" alone is standard input.
std::optional<std::vector<std::string>> ParseFileArguments(std::span<const std::string> args,
                                                           std::string_view command);

// Reads each of `files` in turn as LoadProgram does and hands its lines to `work`;
// with more than one file, each file's output follows a line "==> FILE <==". A file
// that cannot be read is reported and skipped; a failed write ends the walk, since
// nothing more can be shown. Returns false when any file could not be read.
bool ForEachProgram(std::span<const std::string> files, TOutput& output, TProgramPart part,
                    const std::function<void(TLineTexts program)>& work);

// Flushes the output; on failure reports its message (ErrorMessage) on standard error
// and returns false.
bool FinishOutput(TOutput& output);

} // namespace kindra::cli
