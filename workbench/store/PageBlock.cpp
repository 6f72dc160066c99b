/*
 * Owns one anonymous mapping and unmaps it once: a move empties its source, and the destructor
 * skips an empty block.
 */
#include "workbench/store/PageBlock.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace kindra {

TPageBlock::TPageBlock(std::size_t bytes)
{
    // mmap refuses a length of zero, so such a block stays empty.
    if (bytes == 0)
        return;
    void* const data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_Data = static_cast<char*>(data);
    m_Size = bytes;
}

TPageBlock::~TPageBlock()
{
    if (m_Data != nullptr)
        munmap(m_Data, m_Size);
}

TPageBlock::TPageBlock(TPageBlock&& other) noexcept
    : m_Data(std::exchange(other.m_Data, nullptr))
    , m_Size(std::exchange(other.m_Size, 0))
{
}

TPageBlock& TPageBlock::operator=(TPageBlock&& other) noexcept
{
    if (this != &other) {
        // Takes the old mapping and unmaps it when this scope ends; without the check above, a
        // self-move would lose its bytes here.
        TPageBlock gone(std::move(*this));
        m_Data = std::exchange(other.m_Data, nullptr);
        m_Size = std::exchange(other.m_Size, 0);
    }
    return *this;
}

} // namespace kindra
