#include "interpreter/Trace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kindra {
namespace {

// 12345678 -> "12,345,678"
std::string Grouped(uint64_t value)
{
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3;) {
        at -= 3;
        digits.insert(at, 1, ',');
    }
    return digits;
}

// A chunk of ChunkBytes from the system, asked to be backed with large pages; nullptr
// when the system has none.
void* NewChunk()
{
    void* const chunk = std::aligned_alloc(TBlockMemory::ChunkBytes, TBlockMemory::ChunkBytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Advice only: without large pages the chunk is ordinary memory.
    if (chunk != nullptr)
        madvise(chunk, TBlockMemory::ChunkBytes, MADV_HUGEPAGE);
#endif
    return chunk;
}

// Chunks made ready ahead of a growing trace: had by the thread that records, as the
// trace's own would be (so that memory given back by an earlier trace is found again
// where it was, its pages still there), and written to once a page by a thread of
// their own, so that the system's work of handing out fresh pages (zeroing them) is done
// on another processor while the run goes on. The thread starts when a trace first
// grows towards its chunks; at most Ahead chunks wait or are being made ready at a
// time. A trace that finds none ready has its chunk from the system itself, as without
// them; when the system has no memory for the chunks ahead, none are had.
class TChunkSupply {
public:
    static constexpr std::size_t Ahead = 2;

    static TChunkSupply& Instance()
    {
        static TChunkSupply supply;
        return supply;
    }

    TChunkSupply(const TChunkSupply&) = delete;
    TChunkSupply& operator=(const TChunkSupply&) = delete;
    ~TChunkSupply()
    {
        {
            const std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_one();
        if (m_Thread.joinable())
            m_Thread.join();
        for (void* chunk : m_Ready)
            std::free(chunk);
        for (void* chunk : m_Waiting)
            std::free(chunk);
    }

    // The chunks will be needed soon: the next ones are had and made ready.
    void Prepare() { Ask(false); }
    // A chunk made ready, or nullptr when none is; the next ones are had and made ready.
    void* Take() { return Ask(true); }

private:
    TChunkSupply()
    {
        m_Ready.reserve(Ahead);
        m_Waiting.reserve(Ahead);
    }

    void* Ask(bool take)
    {
#if defined(__linux__)
        // A child made by fork has no such thread, and the lock may have been held in
        // the parent at the fork: the child's trace asks the system itself.
        if (m_Started.load(std::memory_order_acquire) && getpid() != m_Process)
            return nullptr;
#endif
        void* chunk = nullptr;
        std::size_t missing = 0;
        {
            const std::lock_guard lock(m_Mutex);
            if (!Start())
                return nullptr;
            if (take && !m_Ready.empty()) {
                chunk = m_Ready.back();
                m_Ready.pop_back();
            }
            missing = Ahead - Held();
        }
        std::array<void*, Ahead> had {};
        std::size_t count = 0;
        while (count < missing) {
            void* const next = NewChunk();
            if (next == nullptr)
                break;
            had[count++] = next;
        }
        if (count > 0) {
            {
                const std::lock_guard lock(m_Mutex);
                for (std::size_t i = 0; i < count; ++i) {
                    // Another trace may have asked meanwhile: never more than Ahead, so
                    // that the lists' reserved room holds them.
                    if (Held() < Ahead) {
                        m_Waiting.push_back(had[i]);
                        had[i] = nullptr;
                    }
                }
            }
            m_Wake.notify_one();
            for (std::size_t i = 0; i < count; ++i)
                std::free(had[i]);
        }
        return chunk;
    }

    // The chunks ready, waiting and in the thread's hands.
    std::size_t Held() const { return m_Ready.size() + m_Waiting.size() + (m_InHand ? 1 : 0); }

    // Under the lock: whether the thread runs, starting it the first time.
    bool Start()
    {
        if (m_Started.load(std::memory_order_relaxed))
            return true;
        if (m_NoThread)
            return false;
        try {
#if defined(__linux__)
            m_Process = getpid();
#endif
            m_Thread = std::thread([this] { Work(); });
            m_Started.store(true, std::memory_order_release);
            return true;
        } catch (const std::system_error&) {
            m_NoThread = true; // every chunk comes from the trace's own request
            return false;
        }
    }

    void Work()
    {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Waiting.empty(); });
            if (m_Stopping)
                return;
            char* const chunk = static_cast<char*>(m_Waiting.back());
            m_Waiting.pop_back();
            m_InHand = true;
            lock.unlock();
            // One write a small page hands out every page, a large one at its first; a
            // page still there from an earlier trace costs only the write.
            for (std::size_t at = 0; at < TBlockMemory::ChunkBytes; at += 4096)
                static_cast<volatile char*>(chunk)[at] = 0;
            lock.lock();
            m_InHand = false;
            m_Ready.push_back(chunk); // within the room reserved: Held() stayed the same
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    // Made ready, and had but not yet made ready.
    std::vector<void*> m_Ready;
    std::vector<void*> m_Waiting;
    bool m_InHand = false;
    bool m_Stopping = false;
    bool m_NoThread = false;
    std::atomic<bool> m_Started {false};
#if defined(__linux__)
    pid_t m_Process = 0;
#endif
    std::thread m_Thread;
};

} // namespace

