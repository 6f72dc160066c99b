#include "workbench/store/TextSpill.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace kindra {
namespace {

// A file of our own in `folder` that no other process can open by a name: unnamed where
// the file system allows it, else made under a fresh name and unlinked at once.
int OpenUnnamedFile(const std::string& folder)
{
#ifdef O_TMPFILE
    const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0)
        return unnamed;
#endif
    std::string name = folder + "/kindra-output-XXXXXX";
    const int file = mkstemp(name.data());
    if (file < 0)
        return -1;
    unlink(name.c_str());
    fcntl(file, F_SETFD, FD_CLOEXEC);
    return file;
}

// Writes `size` bytes at `offset`; 0 or the error number of the write that failed.
int WriteAll(int file, const char* data, int64_t size, int64_t offset)
{
    for (int64_t done = 0; done < size;) {
        const ssize_t written
            = pwrite(file, data + done, static_cast<std::size_t>(size - done), static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += written;
    }
    return 0;
}

} // namespace

// Writes the stream's full chunks to its file on a thread of its own, one at a time,
// while the stream fills the next: the file system's work for a megabyte (finding and
// filling its pages) then costs the run that writes the log nothing. The thread only
// copies bytes into the file; it reads a chunk the stream no longer writes and touches
// nothing else, and the stream learns of each write's end (and its error) only when it
// hands over the next chunk, or is cleared.
//
// Where no thread can be started, each write is done at once by the hand-over.
class TTextSpill::TChunkWriter {
public:
    explicit TChunkWriter(int file)
        : m_File(file)
    {
        try {
            m_Thread = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            // Written at hand-over instead.
        }
    }
    ~TChunkWriter()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Lock);
            m_Stop = true;
        }
        m_Wake.notify_one();
        // A write still going is finished first: the file is closed after this.
        if (m_Thread.joinable())
            m_Thread.join();
    }
    TChunkWriter(const TChunkWriter&) = delete;
    TChunkWriter& operator=(const TChunkWriter&) = delete;

    // Starts writing `size` bytes at `offset`; the write handed over before has been
    // waited for. The bytes must not change until Wait returns.
    void Hand(const char* data, int64_t size, int64_t offset)
    {
        if (!m_Thread.joinable()) {
            m_Error = WriteAll(m_File, data, size, offset);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_Lock);
            m_Data = data;
            m_Size = size;
            m_Offset = offset;
            m_Busy = true;
        }
        m_Wake.notify_one();
    }
    // Waits for the write handed over last; 0 or its error number (0 when none was).
    int Wait()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Done.wait(lock, [this] { return !m_Busy; });
        return std::exchange(m_Error, 0);
    }

private:
    void Work()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Busy || m_Stop; });
            if (!m_Busy)
                return;
            const char* const data = m_Data;
            const int64_t size = m_Size;
            const int64_t offset = m_Offset;
            lock.unlock();
            const int error = WriteAll(m_File, data, size, offset);
            lock.lock();
            m_Error = error;
            m_Busy = false;
            m_Done.notify_one();
        }
    }

    const int m_File;
    std::mutex m_Lock;
    std::condition_variable m_Wake; // a write handed over, or the end
    std::condition_variable m_Done; // the write finished
    const char* m_Data = nullptr;
    int64_t m_Size = 0;
    int64_t m_Offset = 0;
    bool m_Busy = false;
    bool m_Stop = false;
    int m_Error = 0;
    std::thread m_Thread; // last: it starts once the rest is ready
};

TTextSpill::TTextSpill(std::string folder)
    : m_Folder(std::move(folder))
{
}

TTextSpill::~TTextSpill() { Clear(); }

bool TTextSpill::SpillsToFile() const
{
    return m_Mode == TMode::File || (m_Mode == TMode::NotOpened && !m_Folder.empty());
}

int64_t TTextSpill::MaxBytes() const
{
    switch (m_Mode) {
    case TMode::NotOpened: return m_Folder.empty() ? MemoryMaxBytes : FileMaxBytes;
    case TMode::File: return m_Reserved;
    case TMode::Memory:
        // After a failed write the bytes already in the file stay there; the run that
        // was writing is stopped, and the few lines that close it still find room in
        // memory.
        return m_Mapped + MemoryMaxBytes;
    }
    return 0;
}

