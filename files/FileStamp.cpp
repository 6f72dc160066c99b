/*
 * Fills a file's stamp from one stat call, which follows links, and joins each time's seconds and
 * nanoseconds into one count.
 */
#include "files/FileStamp.h"

#include <sys/stat.h>

namespace kindra {

TFileStamp StampOf(const std::string& name)
{
    struct stat status {};
    if (name.empty() || ::stat(name.c_str(), &status) != 0)
        return {};
    constexpr int64_t Billion = 1'000'000'000;
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<uint64_t>(status.st_dev);
    stamp.Inode = static_cast<uint64_t>(status.st_ino);
    stamp.Size = static_cast<uint64_t>(status.st_size);
    // A time of 2 s and 5 ns becomes 2,000,000,005.
    stamp.ModifiedNs = static_cast<int64_t>(status.st_mtim.tv_sec) * Billion + status.st_mtim.tv_nsec;
    stamp.ChangedNs = static_cast<int64_t>(status.st_ctim.tv_sec) * Billion + status.st_ctim.tv_nsec;
    return stamp;
}

} // namespace kindra
