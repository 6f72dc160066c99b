#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// Plain text files, one byte per character, nothing converted.
//
// Reading: a line ends at LF or at CR LF; a CR not followed by LF is dropped. A last
// line without a break is read like any other, and a final break adds no empty line.
// Lines of any length are read whole.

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

} // namespace kindra
