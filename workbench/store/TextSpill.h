#pragma once

#include "workbench/store/PageBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// A byte stream that only grows until it is cleared: the text of the output pane's
// lines, back to back. Its bytes go to a temporary file of its own, which is mapped
// for reading, so that gigabytes of text cost the process next to no memory; only the
// newest megabyte waits in memory until it is written, and the one before it while a
// thread of the stream's own writes it to the file.
//
// The file has no name: it is opened unnamed (or unlinked right after it is made), so
// the system removes it when it is closed, by Clear, by the end of the program, or by
// a crash. Clear also gives back all memory and address space.
//
// Without a folder, or when no file can be made there, the bytes stay in memory, in
// chunks of a megabyte, up to MemoryMaxBytes. When a write to the file fails (a full
// disk) nothing already held is lost: the stream keeps the bytes it could not write
// and takes the rest in memory, and WriteError() says why.
//
// The file's mapping is address space reserved when the first byte comes. Under a
// limit on the process's address space (RLIMIT_AS) the system refuses FileMaxBytes:
// half as much is tried, and half of that, until a reservation is had, and the stream
// keeps half of the first one had, so that the rest of the process (the pane's index,
// a run's trace, the window) keeps at least as much address space as the stream
// took. The stream's bound is the reservation it got. Below MinFileBytes it takes
// none: its bound is 0, and every byte is refused as past it.
//
// Appending is all or nothing: the memory it needs is had before a byte is written
// (an append that cannot have it throws std::bad_alloc and leaves the stream as it was;
// only a long run of bytes that a failing write sent from the file to memory halfway
// may leave part of itself behind).
//
// Pages of the file that were read stay in the process's memory only until some tens
// of megabytes more have been read: then they are let go of (they are the file's and
// come back from it), so a search through all of the text does not hold all of it.
class TTextSpill {
public:
    // The stream's bound when its bytes go to the file: the address space reserved for
    // the mapping, when the system gives that much; and the least reservation taken.
    static constexpr int64_t FileMaxBytes = int64_t {64} << 30;
    static constexpr int64_t MinFileBytes = int64_t {16} << 20;
    // Its bound when they stay in memory.
    static constexpr int64_t MemoryMaxBytes = int64_t {3} << 30;

    // `folder`: where the temporary file is made, when the first byte comes; empty for
    // a stream in memory only.
    explicit TTextSpill(std::string folder = {});
    ~TTextSpill();
    TTextSpill(const TTextSpill&) = delete;
    TTextSpill& operator=(const TTextSpill&) = delete;

    // Appends the bytes. Returns false, and appends nothing, when they would pass the
    // bound of where the bytes go (MaxBytes). Throws std::bad_alloc, appending nothing,
    // when memory for a chunk cannot be had.
    bool Append(std::string_view bytes);
    void Clear();

    // Room for at most `size` bytes behind the stream's end, in one piece, for a
    // caller that builds its bytes in place and then appends them with Commit; nullptr
    // when they would pass MaxBytes or not fit into the rest of the chunk (Append
    // takes them then). Valid until the next Append, Room or Clear.
    char* Room(std::size_t size)
    {
        return static_cast<int64_t>(size) <= m_RoomLeft ? m_RoomAt : RoomAfterLook(size);
    }
    // Appends the first `length` bytes written into the room Room gave last.
    void Commit(std::size_t length)
    {
        m_Bytes += static_cast<int64_t>(length);
        m_RoomAt += length;
        m_RoomLeft -= static_cast<int64_t>(length);
    }

    // The room Room would give without looking, as it stands: where it starts and how
    // many bytes it holds; nullptr and 0 when Room must look (no chunk yet, or the
    // chunk full). Asks for nothing.
    char* RoomAt() const { return m_RoomAt; }
    int64_t RoomLeft() const { return m_RoomLeft; }

    int64_t Bytes() const { return m_Bytes; }
    // While the bytes go to the file, the address space reserved for its mapping
    // (FileMaxBytes at most, 0 when none could be had; FileMaxBytes before the first
    // byte, when that is not known yet); else MemoryMaxBytes beyond what the file
    // holds.
    int64_t MaxBytes() const;
    // Whether the bytes go to the temporary file: true too before the first byte, as
    // long as a folder is given and no attempt to make the file has failed.
    bool SpillsToFile() const;
    // The error number of the write that made the stream keep its bytes in memory; 0
    // when none failed.
    int WriteError() const { return m_WriteError; }

    // The bytes from `offset` on, up to `end` or the end of the megabyte that holds
    // `offset`, whichever comes first: the longest run that lies in one piece. Empty
    // for an offset outside [0, min(end, Bytes())). The view stays valid until Clear.
    std::string_view Piece(int64_t offset, int64_t end) const;

private:
    static constexpr int ChunkShift = 20;
    static constexpr int64_t ChunkBytes = int64_t {1} << ChunkShift;
    // The file's blocks are taken and mapped this many bytes at a time.
    static constexpr int64_t PrepareBytes = int64_t {16} << 20;
    // Read pages of the file are let go of after this many bytes more were read.
    static constexpr int64_t ReadBeforeLettingGo = int64_t {64} << 20;

    enum class TMode { NotOpened, File, Memory };

    void OpenFile();
    // The mapping's address space, as much as OpenFile can have; false for none.
    bool ReserveMapping();
    // Every chunk an append of `size` bytes needs, had before its first byte is written.
    void HaveChunksFor(int64_t size);
    char* RoomAfterLook(std::size_t size);
    // Sets m_RoomAt and m_RoomLeft after the stream's end moved by other means.
    void PlaceRoom();
    class TChunkWriter;

    // Takes the file's next PrepareBytes of blocks and maps them (m_Prepared grows);
    // leaves m_Prepared as it was, with the error number kept, when the mapping fails.
    void PrepareFile();
    // A chunk of room behind the last one (the last one handed to the file's writer,
    // or in memory).
    void MakeRoom();
    // In file mode, with the last chunk full: confirms the write before, hands the full
    // chunk to the writer and adds a chunk behind it; false, in memory mode now, when
    // the write before or the mapping failed.
    bool HandOverChunk();
    void FallBackToMemory(int error);

    std::string m_Folder;
    TMode m_Mode = TMode::NotOpened;
    int m_File = -1;
    char* m_Mapping = nullptr; // m_Reserved reserved; [0, m_Mapped) maps the file
    int64_t m_Reserved = 0;
    int64_t m_Mapped = 0;
    // [0, m_Prepared) is mapped, m_Mapped or further (the file's blocks taken ahead).
    int64_t m_Prepared = 0;
    // The bytes from m_Mapped on: in file mode the chunk being filled, behind the one
    // being written, if any; in memory, any number.
    std::vector<TPageBlock> m_Chunks;
    // The memory of the chunk written last, for the next one.
    TPageBlock m_Spare;
    // In file mode: writes the full chunks; none in memory mode.
    std::unique_ptr<TChunkWriter> m_Writer;
    int64_t m_Bytes = 0;
    int m_WriteError = 0;
    mutable int64_t m_ReadSinceLettingGo = 0;
    // Room's usual case: where the stream's end is in its last chunk and how many bytes
    // fit behind it there, within MaxBytes; 0 when Room must look.
    char* m_RoomAt = nullptr;
    int64_t m_RoomLeft = 0;
};

} // namespace kindra
