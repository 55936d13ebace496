#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Numbers written straight into a character buffer: the one formatter of the
// report and of every output format.
namespace quillmere {

// Longest text of one grouped 64-bit number: "-9,223,372,036,854,775,808".
inline constexpr std::size_t kMaxNumberLength = 26;

// "00" to "99", for numbers below 100: every level and most counts.
inline constexpr std::string_view kDigitPairs =
    "00010203040506070809101112131415161718192021222324"
    "25262728293031323334353637383940414243444546474849"
    "50515253545556575859606162636465666768697071727374"
    "75767778798081828384858687888990919293949596979899";

// Digits of a value from 0 to 99 at p; returns the end.
inline char *writeSmall(char *p, std::int64_t value)
{
    const bool oneDigit = value < 10;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * value + oneDigit)], 2);
    return p + 2 - oneDigit;
}

// Digits of a value from 100 to 999 at p; returns the end. The pictures'
// coordinates are mostly these: inline, they cost a fifth of the call below.
inline char *writeHundreds(char *p, std::int64_t value)
{
    *p++ = static_cast<char>('0' + value / 100);
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * (value % 100))], 2);
    return p + 2;
}

// Any value, with or without commas between groups of three digits. The
// caller guarantees room for kMaxNumberLength characters.
char *writeLargeNumber(char *p, std::int64_t value, bool grouped);

// Decimal digits of value at p; returns the end.
inline char *writeDecimal(char *p, std::int64_t value)
{
    if (value >= 0 && value < 100)
        return writeSmall(p, value);
    return value >= 100 && value < 1000 ? writeHundreds(p, value)
                                        : writeLargeNumber(p, value, false);
}

// The same with commas between groups of three digits: 1,234,567.
inline char *writeGrouped(char *p, std::int64_t value)
{
    if (value >= 0 && value < 100)
        return writeSmall(p, value);
    return value >= 100 && value < 1000 ? writeHundreds(p, value)
                                        : writeLargeNumber(p, value, true);
}

inline char *writeText(char *p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

} // namespace quillmere
