#include "json.h"

#include <quillmere/formats/people.h>

#include <quillmere/formats/explainedrolls.h>
#include <quillmere/profiletext.h>

#include <array>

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

} // namespace

void appendJsonString(TextBuffer &out, std::string_view text)
{
    // At worst every byte becomes \u00XX.
    char *p = out.claim(6 * text.size() + 2);
    *p++ = '"';
    // Runs of bytes that need nothing, each in one copy: a Foundry page's
    // HTML is runs of markup between the quotes of its attributes, and
    // copied byte by byte it took more than half of that format's time.
    const char *next = text.data();
    const char *end = next + text.size();
    while (next != end) {
        const char *run = next;
        while (next != end && !kNeedsEscape[static_cast<unsigned char>(*next)])
            ++next;
        p = writeText(p, std::string_view(run, static_cast<std::size_t>(next - run)));
        if (next != end)
            p = writeEscaped(p, static_cast<unsigned char>(*next++));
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
