#include "quillmere/names.h"

#include "quillmere/nametables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillmere {

namespace {

using names::Parts;

std::string_view pick(NameStream &stream, Parts parts)
{
    return parts[static_cast<std::size_t>(stream.below(parts.size()))];
}

// A name as it is put together: every part is short, and the longest
// name the tables make is well under the buffer, so nothing is allocated
// until the name is kept.
struct NameBuffer
{
    std::array<char, 64> text{};
    std::size_t size = 0;

    std::string_view view() const { return {text.data(), size}; }
    void put(std::string_view part)
    {
        const std::size_t room = std::min(part.size(), text.size() - size);
        std::copy_n(part.data(), room, text.data() + size);
        size += room;
    }
    // Joins a word's parts without three of one letter in a row ("Mill"
    // and "ley" make "Milley").
    void join(std::string_view part)
    {
        if (size >= 2 && !part.empty() && text[size - 1] == part[0] && text[size - 2] == part[0])
            part.remove_prefix(1);
        put(part);
    }
};

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// For each length of word, the first letters of the refused words that
// long: nearly every word of a name is passed by one look-up (the check
// was a quarter of the names' cost).
constexpr std::array<std::uint32_t, 16> kRefusedStarts = [] {
    std::array<std::uint32_t, 16> starts{};
    for (const std::string_view word : names::kRefusedWords)
        starts[word.size()] |= std::uint32_t{1} << (word[0] - 'a');
    return starts;
}();

bool isRefused(std::string_view word)
{
    if (word.empty() || word.size() >= kRefusedStarts.size())
        return false;
    const char first = lower(word[0]);
    if (first < 'a' || first > 'z' ||
        (kRefusedStarts[word.size()] & (std::uint32_t{1} << (first - 'a'))) == 0)
        return false;
    for (const std::string_view refused : names::kRefusedWords) {
        if (sameIgnoringCase(word, refused))
            return true;
    }
    return false;
}

void putGivenName(NameBuffer &name, NameStream &stream, const names::RaceNames &row)
{
    name.put(pick(stream, row.starts));
    if (static_cast<int>(stream.below(100)) < row.middlePercent)
        name.join(pick(stream, row.middles));
    name.join(pick(stream, row.ends));
}

// The given name, and after a space the family's, if the race has one;
// returns where the family name starts, or 0.
std::size_t putPersonName(NameBuffer &name, NameStream &stream, Race race)
{
    const names::RaceNames &row = names::raceNames(race);
    putGivenName(name, stream, row);
    const names::RaceNames &family =
        row.familyFirsts.empty() ? names::raceNames(row.borrowFrom) : row;
    if (family.familyFirsts.empty())
        return 0;
    // A half-elf's family is human or elven, half the time each.
    const names::RaceNames &halves =
        race == Race::HalfElves && stream.below(2) == 0 ? names::raceNames(Race::Elves) : family;
    const std::string_view first = pick(stream, halves.familyFirsts);
    std::string_view second = pick(stream, halves.familySeconds);
    while (sameIgnoringCase(first, second)) // no "Woodwood"
        second = pick(stream, halves.familySeconds);
    name.put(" ");
    const std::size_t familyStart = name.size;
    name.put(first);
    name.join(second);
    return familyStart;
}

NameBuffer townName(NameStream &stream)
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
    const std::string_view first = pick(stream, names::kTownFirsts);
    std::string_view second = pick(stream, names::kTownSeconds);
    while (sameIgnoringCase(first, second)) // no "Marshmarsh"
        second = pick(stream, names::kTownSeconds);
    NameBuffer name;
    name.put(chosen->before);
    name.put(first);
    name.join(second);
    name.put(chosen->after);
    return name;
}

// The head counts a person's race is drawn in proportion to, summed once
// for the whole town.
struct RaceWeights
{
    std::array<std::uint64_t, kRaceCount> counts{};
    std::uint64_t total = 0;

    explicit RaceWeights(const Profile &profile)
    {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            counts[i] = static_cast<std::uint64_t>(std::max(profile.races[i], 0));
            total += counts[i];
        }
    }
};

