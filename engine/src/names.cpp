#include "quillmere/names.h"

#include "quillmere/nametables.h"

#include <algorithm>

namespace quillmere {

namespace {

using names::Parts;

std::string_view pick(NameStream &stream, Parts parts)
{
    return parts[static_cast<std::size_t>(stream.below(parts.size()))];
}

// Joins a word's parts without three of one letter in a row ("Mill" and
// "ley" make "Milley").
void join(std::string &word, std::string_view part)
{
    const std::size_t size = word.size();
    if (size >= 2 && !part.empty() && word[size - 1] == part[0] && word[size - 2] == part[0])
        part.remove_prefix(1);
    word += part;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool isWordByte(char c)
{
    return c != ' ' && c != '-';
}

template <typename Visit>
void forEachWord(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && isWordByte(text[end]))
            ++end;
        if (end > start)
            visit(text.substr(start, end - start));
        start = end + 1;
    }
}

bool hasWord(std::string_view text, std::string_view word)
{
    bool found = false;
    forEachWord(text,
                [&](std::string_view each) { found = found || sameIgnoringCase(each, word); });
    return found;
}

std::string givenName(NameStream &stream, const names::RaceNames &row)
{
    std::string name(pick(stream, row.starts));
    if (static_cast<int>(stream.below(100)) < row.middlePercent)
        join(name, pick(stream, row.middles));
    join(name, pick(stream, row.ends));
    return name;
}

std::string personName(NameStream &stream, Race race)
{
    const names::RaceNames &row = names::raceNames(race);
    std::string name = givenName(stream, row);
    const names::RaceNames &family =
        row.familyFirsts.empty() ? names::raceNames(row.borrowFrom) : row;
    if (family.familyFirsts.empty())
        return name;
    // A half-elf's family is human or elven, half the time each.
    const names::RaceNames &halves =
        race == Race::HalfElves && stream.below(2) == 0 ? names::raceNames(Race::Elves) : family;
    const std::string_view first = pick(stream, halves.familyFirsts);
    std::string_view second = pick(stream, halves.familySeconds);
    while (sameIgnoringCase(first, second)) // no "Woodwood"
        second = pick(stream, halves.familySeconds);
    name += ' ';
    name += first;
    join(name, second);
    return name;
}

std::string townName(NameStream &stream)
{
    int total = 0;
    for (const names::TownPattern &pattern : names::kTownPatterns)
        total += pattern.weight;
    int roll = static_cast<int>(stream.below(static_cast<std::uint64_t>(total)));
    const names::TownPattern *chosen = &names::kTownPatterns.front();
    for (const names::TownPattern &pattern : names::kTownPatterns) {
        if (roll < pattern.weight) {
            chosen = &pattern;
            break;
        }
        roll -= pattern.weight;
    }
    std::string name(chosen->before);
    const std::string_view first = pick(stream, names::kTownFirsts);
    std::string_view second = pick(stream, names::kTownSeconds);
    while (sameIgnoringCase(first, second)) // no "Marshmarsh"
        second = pick(stream, names::kTownSeconds);
    std::string word(first);
    join(word, second);
    name += word;
    name += chosen->after;
    return name;
}

// In proportion to the profile's head counts; a profile of nobody (none is
// made) would be led by humans.
Race drawRace(NameStream &stream, const Profile &profile)
{
    std::uint64_t total = 0;
    for (const std::int32_t count : profile.races)
        total += static_cast<std::uint64_t>(std::max(count, 0));
    if (total == 0)
        return Race::Humans;
    std::uint64_t roll = stream.below(total);
    for (std::size_t i = 0; i < profile.races.size(); ++i) {
        const auto count = static_cast<std::uint64_t>(std::max(profile.races[i], 0));
        if (roll < count)
            return static_cast<Race>(i);
        roll -= count;
    }
    return Race::Others;
}

// Redrawn until it is nobody else's in the town, nor the town's, and its
// given name is new there too while that is still easy to find.
std::string uniqueName(NameStream &stream, Race race, const Names &names)
{
    constexpr int kGivenNameTries = 32;
    for (int attempt = 0;; ++attempt) {
        std::string name = personName(stream, race);
        const std::string_view given = std::string_view(name).substr(0, name.find(' '));
        const bool taken =
            std::any_of(names.people.begin(), names.people.end(), [&](const Person &p) {
                return p.name == name ||
                       (attempt < kGivenNameTries &&
                        std::string_view(p.name).substr(0, p.name.find(' ')) == given);
            });
        if (!taken && name != names.town && !hasWord(name, names.town) && !hasRefusedWord(name) &&
            name.size() <= kMaxNameLength)
            return name;
    }
}

} // namespace

std::uint64_t NameStream::next()
{
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t nameKey(std::uint32_t seed, std::uint32_t n, const GenerationRequest &request)
{
    // Each field stirred in with a step of the stream, so that links that
    // differ in one field alone start far apart.
    std::uint64_t key = 0x51756C6C6D657265u;
    for (const std::uint32_t field : {seed, n, static_cast<std::uint32_t>(request.nSize),
                                      static_cast<std::uint32_t>(request.nPopulation),
                                      static_cast<std::uint32_t>(request.nAlignment),
                                      static_cast<std::uint32_t>(request.nPowerCenter),
                                      static_cast<std::uint32_t>(request.nRacialMix)})
        key = NameStream(key ^ field).next();
    return key;
}

Names nameProfile(const Profile &profile, std::uint32_t seed, std::uint32_t n,
                  const GenerationRequest &request)
{
    NameStream stream(nameKey(seed, n, request));
    Names names;
    do
        names.town = townName(stream);
    while (hasRefusedWord(names.town));
    names.people.reserve(kClassCount + 1);
    const auto add = [&](CharacterClass c, std::int32_t level, bool sheriff) {
        const Race race = drawRace(stream, profile);
        Person person{uniqueName(stream, race, names), race, c, level, sheriff};
        names.people.push_back(std::move(person));
    };
    if (profile.sheriff)
        add(profile.sheriff->characterClass, profile.sheriff->level, true);
    for (int i = 0; i < kClassCount; ++i) {
        const auto c = static_cast<CharacterClass>(i);
        std::uint32_t filled = profile.levels.filledLevels(c);
        if (filled != 0)
            add(c, takeHighestLevel(filled), false);
    }
    return names;
}

std::string_view personOf(Race race)
{
    return names::raceNames(race).person;
}

bool hasRefusedWord(std::string_view text)
{
    bool found = false;
    forEachWord(text, [&](std::string_view word) {
        found = found || std::any_of(names::kRefusedWords.begin(), names::kRefusedWords.end(),
                                     [&](std::string_view refused) {
                                         return sameIgnoringCase(word, refused);
                                     });
    });
    return found;
}

} // namespace quillmere
