#pragma once

#include <cstddef>

namespace kindra {

// Memory taken straight from the system and given back to it whole when the block
// goes. The allocator would keep freed blocks of a megabyte or two for later and the
// process would stay at its peak after the output pane is cleared; a mapping of its
// own leaves nothing behind. Its bytes start as zeros.
class TPageBlock {
public:
    TPageBlock() = default;
    // Throws std::bad_alloc when the system has no room.
    explicit TPageBlock(std::size_t bytes);
    ~TPageBlock();
    TPageBlock(TPageBlock&& other) noexcept;
    TPageBlock& operator=(TPageBlock&& other) noexcept;
    TPageBlock(const TPageBlock&) = delete;
    TPageBlock& operator=(const TPageBlock&) = delete;

    char* Data() const { return m_Data; }
    std::size_t Size() const { return m_Size; }

private:
    char* m_Data = nullptr;
    std::size_t m_Size = 0;
};

} // namespace kindra
