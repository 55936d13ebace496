#include "json.h"

#include <quillmere/formats/people.h>

#include <quillmere/formats/explainedrolls.h>
#include <quillmere/profiletext.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quillmere::formats {

namespace {

// Bytes a JSON string cannot hold as they are: control characters, the quote
// and the backslash. Everything else, UTF-8 included, stays as it is.
constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = c < 0x20 || c == '"' || c == '\\';
    return table;
}();

template <typename Names>
constexpr bool holdNothingToEscape(const Names &names)
{
    for (const std::string_view name : names) {
        for (const char c : name) {
            if (kNeedsEscape[static_cast<unsigned char>(c)])
                return false;
        }
    }
    return true;
}

// The profile text is made of these names, digits and the writer's own
// punctuation, so its JSON form is the text itself with the line break
// escaped: it is written so, with no escaping pass over it.
static_assert(holdNothingToEscape(kSizeNames) && holdNothingToEscape(kAlignmentNames) &&
              holdNothingToEscape(kPowerCenterNames) && holdNothingToEscape(kRacialMixNames) &&
              holdNothingToEscape(kRaceNames) && holdNothingToEscape(namesOf<kClasses>()) &&
              holdNothingToEscape(std::array{kUnknownSizeName, kUnknownAlignmentName}));
constexpr std::string_view kEscapedCrLf = "\\r\\n";

char *writeEscaped(char *p, unsigned char c)
{
    *p++ = '\\';
    switch (c) {
    case '"':
    case '\\':
        *p++ = static_cast<char>(c);
        break;
    case '\b':
        *p++ = 'b';
        break;
    case '\f':
        *p++ = 'f';
        break;
    case '\n':
        *p++ = 'n';
        break;
    case '\r':
        *p++ = 'r';
        break;
    case '\t':
        *p++ = 't';
        break;
    default:
        constexpr std::string_view kHex = "0123456789abcdef";
        p = writeText(p, "u00");
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 0xF];
        break;
    }
    return p;
}

void appendNumber(TextBuffer &out, std::string_view key, std::int64_t value)
{
    out.commit(writeDecimal(writeText(out.claim(key.size() + kMaxNumberLength), key), value));
}

void appendString(TextBuffer &out, std::string_view key, std::string_view value)
{
    out.put(key);
    appendJsonString(out, value);
}

// "Humans" -> "humans", "Half-Elves" -> "halfElves": a race's JSON key.
void appendRaceKey(TextBuffer &out, std::string_view name)
{
    char *p = out.claim(name.size() + 2);
    *p++ = '"';
    *p++ = static_cast<char>(name.front() - 'A' + 'a');
    for (const char c : name.substr(1)) {
        if (c != '-')
            *p++ = c;
    }
    *p++ = '"';
    out.commit(p);
}

void appendRaces(TextBuffer &out, const Profile &profile)
{
    out.put(",\"races\":{");
    for (std::size_t i = 0; i < kRaceCount; ++i) {
        if (i > 0)
            out.put(",");
        appendRaceKey(out, kRaceNames[i]);
        appendNumber(out, ":", profile.races[i]);
    }
    out.put("}");
}

void appendClasses(TextBuffer &out, const Profile &profile)
{
    out.put(",\"classes\":[");
    bool firstClass = true;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        if (!profile.hasMembers(static_cast<CharacterClass>(c)))
            continue;
        if (!firstClass)
            out.put(",");
        firstClass = false;
        appendString(out, "{\"class\":", kClasses[c].name);
        out.put(",\"levels\":{");
        const auto characterClass = static_cast<CharacterClass>(c);
        bool firstLevel = true;
        for (std::uint32_t filled = profile.levels.filledLevels(characterClass); filled != 0;) {
            const int level = takeHighestLevel(filled);
            const std::int32_t count = profile.count(characterClass, level);
            // ,"20":1
            char *p = out.claim(4 + 2 * kMaxNumberLength);
            if (!firstLevel)
                *p++ = ',';
            firstLevel = false;
            *p++ = '"';
            p = writeText(writeDecimal(p, level), "\":");
            out.commit(writeDecimal(p, count));
        }
        out.put("}}");
    }
    out.put("]");
}

