#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// Lines of text held in one buffer, with where each ends: eight bytes a line beyond its
// text, and a copy is two blocks of memory rather than one allocation a line.
class TLineTexts {
public:
    std::size_t size() const { return m_Ends.size(); }
    bool empty() const { return m_Ends.empty(); }
    std::string_view operator[](std::size_t n) const
    {
        const std::size_t from = n == 0 ? 0 : m_Ends[n - 1];
        return std::string_view(m_Bytes).substr(from, m_Ends[n] - from);
    }
    void push_back(std::string_view line)
    {
        m_Bytes.append(line);
        m_Ends.push_back(m_Bytes.size());
    }
    // Forgets the lines and gives their memory back.
    void clear()
    {
        m_Bytes = {};
        m_Ends = {};
    }

    friend bool operator==(const TLineTexts& texts, std::span<const std::string> lines)
    {
        if (texts.size() != lines.size())
            return false;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (texts[n] != lines[n])
                return false;
        }
        return true;
    }

private:
    std::string m_Bytes;
    std::vector<std::size_t> m_Ends;
};

} // namespace kindra
