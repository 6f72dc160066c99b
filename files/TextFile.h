#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// Plain text files, one byte per character, nothing converted.
//
// Reading: a line ends at LF or at CR LF; a CR not followed by LF is dropped. A last
// line without a break is read like any other, and a final break adds no empty line.
// Lines of any length are read whole. A UTF-8 byte order mark (EF BB BF) at the very
// start of the file is no part of line 0: a program saved by an editor that writes one
// must check as the same program without it. The result says whether it was there, so
// that saving can write it back.
//
// Writing: every line unchanged, followed by CR LF.
//
// Every failure is returned as the system's error number of the operation that failed
// first (FileErrorMessage turns it into the error box's text); 0 means success.

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::vector<std::string> SplitTextLines(std::string_view bytes);

struct TTextReadResult {
    bool Ok = false;
    std::vector<std::string> Lines; // every line of the file, empty ones included
    bool HadByteOrderMark = false;  // the file began with one; it is not in Lines
    int ErrorNumber = 0;            // the system's error number when !Ok
};

// Whether a file is reached through a symbolic link of the name it is given.
enum class TLinks {
    Follow, // the file the link names, as for a name the user chose
    Refuse, // the name itself: a link there is refused with EACCES
};

// What the taker of a scan answers after each line.
enum class TLineAnswer {
    Next,   // hand me the next line
    Enough, // no more lines: a file is left unread from here; a stream is still read to
            // its end (handing nothing), so that a second read of it finds it at its end
    Stop,   // no more lines and no more reading, a stream's neither (the command ends)
};
using TLineTaker = std::function<TLineAnswer(std::string_view line)>;

struct TTextScanResult {
    bool Ok = false;               // read up to its end, or as far as the taker wanted
    bool HadByteOrderMark = false; // the file began with one; no line holds it
    int ErrorNumber = 0;           // the system's error number when !Ok
};

// Reads the file a block at a time and hands each line to `take` as soon as it is
// complete, by the rules above, refusing what ReadTextFile refuses; so a caller that
// needs only the lines before the first empty one, or needs each line only once, holds
// no more than a block and the longest line. A line is handed as a view that is valid
// only during the call. A failure after some lines comes after those lines were handed.
TTextScanResult ScanTextFile(const std::string& path, const TLineTaker& take, TLinks links = TLinks::Follow);
// The same for a stream (standard input), which is waited for as ReadTextStream waits.
TTextScanResult ScanTextStream(std::FILE* stream, const TLineTaker& take);

// Reads the whole file before returning, so that a caller can leave its pane as it
// was when anything fails.
//
// Only a regular file is read: a folder is EISDIR, and a pipe, a device, a socket or a
// file that would make the read wait (EAGAIN) is EACCES ("File access denied"). None
// of them is opened for more than a look at what it is, so a pipe that no one writes
// or a device that never ends (/dev/zero) cannot hold the caller up.
//
// Memory runs out as std::bad_alloc, which the command's edge reports.
TTextReadResult ReadTextFile(const std::string& path, TLinks links = TLinks::Follow);

// Reads a stream (standard input) to its end with the same rules. A pipe is what a
// stream is for, so this one waits for its writer.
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
//
// With TLinks::Refuse the name must be a scratch file of the user's own or nothing yet:
// a regular file that the effective user owns and that has no second name. A symbolic
// link, a pipe, a device, a socket, a file with a second name (a hard link, which would
// write into that other file) or another user's file (in a folder everyone may write,
// /tmp, it would hand the text to that user, who could change it before it is read
// back) is refused with EACCES before anything is opened for writing or emptied; a
// scratch file that was not there is created exclusively. With TLinks::Follow a pipe
// or a socket is refused likewise, since writing into one waits for a reader that may
// never come; a device is written (/dev/null, or /dev/full that fails every write).
TTextWriteResult WriteTextFile(const std::string& path, std::span<const std::string> lines,
                               TLinks links = TLinks::Follow);