void TTextSpill::OpenFile()
{
    m_Mode = TMode::Memory;
    if (m_Folder.empty())
        return;
    const int file = OpenUnnamedFile(m_Folder);
    if (file < 0)
        return;
    // The writer's thread first: its stack is address space too, and the mapping takes
    // what there is after it.
    std::unique_ptr<TChunkWriter> writer;
    try {
        writer = std::make_unique<TChunkWriter>(file);
        m_Chunks.reserve(2);
    } catch (const std::bad_alloc&) {
        close(file);
        m_Mode = TMode::NotOpened;
        throw;
    }
    m_Mode = TMode::File;
    if (!ReserveMapping()) {
        // No address space to map the file: its bound is 0, and every byte is refused.
        // A Clear tries again.
        writer.reset();
        close(file);
        return;
    }
    m_File = file;
    m_Writer = std::move(writer);
}

bool TTextSpill::ReserveMapping()
{
    // Address space only: no memory is committed until the file's pages are mapped in.
    for (int64_t bytes = FileMaxBytes; bytes >= MinFileBytes; bytes /= 2) {
        void* const reserved = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_NONE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED)
            continue;
        m_Mapping = static_cast<char*>(reserved);
        m_Reserved = bytes;
        // Under a limit: at least as much stays for the rest of the process. A power of
        // two from MinFileBytes up keeps whole chunks and preparation steps.
        if (bytes < FileMaxBytes && bytes / 2 >= MinFileBytes) {
            m_Reserved = bytes / 2;
            munmap(m_Mapping + m_Reserved, static_cast<std::size_t>(m_Reserved));
        }
        return true;
    }
    return false;
}

void TTextSpill::HaveChunksFor(int64_t size)
{
    if (m_Mode == TMode::File) {
        // The chunk being filled and the one being written are all a file's stream
        // holds in memory: both are had at once, and then take turns (HandOverChunk).
        const std::size_t held = m_Chunks.size() + (m_Spare.Data() != nullptr ? 1 : 0);
        if (held >= 2)
            return;
        TPageBlock next(static_cast<std::size_t>(ChunkBytes));
        if (held == 0)
            m_Chunks.emplace_back(static_cast<std::size_t>(ChunkBytes));
        m_Spare = std::move(next);
        return;
    }
    // In memory, a chunk for every megabyte the bytes reach into.
    const int64_t needed = (m_Bytes - m_Mapped + size + ChunkBytes - 1) >> ChunkShift;
    while (static_cast<int64_t>(m_Chunks.size()) < needed)
        m_Chunks.push_back(m_Spare.Data() != nullptr ? std::move(m_Spare) : TPageBlock(static_cast<std::size_t>(ChunkBytes)));
}

bool TTextSpill::Append(std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (m_Mode == TMode::NotOpened)
        OpenFile();
    const auto size = static_cast<int64_t>(bytes.size());
    if (size > MaxBytes() - m_Bytes)
        return false;
    HaveChunksFor(size);
    const char* from = bytes.data();
    for (int64_t left = size; left > 0;) {
        int64_t inMemory = m_Bytes - m_Mapped;
        if (inMemory == static_cast<int64_t>(m_Chunks.size()) * ChunkBytes) {
            // A full chunk goes to the file; after a failed write this takes a chunk of
            // memory, the one case where bytes written before can be left behind.
            MakeRoom();
            inMemory = m_Bytes - m_Mapped;
        }
        const int64_t inChunk = inMemory & (ChunkBytes - 1);
        const int64_t piece = std::min(left, ChunkBytes - inChunk);
        std::memcpy(m_Chunks[static_cast<std::size_t>(inMemory >> ChunkShift)].Data() + inChunk, from,
            static_cast<std::size_t>(piece));
        from += piece;
        left -= piece;
        m_Bytes += piece;
    }
    PlaceRoom();
    return true;
}

char* TTextSpill::RoomAfterLook(std::size_t size)
{
    if (m_Mode == TMode::NotOpened)
        OpenFile();
    const auto wanted = static_cast<int64_t>(size);
    if (wanted > ChunkBytes || wanted > MaxBytes() - m_Bytes)
        return nullptr;
    HaveChunksFor(wanted);
    if (m_Bytes - m_Mapped == static_cast<int64_t>(m_Chunks.size()) * ChunkBytes)
        MakeRoom();
    PlaceRoom();
    return wanted <= m_RoomLeft ? m_RoomAt : nullptr;
}

void TTextSpill::PlaceRoom()
{
    const int64_t inMemory = m_Bytes - m_Mapped;
    const auto chunk = static_cast<std::size_t>(inMemory >> ChunkShift);
    if (chunk >= m_Chunks.size()) {
        m_RoomAt = nullptr;
        m_RoomLeft = 0;
        return;
    }
    const int64_t inChunk = inMemory & (ChunkBytes - 1);
    m_RoomAt = m_Chunks[chunk].Data() + inChunk;
    m_RoomLeft = std::min(ChunkBytes - inChunk, MaxBytes() - m_Bytes);
}

