#include "quillmere/numberformat.h"

#include <array>
#include <cstring>

namespace quillmere {

namespace {

// "000" to "999", so a group of three digits costs one division.
constexpr auto kTriples = [] {
    std::array<char, 3000> triples{};
    for (int i = 0; i < 1000; ++i) {
        triples[static_cast<std::size_t>(3 * i)] = static_cast<char>('0' + i / 100);
        triples[static_cast<std::size_t>(3 * i + 1)] = static_cast<char>('0' + i / 10 % 10);
        triples[static_cast<std::size_t>(3 * i + 2)] = static_cast<char>('0' + i % 10);
    }
    return triples;
}();

} // namespace

char *writeLargeNumber(char *p, std::int64_t value, bool grouped)
{
    if (value < 0)
        *p++ = '-';
    // Through unsigned arithmetic so that INT64_MIN has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Groups of three from the right, then the leading group without zeros.
    std::uint64_t groups[7];
    int groupCount = 0;
    while (magnitude >= 1000) {
        groups[groupCount++] = magnitude % 1000;
        magnitude /= 1000;
    }
    const char *lead = &kTriples[static_cast<std::size_t>(3 * magnitude)];
    const std::size_t leadDigits = magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
    // Three bytes copied, whatever the digits: a copy of fixed size is a
    // move, where one of 1 to 3 bytes was a call (the pictures' coordinates,
    // three digits each, cost a third less). The bytes after the lead
    // digits are the next triple's, within the table, and get overwritten.
    std::memcpy(p, lead + 3 - leadDigits, 3);
    p += leadDigits;
    while (groupCount > 0) {
        if (grouped)
            *p++ = ',';
        std::memcpy(p, &kTriples[static_cast<std::size_t>(3 * groups[--groupCount])], 3);
        p += 3;
    }
    return p;
}

} // namespace quillmere
