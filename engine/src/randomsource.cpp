#include "quillmere/randomsource.h"

namespace quillmere {

int RandomSource::rand()
{
    m_nState = m_nState * 214013u + 2531011u; // wraps modulo 2^32 by definition
    return static_cast<int>((m_nState >> 16) & 0x7FFFu);
}

RandomSource &processRandomSource()
{
    static RandomSource source;
    return source;
}

} // namespace quillmere
