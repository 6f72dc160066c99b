#pragma once

#include <cstdint>
#include <string>

namespace kindra {

// What a file on disk is at one moment, as far as the system tells it without reading
// it: which file the name leads to (its device and inode, following links), its size,
// and when its contents and its inode last changed. Another program that writes the
// file, or puts another file in its place, changes the stamp; reading it does not.
// (The change time cannot be set back by a program, so a writer that keeps the size
// and puts the old modification time back still changes it.)
struct TFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file `name` names now; one that does not exist (or cannot be
// looked at) has Exists false and nothing else.
TFileStamp StampOf(const std::string& name);

} // namespace kindra
