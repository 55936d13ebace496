#pragma once

#include "quillmere/numberformat.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere {

// Text built from many short pieces: a profile is a few hundred of them, and
// appending each to a std::string cost several times the rest of the
// generator. Pieces go straight into place and only claim() checks room. The
// first 4 KiB live inside the object, which holds any one profile; beyond
// that the buffer moves to the heap and grows.
class TextBuffer
{
public:
    static constexpr std::size_t kInlineCapacity = 4096;

    TextBuffer() = default;
    // Starts with room for capacity characters.
    explicit TextBuffer(std::size_t capacity);

    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;

    // Room for n characters at the returned position; commit() the end.
    char *claim(std::size_t n)
    {
        if (n > m_nCapacity - size()) [[unlikely]]
            grow(n);
        return m_pEnd;
    }
    void commit(char *end) { m_pEnd = end; }

    void put(std::string_view text) { commit(writeText(claim(text.size()), text)); }
    void putDecimal(std::int64_t value) { commit(writeDecimal(claim(kMaxNumberLength), value)); }
    void putGrouped(std::int64_t value) { commit(writeGrouped(claim(kMaxNumberLength), value)); }

    std::size_t size() const { return static_cast<std::size_t>(m_pEnd - m_pData); }
    std::string_view view() const { return {m_pData, size()}; }
    std::string str() const { return std::string(view()); }
    // Empties the buffer and keeps its room.
    void clear() { m_pEnd = m_pData; }

private:
    void grow(std::size_t n);

    std::array<char, kInlineCapacity> m_inline; // left uninitialised: written before read
    std::unique_ptr<char[]> m_heap;
    char *m_pData = m_inline.data();
    char *m_pEnd = m_pData;
    std::size_t m_nCapacity = kInlineCapacity;
};

} // namespace quillmere
