/*
 * Converts between UTF-8 bytes and code points, strictly when decoding and without checks when
 * encoding.
 */
#include "utf8.h"

namespace quillmere::formats {

namespace {

// Each lead byte's sequence: how many bytes follow, and the least code point
// it may hold (below that it is an overlong form).
struct Sequence
{
    unsigned char leadMask;
    unsigned char lead;
    int following;
    char32_t least;
};

constexpr Sequence kSequences[] = {
    {0x80, 0x00, 0, 0x0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

} // namespace

// at must lie inside the text; it moves past the character on success and stays put on failure.
char32_t decodeUtf8(std::string_view text, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    for (const Sequence &sequence : kSequences) {
        if ((lead & sequence.leadMask) != sequence.lead)
            continue;
        // The lead byte counts among those left, so exactly following bytes left is one too few.
        if (text.size() - at <= static_cast<std::size_t>(sequence.following))
            return kNotUtf8;
        // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t code = lead & static_cast<unsigned char>(~sequence.leadMask);
        for (int i = 1; i <= sequence.following; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80)
                return kNotUtf8;
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below its least of 0x80, so it is refused, as are surrogates.
        if (code < sequence.least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return kNotUtf8;
        at += static_cast<std::size_t>(sequence.following) + 1;
        return code;
    }
    // Reached by a stray continuation byte or a lead from 0xF8 up.
    return kNotUtf8;
}

// Needs room for up to four bytes and returns the position after the last one written.
char *encodeUtf8(char *p, char32_t code)
{
    if (code < 0x80) {
        *p++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *p++ = static_cast<char>(0xC0 | (code >> 6));
        *p++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (code >> 12));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (code >> 18));
        *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return p;
}

} // namespace quillmere::formats
