#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The recovery copy of a program that was not saved: a file in the user's state folder
// that a window keeps while its input pane holds a changed program, so that a process
// that dies (killed, crashed, the machine switched off) loses nothing the learner typed.
// Standard library and POSIX only.

// What a copy holds: the pane's text and what restoring it needs.
struct TRecoveryContent {
    std::string Text;          // the pane's text, any bytes (the window's: UTF-8, lines divided by LF)
    std::string SourceName;    // the file the program was opened from or saved as; empty: none
    bool Latin1 = false;       // the program came from a file that was not UTF-8
    bool ByteOrderMark = false; // the program came from a file that began with one
    int64_t WrittenAt = 0;     // when the copy was written, seconds since the epoch

    bool operator==(const TRecoveryContent&) const = default;
};

// The copy's bytes, version 1: a line "kindra-recovery 1", the lines "written N",
// "latin1 0|1", "bom 0|1", then "source N" and "text N", each followed by its N bytes
// and a line feed, and last "fnv1a64 H", the FNV-1a hash (16 hex digits) of every byte
// before that line. Every line ends with LF; the fields come in this order only.
std::string EncodeRecoveryCopy(const TRecoveryContent& content);
// The content, or nothing for bytes that are damaged (cut short, changed, longer) or are
// no copy of this version at all.
std::optional<TRecoveryContent> DecodeRecoveryCopy(std::string_view bytes);

// The folder of the copies: $XDG_STATE_HOME/kindra, or ~/.local/state/kindra when
// XDG_STATE_HOME is unset, empty or not an absolute path (the XDG base-directory rules);
// the home folder is $HOME, or the user database's when HOME is unset or not absolute.
// Empty when there is no home folder at all.
std::filesystem::path RecoveryFolder();
std::filesystem::path RecoveryFolder(const char* stateHome, const char* home);

// Whether a leaf name is one a copy has: "unsaved-PID-N.kdr", digits only.
bool IsRecoveryCopyName(std::string_view leaf);

// A copy left behind by an owner that is no longer running.
struct TOrphanCopy {
    std::string Name;          // its leaf name in the folder
    TRecoveryContent Content;
    int64_t ModifiedNs = 0;    // the file's modification time, nanoseconds since the epoch
};

// One owner's copy, "unsaved-PID-N.kdr" in the folder: PID is the process's, N counts the
// owners the process has made (each window one), so that no owner writes another's copy.
//
// - The folder is created when the first copy is written, mode 0700 (and so are the
//   folders above it that are missing). A folder that is a symbolic link, is no folder,
//   is not the user's own or can be written by its group or by others is not used:
//   nothing is written or read there (Write fails with EACCES).
// - A copy is written atomically: to ".unsaved-PID-N.kdr.tmp" in the folder (created
//   mode 0600, never through a symbolic link), synced to the disk, and renamed over the
//   copy. A reader finds the old copy or the new one, never part of one.
// - The owner holds a lock (flock) on its copy from the first write until Remove or its
//   end, and the process's end releases it, however the process ends. A copy that
//   nobody holds is an orphan: its owner died without removing it.
// - Ending without Remove leaves the copy: the destructor only lets go of it.
class TRecoveryCopy {
public:
    explicit TRecoveryCopy(std::filesystem::path folder);
    ~TRecoveryCopy();
    TRecoveryCopy(const TRecoveryCopy&) = delete;
    TRecoveryCopy& operator=(const TRecoveryCopy&) = delete;

    const std::filesystem::path& Folder() const { return m_Folder; }
    // The copy's leaf name; empty until it is first written (or an orphan adopted).
    const std::string& Name() const { return m_Name; }
    // Whether this owner holds a copy now.
    bool Holds() const { return m_Fd >= 0; }

    // Writes the content as this owner's copy (WrittenAt as given). Returns 0 or the
    // system's error number; a failed write leaves the copy that was there before.
    int Write(const TRecoveryContent& content);
    // Removes this owner's copy (the program is safe: saved, or given up on purpose).
    void Remove();
    // Lets go of the copy without removing it: an orphan again, for a later start. The
    // next write takes a new name.
    void Release();

    // The orphans in the folder that hold a copy that can be read, newest first. The
    // copies of running owners (this one's too) are not among them; nor are files that
    // are damaged or foreign, which are left where they are. The temporary files of a
    // write that was cut short, which nobody holds, are removed on the way.
    std::vector<TOrphanCopy> FindOrphans();
    // Takes the orphan over: read again under its lock, it becomes this owner's copy
    // (renamed to this owner's name; a copy this owner held is replaced by it). Nothing
    // when it is gone, held by someone else now, or damaged.
    std::optional<TRecoveryContent> Adopt(const std::string& name);
    // Deletes the orphan; false when it is gone or held by someone else now.
    bool Discard(const std::string& name);

    // The leaf name of the temporary file a copy of this name is written to.
    static std::string TemporaryName(std::string_view name);

private:
    std::filesystem::path m_Folder;
    std::string m_Name;
    int m_Fd = -1; // the copy, open and locked, while this owner holds one
};

} // namespace kindra