void* TBlockMemory::Block(std::size_t bytes)
{
    // Room for the allocation's record first: a record that cannot be made after the
    // memory was had would lose that memory.
    if (m_Allocations.size() == m_Allocations.capacity())
        m_Allocations.reserve(m_Allocations.empty() ? 1 : 2 * m_Allocations.capacity());
    if (m_Bytes < ChunkBytes) {
        // Half way to its first chunk, the array will soon need chunks.
        if (m_Bytes + bytes >= ChunkBytes / 2 && m_Bytes < ChunkBytes / 2)
            TChunkSupply::Instance().Prepare();
        void* const memory = std::malloc(bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
        m_Allocations.push_back({memory, bytes, bytes});
        m_Bytes += bytes;
        return memory;
    }
    if (m_ChunkNext == m_ChunkEnd) {
        void* chunk = TChunkSupply::Instance().Take();
        if (chunk == nullptr)
            chunk = NewChunk();
        if (chunk == nullptr)
            throw std::bad_alloc();
        m_Allocations.push_back({chunk, ChunkBytes, bytes});
        m_Bytes += ChunkBytes;
        m_ChunkNext = static_cast<char*>(chunk);
        m_ChunkEnd = m_ChunkNext + ChunkBytes;
    }
    void* const block = m_ChunkNext;
    m_ChunkNext += bytes;
    return block;
}

std::vector<void*> TBlockMemory::Release(std::size_t keepBytes)
{
    std::size_t kept = 0;
    std::size_t count = 0;
    while (count < m_Allocations.size() && kept + m_Allocations[count].Bytes <= keepBytes)
        kept += m_Allocations[count++].Bytes;
    for (std::size_t i = count; i < m_Allocations.size(); ++i)
        std::free(m_Allocations[i].Memory);
    m_Allocations.resize(count);
    m_Bytes = kept;
    m_ChunkNext = m_ChunkEnd = nullptr;
    std::vector<void*> blocks;
    for (const TAllocation& allocation : m_Allocations) {
        for (std::size_t offset = 0; offset < allocation.Bytes; offset += allocation.BlockBytes)
            blocks.push_back(static_cast<char*>(allocation.Memory) + offset);
    }
    return blocks;
}

void TTrace::Clear()
{
    m_Entries.Clear();
    m_Slots.Clear();
    m_ChangeValues.Clear();
    m_ChangeCount = 0;
    m_Checkpoints.clear();
    m_Checkpoints.shrink_to_fit();
    m_Now.fill(0);
    m_DeclaredAt.fill(-1);
    m_Cut = false;
    m_OutOfMemory = false;
    m_MemoryRanOutAt = -1;
    ++m_Generation;
    Texts.clear();
}

void TTrace::SetLimitBytes(uint64_t bytes)
{
    // An entry's FirstChange counts changes in 32 bits; a limit beyond 16 GB could pass
    // that, and no machine the workbench runs on holds such a trace anyway.
    m_LimitBytes = std::min<uint64_t>(bytes, uint64_t {16} << 30);
}

bool TTrace::AddEntryBlock()
{
    if (m_Cut)
        return false;
    if (MemoryBytes() + TBlockArray<TEntry>::BlockSize * sizeof(TEntry) > m_LimitBytes) {
        Cut();
        return false;
    }
    try {
        if (m_Checkpoints.size() == m_Checkpoints.capacity())
            m_Checkpoints.reserve(m_Checkpoints.empty() ? 1 : 2 * m_Checkpoints.capacity());
        m_Entries.AddBlock();
    } catch (const std::bad_alloc&) {
        CutForMemory(m_BlockFor);
        throw;
    }
    // The values before the block's first entry.
    m_Checkpoints.push_back(m_Now);
    return true;
}

bool TTrace::AddChangeBlocks()
{
    if (m_Cut)
        return false;
    try {
        m_Slots.AddBlock();
        m_ChangeValues.AddBlock();
    } catch (const std::bad_alloc&) {
        // A block of slots without its block of values is never written: the cut
        // stops every change before it.
        CutForMemory(-1);
        throw;
    }
    return true;
}

void TTrace::Cut()
{
    m_Cut = true;
    m_Entries.Seal();
    m_Slots.Seal();
}

void TTrace::CutForMemory(int32_t line)
{
    m_OutOfMemory = true;
    m_MemoryRanOutAt = line;
    // Every change follows the entry of its line.
    if (line < 0 && m_Entries.Size() > 0) {
        m_MemoryRanOutAt = m_Entries[m_Entries.Size() - 1].Line;
        m_Entries.PopBack();
    }
    Cut();
    // A letter first declared by the entry that went is declared by none kept.
    for (int64_t& declared : m_DeclaredAt) {
        if (declared >= static_cast<int64_t>(m_Entries.Size()))
            declared = -1;
    }
}

void TTrace::Declare(int slot, int32_t value)
{
    if (m_Cut || m_Entries.Size() == 0)
        return;
    const uint64_t entry = m_Entries.Size() - 1;
    for (uint64_t change = m_Entries[entry].FirstChange; change < m_ChangeCount; ++change) {
        if (m_Slots[change] == slot)
            return;
    }
    int64_t& declared = m_DeclaredAt[static_cast<std::size_t>(slot)];
    if (declared < 0)
        declared = static_cast<int64_t>(entry);
    Change(slot, value);
}

TTrace::TValues TTrace::ValuesAfter(uint64_t entry) const
{
    TValues values {};
    if (entry >= Size())
        return values;
    const uint64_t checkpoint = entry / CheckpointEvery;
    values = m_Checkpoints[checkpoint];
    const uint64_t end = ChangesBegin(entry + 1);
    for (uint64_t change = ChangesBegin(checkpoint * CheckpointEvery); change < end; ++change)
        values[m_Slots[change]] = m_ChangeValues[change];
    return values;
}

std::vector<int> TTrace::Columns() const
{
    std::vector<int> columns;
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (m_DeclaredAt[static_cast<std::size_t>(slot)] >= 0)
            columns.push_back(slot);
    }
    return columns;
}

