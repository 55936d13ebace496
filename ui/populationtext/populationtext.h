#pragma once

#include <cstdint>
#include <string_view>

// Reading a typed population, kept free of any toolkit so that it can be
// built and fuzzed on its own.
namespace quillmere {

struct LeadingNumber
{
    enum class Kind {
        None,       // no digit after the optional blanks and minus sign
        Number,     // value holds the number
        OutOfRange, // digits were there, but beyond the signed 32-bit range
    };
    Kind kind = Kind::None;
    std::int32_t value = 0; // 0 unless kind is Number
};

// Skips leading C-locale blanks (as strtol does), takes an optional '-' and
// then the ASCII decimal digits up to the first other character. '+' is not
// taken, nor are digits of other scripts. Runs in time linear in the text.
LeadingNumber readLeadingNumber(std::u16string_view text);

// The population box as a generation reads it: no number, or one beyond the
// signed 32-bit range, reads as 0.
std::int32_t readPopulation(std::u16string_view text);

} // namespace quillmere