// In proportion to the profile's head counts; a profile of nobody (none is
// made) would be led by humans.
Race drawRace(NameStream &stream, const RaceWeights &weights)
{
    if (weights.total == 0)
        return Race::Humans;
    std::uint64_t roll = stream.below(weights.total);
    for (std::size_t i = 0; i < weights.counts.size(); ++i) {
        if (roll < weights.counts[i])
            return static_cast<Race>(i);
        roll -= weights.counts[i];
    }
    return Race::Others;
}

// The people named so far: their given names' lengths and first eight
// letters, so that a new name is checked against them without a string
// compared (the comparisons were a third of the names' cost).
struct GivenNames
{
    std::array<std::uint64_t, kClassCount + 1> keys{};
    std::size_t count = 0;

    // The given name starts the buffer: its first seven bytes are read in
    // one copy and cut to its length.
    static std::uint64_t keyOf(const NameBuffer &name, std::size_t givenLength)
    {
        std::uint64_t letters = 0;
        std::memcpy(&letters, name.text.data(), 7);
        if (givenLength < 7)
            letters &= (std::uint64_t{1} << (8 * givenLength)) - 1;
        return letters << 8 | givenLength;
    }
    bool has(std::uint64_t key) const
    {
        return std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count), key) !=
               keys.begin() + static_cast<std::ptrdiff_t>(count);
    }
};

// Redrawn until it is nobody else's in the town, nor the town's, and its
// given name is new there too while that is still easy to find.
Name uniqueName(NameStream &stream, Race race, const Names &names, GivenNames &given)
{
    constexpr int kGivenNameTries = 32;
    for (int attempt = 0;; ++attempt) {
        NameBuffer name;
        const std::size_t familyStart = putPersonName(name, stream, race);
        const std::string_view full = name.view();
        const std::string_view first = full.substr(0, familyStart ? familyStart - 1 : full.size());
        const std::string_view family = familyStart ? full.substr(familyStart) : std::string_view();
        // No refused word can come of the tables: their test tries every
        // word they make, so none is looked for here.
        if (full.size() > kMaxNameLength || first == names.town || family == names.town ||
            full == names.town)
            continue;
        const std::uint64_t key = GivenNames::keyOf(name, first.size());
        if (given.has(key)) {
            // Told apart by the family name once a new given name is hard to find.
            if (attempt < kGivenNameTries)
                continue;
            if (std::any_of(names.people.begin(), names.people.end(),
                            [&](const Person &p) { return p.name == full; }))
                continue;
        }
        given.keys[given.count++] = key;
        return Name(full);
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
    Names names;
    nameProfile(names, profile, seed, n, request);
    return names;
}

void nameProfile(Names &names, const Profile &profile, std::uint32_t seed, std::uint32_t n,
                 const GenerationRequest &request)
{
    NameStream stream(nameKey(seed, n, request));
    names.town.assign(townName(stream).view());
    names.people.clear();
    names.people.reserve(kClassCount + 1);
    GivenNames given;
    const RaceWeights weights(profile);
    const auto add = [&](CharacterClass c, std::int32_t level, bool sheriff) {
        const Race race = drawRace(stream, weights);
        names.people.push_back({uniqueName(stream, race, names, given), race, c, level, sheriff});
    };
    if (profile.sheriff)
        add(profile.sheriff->characterClass, profile.sheriff->level, true);
    for (int i = 0; i < kClassCount; ++i) {
        const auto c = static_cast<CharacterClass>(i);
        std::uint32_t filled = profile.levels.filledLevels(c);
        if (filled != 0)
            add(c, takeHighestLevel(filled), false);
    }
}

std::string townNameOf(std::uint32_t seed, std::uint32_t n, const GenerationRequest &request)
{
    NameStream stream(nameKey(seed, n, request));
    return std::string(townName(stream).view());
}

std::string_view personOf(Race race)
{
    return names::raceNames(race).person;
}

bool hasRefusedWord(std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" -", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (isRefused(text.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace quillmere
