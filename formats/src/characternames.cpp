/*
 * Turns a code point into the words that name it in a message: its U+ number in hexadecimal, then,
 * where nameOf finds one, a space and its name. The names of control characters sit in two tables
 * indexed by the code point, so an entry's place is its meaning and none may be moved or left out.
 * The two Unicode separators are matched one by one.
 */
#include "characternames.h"

#include <array>
#include <string_view>

namespace quillmere::formats {

namespace {

// Unicode's name aliases of the C0 controls, U+0000 to U+001F.
constexpr std::array<std::string_view, 32> kC0Names{
    "NULL",
    "START OF HEADING",
    "START OF TEXT",
    "END OF TEXT",
    "END OF TRANSMISSION",
    "ENQUIRY",
    "ACKNOWLEDGE",
    "ALERT",
    "BACKSPACE",
    "CHARACTER TABULATION",
    "LINE FEED",
    "LINE TABULATION",
    "FORM FEED",
    "CARRIAGE RETURN",
    "SHIFT OUT",
    "SHIFT IN",
    "DATA LINK ESCAPE",
    "DEVICE CONTROL ONE",
    "DEVICE CONTROL TWO",
    "DEVICE CONTROL THREE",
    "DEVICE CONTROL FOUR",
    "NEGATIVE ACKNOWLEDGE",
    "SYNCHRONOUS IDLE",
    "END OF TRANSMISSION BLOCK",
    "CANCEL",
    "END OF MEDIUM",
    "SUBSTITUTE",
    "ESCAPE",
    "INFORMATION SEPARATOR FOUR",
    "INFORMATION SEPARATOR THREE",
    "INFORMATION SEPARATOR TWO",
    "INFORMATION SEPARATOR ONE",
};

// And of DELETE and the C1 controls, U+007F to U+009F.
constexpr std::array<std::string_view, 33> kC1Names{
    "DELETE",
    "PADDING CHARACTER",
    "HIGH OCTET PRESET",
    "BREAK PERMITTED HERE",
    "NO BREAK HERE",
    "INDEX",
    "NEXT LINE",
    "START OF SELECTED AREA",
    "END OF SELECTED AREA",
    "CHARACTER TABULATION SET",
    "CHARACTER TABULATION WITH JUSTIFICATION",
    "LINE TABULATION SET",
    "PARTIAL LINE FORWARD",
    "PARTIAL LINE BACKWARD",
    "REVERSE LINE FEED",
    "SINGLE SHIFT TWO",
    "SINGLE SHIFT THREE",
    "DEVICE CONTROL STRING",
    "PRIVATE USE ONE",
    "PRIVATE USE TWO",
    "SET TRANSMIT STATE",
    "CANCEL CHARACTER",
    "MESSAGE WAITING",
    "START OF GUARDED AREA",
    "END OF GUARDED AREA",
    "START OF STRING",
    "SINGLE GRAPHIC CHARACTER INTRODUCER",
    "SINGLE CHARACTER INTRODUCER",
    "CONTROL SEQUENCE INTRODUCER",
    "STRING TERMINATOR",
    "OPERATING SYSTEM COMMAND",
    "PRIVACY MESSAGE",
    "APPLICATION PROGRAM COMMAND",
};

// An empty view means that the code has no name here, which characterCalled takes as a sign to
// write the number alone.
std::string_view nameOf(char32_t code)
{
    if (code < kC0Names.size())
        return kC0Names[code];
    // The second table starts at U+007F, so U+0085 is entry 6, NEXT LINE.
    if (code >= 0x7F && code < 0x7F + kC1Names.size())
        return kC1Names[code - 0x7F];
    if (code == 0x2028)
        return "LINE SEPARATOR";
    if (code == 0x2029)
        return "PARAGRAPH SEPARATOR";
    return {};
}

} // namespace

std::string characterCalled(char32_t code)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string called = "U+";
    // At least four digits, as Unicode writes them, and more only where the code needs them: 0007,
    // 1F600, 10FFFF.
    const int digits = code > 0xFFFF ? (code > 0xFFFFF ? 6 : 5) : 4;
    // Takes the highest digit first: with four digits the shifts are 12, 8, 4 and 0, which turn
    // 0x2028 into 2, 0, 2, 8.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        called += kHex[(code >> shift) & 0xF];
    if (const std::string_view name = nameOf(code); !name.empty())
        called.append(" ").append(name);
    return called;
}

} // namespace quillmere::formats