void TTextSpill::MakeRoom()
{
    if (m_Mode == TMode::File && !m_Chunks.empty() && HandOverChunk())
        return;
    m_Chunks.push_back(m_Spare.Data() != nullptr ? std::move(m_Spare) : TPageBlock(static_cast<std::size_t>(ChunkBytes)));
}

bool TTextSpill::HandOverChunk()
{
    // [the chunk being written,] the full chunk: the first is in the file once its
    // write has ended well, and its memory takes the next bytes.
    if (m_Chunks.size() == 2) {
        if (const int error = m_Writer->Wait(); error != 0) {
            FallBackToMemory(error);
            return false;
        }
        m_Mapped += ChunkBytes;
        m_Spare = std::move(m_Chunks.front());
        m_Chunks.erase(m_Chunks.begin());
    }
    if (m_Mapped + ChunkBytes > m_Prepared) {
        PrepareFile();
        if (m_Mapped + ChunkBytes > m_Prepared) {
            FallBackToMemory(m_WriteError);
            return false;
        }
    }
    m_Writer->Hand(m_Chunks.front().Data(), ChunkBytes, m_Mapped);
    m_Chunks.push_back(m_Spare.Data() != nullptr ? std::move(m_Spare) : TPageBlock(static_cast<std::size_t>(ChunkBytes)));
    return true;
}

void TTextSpill::FallBackToMemory(int error)
{
    // Every chunk not confirmed written stays in memory, where Piece finds it.
    m_Writer.reset();
    m_WriteError = error;
    m_Mode = TMode::Memory;
}

void TTextSpill::PrepareFile()
{
    const int64_t step = std::min(PrepareBytes, m_Reserved - m_Prepared);
    // The file's blocks are taken ahead of the writes, many chunks at a time: a write
    // into blocks the file already has costs the file system a third less than one
    // that must find them page by page. KEEP_SIZE: the file's size stays what was
    // written, and a limit on the file's size (RLIMIT_FSIZE) is met by the write, not
    // here. A file system that cannot, or a disk with no room for the step, is no
    // failure: the writes then take their blocks as they go, and meet a full disk
    // themselves.
    [[maybe_unused]] const int taken = fallocate(m_File, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(m_Prepared),
        static_cast<off_t>(step));
    // The same range mapped for reading in one call. Pages past the file's end are
    // never read: Piece reads below m_Mapped only.
    void* const mapped = mmap(m_Mapping + m_Prepared, static_cast<std::size_t>(step), PROT_READ,
        MAP_SHARED | MAP_FIXED, m_File, static_cast<off_t>(m_Prepared));
    if (mapped == MAP_FAILED) {
        m_WriteError = errno;
        return;
    }
    m_Prepared += step;
}

std::string_view TTextSpill::Piece(int64_t offset, int64_t end) const
{
    const int64_t stop = std::min(end, m_Bytes);
    if (offset < 0 || offset >= stop)
        return {};
    if (offset < m_Mapped) {
        // At most the rest of a chunk, so that what one look brings into memory stays
        // small beside what is let go of.
        const int64_t length = std::min({stop, m_Mapped, (offset | (ChunkBytes - 1)) + 1}) - offset;
        m_ReadSinceLettingGo += length;
        if (m_ReadSinceLettingGo > ReadBeforeLettingGo) {
            // The pages are the file's: dropped here, they come back from it when read
            // again, and every view handed out stays valid.
            madvise(m_Mapping, static_cast<std::size_t>(m_Mapped), MADV_DONTNEED);
            m_ReadSinceLettingGo = length;
        }
        return {m_Mapping + offset, static_cast<std::size_t>(length)};
    }
    const int64_t inMemory = offset - m_Mapped;
    const int64_t inChunk = inMemory & (ChunkBytes - 1);
    const int64_t length = std::min(stop - offset, ChunkBytes - inChunk);
    return {m_Chunks[static_cast<std::size_t>(inMemory >> ChunkShift)].Data() + inChunk,
        static_cast<std::size_t>(length)};
}

void TTextSpill::Clear()
{
    // The write going on ends before its chunk and its file go.
    m_Writer.reset();
    std::vector<TPageBlock>().swap(m_Chunks);
    m_Spare = TPageBlock();
    if (m_Mapping != nullptr)
        munmap(m_Mapping, static_cast<std::size_t>(m_Reserved));
    if (m_File >= 0)
        close(m_File);
    m_Mapping = nullptr;
    m_Reserved = 0;
    m_File = -1;
    m_Mode = TMode::NotOpened;
    m_Mapped = 0;
    m_Prepared = 0;
    m_Bytes = 0;
    m_WriteError = 0;
    m_ReadSinceLettingGo = 0;
    m_RoomAt = nullptr;
    m_RoomLeft = 0;
}

} // namespace kindra
