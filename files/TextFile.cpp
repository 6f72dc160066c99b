#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace kindra {

std::vector<std::string> SplitTextLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
        // A CR ends the line together with the LF that follows it; alone it is dropped.
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

TTextReadResult ReadTextStream(std::FILE* stream)
{
    TTextReadResult result;
    std::string bytes;
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, got);
    if (std::ferror(stream)) {
        result.ErrorNumber = errno != 0 ? errno : EIO;
        return result;
    }
    result.Lines = SplitTextLines(bytes);
    result.Ok = true;
    return result;
}

TTextReadResult ReadTextFile(const std::string& path)
{
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        TTextReadResult result;
        result.ErrorNumber = errno != 0 ? errno : EIO;
        return result;
    }
    errno = 0;
    return ReadTextStream(file.get());
}

} // namespace kindra