std::string TTrace::CutMessage() const
{
    if (!m_Cut)
        return {};
    const std::string first = "The trace holds the first " + Grouped(Size()) + " steps only: ";
    if (m_OutOfMemory)
        return first + "memory ran out.";
    return first + "it reached its limit of " +
           (m_LimitBytes >= uint64_t {1} << 20 ? Grouped(m_LimitBytes >> 20) + " MB." : Grouped(m_LimitBytes >> 10) + " KB.");
}

uint64_t TTrace::MemoryBytes() const
{
    return m_Entries.Bytes() + m_Slots.Bytes() + m_ChangeValues.Bytes() + m_Checkpoints.capacity() * sizeof(TValues);
}

const TTrace::TValues& TTraceCursor::ValuesAfter(uint64_t entry)
{
    if (m_Valid && entry == m_Entry)
        return m_Values;
    if (m_Valid && entry == m_Entry + 1 && entry < m_Trace.Size()) {
        const uint64_t end = m_Trace.ChangesBegin(entry + 1);
        for (uint64_t change = m_Trace.ChangesBegin(entry); change < end; ++change)
            m_Values[static_cast<std::size_t>(m_Trace.ChangeSlot(change))] = m_Trace.ChangeValue(change);
    } else {
        m_Values = m_Trace.ValuesAfter(entry);
    }
    m_Entry = entry;
    m_Valid = true;
    return m_Values;
}

bool TTraceCursor::Changed(uint64_t entry, int slot) const
{
    if (entry >= m_Trace.Size())
        return false;
    const uint64_t end = m_Trace.ChangesBegin(entry + 1);
    for (uint64_t change = m_Trace.ChangesBegin(entry); change < end; ++change) {
        if (m_Trace.ChangeSlot(change) == slot)
            return true;
    }
    return false;
}

} // namespace kindra
