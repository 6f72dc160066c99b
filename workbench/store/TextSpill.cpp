#include "workbench/store/TextSpill.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

} // namespace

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
    // After a failed write the bytes already in the file stay there; the run that was
    // writing is stopped, and the few lines that close it still find room in memory.
    return SpillsToFile() ? FileMaxBytes : m_Mapped + MemoryMaxBytes;
}

void TTextSpill::OpenFile()
{
    m_Mode = TMode::Memory;
    if (m_Folder.empty())
        return;
    const int file = OpenUnnamedFile(m_Folder);
    if (file < 0)
        return;
    // Address space only: no memory is committed until the file's pages are mapped in.
    void* const reserved
        = mmap(nullptr, static_cast<std::size_t>(FileMaxBytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) {
        close(file);
        return;
    }
    m_File = file;
    m_Mapping = static_cast<char*>(reserved);
    m_Mode = TMode::File;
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
    const char* from = bytes.data();
    for (int64_t left = size; left > 0;) {
        int64_t inMemory = m_Bytes - m_Mapped;
        if (inMemory == static_cast<int64_t>(m_Chunks.size()) * ChunkBytes) {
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
    if (m_Mode == TMode::File && m_Chunks.size() == 1) {
        if (WriteChunk()) {
            m_Mapped += ChunkBytes;
            return;
        }
        m_Mode = TMode::Memory;
    }
    m_Chunks.emplace_back(static_cast<std::size_t>(ChunkBytes));
}

void TTextSpill::PrepareFile()
{
    const int64_t step = std::min(PrepareBytes, FileMaxBytes - m_Prepared);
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

bool TTextSpill::WriteChunk()
{
    if (m_Mapped + ChunkBytes > m_Prepared) {
        PrepareFile();
        if (m_Mapped + ChunkBytes > m_Prepared)
            return false;
    }
    const char* const data = m_Chunks.front().Data();
    for (int64_t done = 0; done < ChunkBytes;) {
        const ssize_t written
            = pwrite(m_File, data + done, static_cast<std::size_t>(ChunkBytes - done), static_cast<off_t>(m_Mapped + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_WriteError = written < 0 ? errno : ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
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
    std::vector<TPageBlock>().swap(m_Chunks);
    if (m_Mapping != nullptr)
        munmap(m_Mapping, static_cast<std::size_t>(FileMaxBytes));
    if (m_File >= 0)
        close(m_File);
    m_Mapping = nullptr;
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
