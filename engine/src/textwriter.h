#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillmere {

// Longest text of one grouped 64-bit count: "-9,223,372,036,854,775,808".
inline constexpr std::size_t kMaxGroupedLength = 26;

// "00" to "99", for numbers below 100: every level and most counts.
inline constexpr std::string_view kDigitPairs =
    "00010203040506070809101112131415161718192021222324"
    "25262728293031323334353637383940414243444546474849"
    "50515253545556575859606162636465666768697071727374"
    "75767778798081828384858687888990919293949596979899";

// Digits of a value from 0 to 99 at p; returns the end.
inline char *writeSmall(char *p, std::int64_t value)
{
    const bool bOneDigit = value < 10;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * value + bOneDigit)], 2);
    return p + 2 - bOneDigit;
}

// Any value, with or without commas between groups of three digits. The
// caller guarantees room for kMaxGroupedLength characters.
char *writeLargeNumber(char *p, std::int64_t value, bool grouped);

// Decimal digits of value at p; returns the end.
inline char *writeDecimal(char *p, std::int64_t value)
{
    return value >= 0 && value < 100 ? writeSmall(p, value) : writeLargeNumber(p, value, false);
}

// The same with commas between groups of three digits: 1,234,567.
inline char *writeGrouped(char *p, std::int64_t value)
{
    return value >= 0 && value < 100 ? writeSmall(p, value) : writeLargeNumber(p, value, true);
}

inline char *writeText(char *p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Builds report text in a fixed buffer. A profile is a few hundred short
// pieces; appending each to a std::string cost several times the rest of the
// generator, so pieces go straight into place and only claim() checks room.
class TextWriter
{
public:
    // The longest profile is under 2,800 characters: 8 header lines of at
    // most about 500 together, the sheriff line, and 16 class lines of at
    // most 10 + 5 * 25 characters each (five levels, 14-character counts).
    static constexpr std::size_t kTextCapacity = 4096;

    // Room for n characters at the returned position; commit() the end.
    char *claim(std::size_t n)
    {
        if (n > kTextCapacity - size()) [[unlikely]]
            overflow();
        return m_pEnd;
    }
    void commit(char *end) { m_pEnd = end; }

    void put(std::string_view text) { commit(writeText(claim(text.size()), text)); }
    void putGrouped(std::int64_t value) { commit(writeGrouped(claim(kMaxGroupedLength), value)); }

    std::size_t size() const { return static_cast<std::size_t>(m_pEnd - m_buffer.data()); }
    std::string_view view() const { return {m_buffer.data(), size()}; }
    std::string str() const { return std::string(view()); }

private:
    [[noreturn]] static void overflow();

    std::array<char, kTextCapacity> m_buffer;
    char *m_pEnd = m_buffer.data();
};

// Grouped digits of value appended to out.
void appendGrouped(std::string &out, std::int64_t value);
// " + 2" or " - 3": a term of an explained sum.
std::string signedTerm(std::int32_t value);

} // namespace quillmere
