#pragma once

#include "quillmere/generationrequest.h"
#include "quillmere/profile.h"
#include "quillmere/ruletables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names of a profile: its town's and its notable people's. A layer over
// the profile drawn from a stream of its own, so naming moves no die of it.
namespace quillmere {

// The longest name made, in bytes; every byte is a letter, a space, a hyphen
// or an apostrophe.
inline constexpr std::size_t kMaxNameLength = 40;

// A person's name, kept in place: a town's dozen or more names cost no
// allocation each (their strings were a fifth of naming a town). Reads as
// a string_view, and as a string where one is wanted.
class Name
{
public:
    Name() = default;
    // Keeps the first kMaxNameLength bytes of text: a name is never longer.
    explicit Name(std::string_view text)
        : length(static_cast<std::uint8_t>(std::min(text.size(), kMaxNameLength)))
    {
        std::copy_n(text.data(), length, bytes.data());
    }

    std::string_view view() const { return {bytes.data(), length}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    friend bool operator==(const Name &a, const Name &b) { return a.view() == b.view(); }
    friend bool operator==(const Name &a, std::string_view b) { return a.view() == b; }
    template <typename Stream>
    friend Stream &operator<<(Stream &out, const Name &name)
    {
        out << name.view();
        return out;
    }

private:
    std::array<char, kMaxNameLength> bytes{};
    std::uint8_t length = 0;
};

// One of a town's notable people: the sheriff, or the one inhabitant of a
// class at its highest level.
struct Person
{
    Name name;
    Race race = Race::Humans;
    CharacterClass characterClass = CharacterClass::Commoner;
    std::int32_t level = 0;
    bool sheriff = false;

    friend bool operator==(const Person &, const Person &) = default;
};

struct Names
{
    std::string town;
    std::vector<Person> people; // the sheriff first, then the classes in table order

    friend bool operator==(const Names &, const Names &) = default;
};

// The stream names are drawn from: SplitMix64, whose every step is defined
// on 64-bit unsigned integers, so the same key gives the same names on
// every platform.
class NameStream
{
public:
    explicit NameStream(std::uint64_t key)
        : state(key)
    {}

    std::uint64_t next();
    // A number from 0 to bound - 1; bound is from 1 to 2^32. The top 32 bits
    // scaled, not a division: a division was a tenth of the names' cost.
    std::uint64_t below(std::uint64_t bound) { return ((next() >> 32) * bound) >> 32; }

private:
    std::uint64_t state;
};

// The key of the profile a link makes: its seed, which press it is, and the
// five choices as the link gives them.
std::uint64_t nameKey(std::uint32_t seed, std::uint32_t n, const GenerationRequest &request);

// The names of profile, made by the n-th press with seed and request.
Names nameProfile(const Profile &profile, std::uint32_t seed, std::uint32_t n,
                  const GenerationRequest &request);
// The same, into names: what names profile after profile keeps its room.
void nameProfile(Names &names, const Profile &profile, std::uint32_t seed, std::uint32_t n,
                 const GenerationRequest &request);

// The town's name alone, as nameProfile gives it, for what shows no people
// (the picture): it is drawn first, so this costs a tenth of the whole.
std::string townNameOf(std::uint32_t seed, std::uint32_t n, const GenerationRequest &request);

// The one of a race that a person's line names: "Human", "Half-Orc".
std::string_view personOf(Race race);

// Whether text has a word that no name may have (kRefusedWords).
bool hasRefusedWord(std::string_view text);

} // namespace quillmere
