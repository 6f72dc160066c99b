#include "files/FileError.h"

#include <cerrno>

namespace kindra {

std::string FileErrorMessage(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return "File not found";
    case ENOTDIR: return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "File access denied";
    case ENOSPC:
    case EDQUOT: return "Disk full";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case ENAMETOOLONG: return "Invalid filename";
    // Links that lead to each other, or a chain of them longer than the system follows.
    case ELOOP: return "Too many links in the file's path";
    default: return "I/O error " + std::to_string(errorNumber);
    }
}

std::string WithFullStop(std::string message)
{
    if (message.empty() || message.back() != '.')
        message.push_back('.');
    return message;
}

} // namespace kindra
