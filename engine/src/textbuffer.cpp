#include "quillmere/textbuffer.h"

#include <algorithm>

namespace quillmere {

TextBuffer::TextBuffer(std::size_t capacity)
{
    if (capacity > kInlineCapacity)
        grow(capacity);
}

void TextBuffer::grow(std::size_t n)
{
    const std::size_t nSize = size();
    const std::size_t capacity = std::max(2 * m_nCapacity, nSize + n);
    // Uninitialised, as make_unique_for_overwrite would give; the libc++ of
    // Debian's Emscripten (LLVM 14) does not have that function yet.
    std::unique_ptr<char[]> data(new char[capacity]);
    std::copy(m_pData, m_pEnd, data.get());
    m_heap = std::move(data);
    m_pData = m_heap.get();
    m_pEnd = m_pData + nSize;
    m_nCapacity = capacity;
}

} // namespace quillmere