enum class TScratchStep {
    Create,   // opening, creating or emptying the scratch file
    Write,    // writing a line, or the flush after the last one
    ReadBack, // reading the file back
};

struct TScratchRoundTrip {
    bool Ok = false;
    std::vector<std::string> Lines; // what the file holds, read back by the reading rules
    bool HadByteOrderMark = false;  // it begins with one; it is not in Lines
    int ErrorNumber = 0;            // the system's error number when !Ok
    TScratchStep FailedStep = TScratchStep::Create;
};

// A scratch file's whole round: writes the lines into `path` as WriteTextFile does
// with TLinks::Refuse (only a scratch file of the user's own, or a new one), then reads
// them back through the same open file, never by the name again, so that a file put
// under the name in the meantime is not what comes back. A scratch file the user may
// write but not read is written all the same and fails at reading back (EACCES).
TScratchRoundTrip WriteAndReadBackScratchFile(const std::string& path, std::span<const std::string> lines);

// Hands out the lines of a save one at a time: puts the next one into `line` and
// returns true, or returns false when there is none left.
using TLineSource = std::function<bool(std::string& line)>;

// Saves the lines as the file `path` so that a failure loses nothing: they are written
// to a new file in the same folder, which replaces `path` only once every line is
// written and on the disk. A failed save leaves an earlier file of that name untouched
// and no half-written file behind. `head` goes before the first line (a byte order
// mark the file was opened with).
//
// - A symbolic link stays a link: the file it names is replaced, and a link that names
//   nothing yet gets its file made where it points (or the save fails as making it
//   there fails: "File not found" for a missing folder). Every link on the way is
//   followed by the rule of folders that everyone may write and that have the sticky
//   bit (/tmp): there only a link of the user's own or of the folder's owner is
//   followed, as the system's fs.protected_symlinks has it, whether or not the system
//   has that switched on; another's is refused with EACCES. So a link another user put
//   into /tmp never makes root's save replace a file of root's. A loop of links is
//   ELOOP.
// - A file with a second name (a hard link) is written in place, so that both names
//   still hold one file: the lines are first all written to a new file, as above, and
//   then copied into it. A failure while copying leaves it holding part of the new
//   text; one before leaves it untouched.
// - A file the user may not write is refused with EACCES as opening it for writing
//   would, and so is a file in a folder the user may not write: also for root, who
//   would otherwise replace a write-protected file (no write bit at all) without a
//   word. Nothing is created then.
// - The new file takes the old one's permission bits, and its group (for root also its
//   owner) where the system allows, before the first byte of text goes into it; a file
//   that did not exist gets the permissions a newly created file gets.
// - The new file has no name while it is written (an unnamed file, linked into the
//   folder at the end), so a save killed halfway leaves nothing. Where the file system
//   cannot do that, it is written under a hidden scratch name,
//   ".kindra-save-XXXXXXXX.tmp". A save removes no file of that form but the one it
//   made itself: another may belong to a save still going on, or to another user.
// - A name that exists but is no regular file cannot be replaced by a rename without
//   destroying it: a device (/dev/null) is written in place like WriteTextFile, a pipe
//   or a socket is refused with EACCES, a folder with EISDIR.
int SaveTextFile(const std::string& path, std::span<const std::string> lines, std::string_view head = {});
// The same, taking the lines from `next` as they are written, so that saving a large
// pane needs no copy of it. Whatever `next` throws goes through, after the new file
// is gone and before anything else changed.
int SaveTextFileFrom(const std::string& path, const TLineSource& next, std::string_view head = {});
// The same save for bytes as they are, with no line ends added: a picture (SVG, PNG).
int SaveFileBytes(const std::string& path, std::string_view bytes);

// The hidden name a save's scratch file has while it is linked into its folder.
bool IsSaveScratchName(std::string_view leaf);

} // namespace kindra
