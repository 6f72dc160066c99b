#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// Plain text files, one byte per character, nothing converted.
//
// Reading: a line ends at LF or at CR LF; a CR not followed by LF is dropped. A last
// line without a break is read like any other, and a final break adds no empty line.
// Lines of any length are read whole.
//
// Writing: every line unchanged, followed by CR LF.
//
// Every failure is returned as the system's error number of the operation that failed
// first (FileErrorMessage turns it into the error box's text); 0 means success.

std::vector<std::string> SplitTextLines(std::string_view bytes);

struct TTextReadResult {
    bool Ok = false;
    std::vector<std::string> Lines; // every line of the file, empty ones included
    int ErrorNumber = 0;            // the system's error number when !Ok
};

// Reads the whole file before returning, so that a caller can leave its pane as it
// was when anything fails.
TTextReadResult ReadTextFile(const std::string& path);

// Reads a stream (standard input) to its end with the same rules.
TTextReadResult ReadTextStream(std::FILE* stream);

// Writes the lines to an open stream, each followed by CR LF, and flushes it.
// Returns 0 or the error number of the first failing write.
int WriteTextLines(std::FILE* stream, std::span<const std::string> lines);

enum class TWriteStep {
    Create, // creating the file or emptying an existing one
    Write,  // writing a line, or the flush when closing
};

struct TTextWriteResult {
    int ErrorNumber = 0; // 0 on success
    TWriteStep FailedStep = TWriteStep::Create;
};

// Creates the file, or empties an existing one, and writes the lines into it in place.
// A failure leaves the file holding what was written before it.
TTextWriteResult WriteTextFile(const std::string& path, std::span<const std::string> lines);

// Saves the lines as the file `path` so that a failure loses nothing: they are written
// to a new file in the same folder, which replaces `path` only once every line is
// written and the new file is closed. A failed save leaves an earlier file of that
// name untouched and no half-written file behind.
//
// A symbolic link stays a link: the file it names is replaced. A name that exists but
// is no regular file (a device such as /dev/null, a pipe) cannot be replaced by a
// rename without destroying it, so it is written in place like WriteTextFile.
int SaveTextFile(const std::string& path, std::span<const std::string> lines);

} // namespace kindra