void appendRolls(TextBuffer &out, const std::vector<DieRoll> &rolls)
{
    out.put(",\"rolls\":[");
    TextBuffer text;
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        const DieRoll &roll = rolls[i];
        text.clear();
        text.put("d");
        text.putDecimal(roll.sides);
        appendString(out, i == 0 ? "{\"die\":" : ",{\"die\":", text.view());
        appendNumber(out, ",\"result\":", roll.result);
        appendString(out, ",\"purpose\":", roll.purpose);
        text.clear();
        appendRollResult(text, roll);
        appendString(out, ",\"effect\":", text.view());
        out.put("}");
    }
    out.put("]");
}

// The bytes of eight that kNeedsEscape holds (below 0x20, a quote, a
// backslash), each marked by its top bit: the classic tests for a zero byte
// and a byte below n. A mark above a marked byte may be false; the lowest is
// always true.
std::uint64_t escapesIn(std::uint64_t eight)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const auto zeros = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((eight - 0x20 * kOnes) & ~eight & kHighs) | zeros(eight ^ ('"' * kOnes)) |
           zeros(eight ^ ('\\' * kOnes));
}

} // namespace

void appendJsonString(TextBuffer &out, std::string_view text)
{
    // At worst every byte becomes \u00XX.
    char *p = out.claim(6 * text.size() + 2);
    *p++ = '"';
    // Eight bytes at a time: copied whole, and kept up to the first that
    // needs an escape. A Foundry page's HTML is short runs of markup between
    // its attributes' quotes, and escaping it byte by byte was half of that
    // format's cost.
    const char *next = text.data();
    const char *end = next + text.size();
    while (end - next >= 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, next, 8);
        std::memcpy(p, next, 8); // room: the eight bytes' worst case is 48
        const std::uint64_t escapes = escapesIn(eight);
        if (escapes == 0) {
            p += 8;
            next += 8;
            continue;
        }
        // The first byte in memory is the lowest only on a little-endian
        // machine; elsewhere the eight go byte by byte.
        const int plain =
            std::endian::native == std::endian::little ? std::countr_zero(escapes) / 8 : 0;
        p += plain;
        next += plain;
        const auto c = static_cast<unsigned char>(*next++);
        if (kNeedsEscape[c])
            p = writeEscaped(p, c);
        else
            *p++ = static_cast<char>(c);
    }
    while (next != end) {
        const auto c = static_cast<unsigned char>(*next++);
        if (kNeedsEscape[c])
            p = writeEscaped(p, c);
        else
            *p++ = static_cast<char>(c);
    }
    *p++ = '"';
    out.commit(p);
}

// Written field by field rather than through a document object: building one
// per profile cost ten times the generator itself.
void appendJson(TextBuffer &out, const Profile &profile, const std::vector<DieRoll> *rolls,
                const Names *names)
{
    appendString(out, "{\"size\":", profile.size);
    appendNumber(out, ",\"population\":", profile.population);
    appendString(out, ",\"powerCenter\":", profile.powerCenter);
    appendString(out, ",\"alignment\":", profile.alignment);
    appendNumber(out, ",\"goldPieceLimit\":", profile.goldPieceLimit);
    appendNumber(out, ",\"readyCash\":", profile.readyCash);
    appendString(out, ",\"racialMix\":", profile.racialMix);
    appendRaces(out, profile);
    appendNumber(out, ",\"guards\":", profile.guards);
    appendNumber(out, ",\"militia\":", profile.militia);
    if (profile.sheriff) {
        appendString(out,
                     ",\"sheriff\":{\"class\":", classRow(profile.sheriff->characterClass).name);
        appendNumber(out, ",\"level\":", profile.sheriff->level);
        out.put("}");
    } else {
        out.put(",\"sheriff\":null");
    }
    appendClasses(out, profile);
    out.put(",\"text\":\"");
    writeProfileText(out, profile, kEscapedCrLf);
    out.put("\"");
    if (rolls)
        appendRolls(out, *rolls);
    if (names)
        appendPeopleJson(out, *names);
    out.put("}");
}

} // namespace quillmere::formats
