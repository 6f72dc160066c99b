#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace kindra {

// errno after a failed call, or EIO when the library left it at 0, so that a failure
// is never reported as success.
inline int LastErrorNumber() { return errno != 0 ? errno : EIO; }

// A descriptor that is closed when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : m_Fd(fd) {}
    ~TDescriptor() { Reset(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return m_Fd; }
    bool Valid() const { return m_Fd >= 0; }
    int Release() { return std::exchange(m_Fd, -1); }
    void Reset(int fd = -1)
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
        m_Fd = fd;
    }

private:
    int m_Fd;
};

} // namespace kindra
