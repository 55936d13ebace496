#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

// The fixed rule tables of the generator, as data. The operations of
// CSettlement look rows up here; nothing else encodes a rule.
namespace quillmere {

// The row of a table that code 1 to N picks, where any other code takes the
// last row: the original's rule for racial mixes and sheriff kinds.
template <typename Row, std::size_t N>
constexpr const Row &rowOrLast(const std::array<Row, N> &rows, std::int32_t nCode)
{
    return nCode >= 1 && nCode < static_cast<std::int32_t>(N)
               ? rows[static_cast<std::size_t>(nCode - 1)]
               : rows.back();
}

struct SizeClassRow
{
    std::string_view name;
    int rollMax;        // highest d100 of RollSizeClass that picks this row
    int populationDie;  // sides of the population die
    int populationBase; // added to the population die
    int givenMax;       // highest given population that falls in this row
    int goldPieceLimit;
    int powerModifier;     // added to the power center d20
    int communityModifier; // added to every class's level roll
};

// Index 0 is SizeClass code 1 (Thorp).
inline constexpr std::array<SizeClassRow, 8> kSizeClasses{{
    {"Thorp", 10, 60, 20, 80, 40, -1, -3},
    {"Hamlet", 30, 320, 80, 400, 100, 0, -2},
    {"Village", 50, 500, 400, 900, 200, 1, -1},
    {"Small Town", 70, 1100, 900, 2000, 800, 2, 0},
    {"Large Town", 85, 3000, 2000, 5000, 3000, 3, 3},
    {"Small City", 95, 7000, 5000, 12000, 15000, 4, 6},
    {"Large City", 99, 13000, 12000, 25000, 40000, 5, 9},
    {"Metropolis", 100, 25000, 25000, INT_MAX, 100000, 6, 12},
}};
inline constexpr std::string_view kUnknownSizeName = "Error";

// Index 0 is AlignmentKind code 1.
inline constexpr std::array<std::string_view, 9> kAlignmentNames{
    "Lawful Good",     "Neutral Good", "Chaotic Good", "Lawful Neutral", "True Neutral",
    "Chaotic Neutral", "Lawful Evil",  "Neutral Evil", "Chaotic Evil"};
inline constexpr std::string_view kUnknownAlignmentName = "Out of Range";

struct RolledAlignmentRow
{
    int rollMax; // highest d100 that gives this alignment
    int code;    // AlignmentKind
};
inline constexpr std::array<RolledAlignmentRow, 9> kRolledAlignments{{
    {35, 1},
    {39, 2},
    {41, 3},
    {61, 4},
    {63, 5},
    {64, 6},
    {90, 7},
    {98, 8},
    {100, 9},
}};

// Index 0 is PowerCenterKind code 1.
inline constexpr std::array<std::string_view, 4> kPowerCenterNames{
    "Conventional", "Conventional/Monstrous", "Nonstandard", "Magical"};

struct PowerCenterBand
{
    int totalMin; // lowest d20 + power modifier that falls in this band
    int code;     // PowerCenterKind
};
// Searched from the top; the last band takes every lower total.
inline constexpr std::array<PowerCenterBand, 3> kPowerCenterBands{{
    {19, 4},
    {14, 3},
    {INT_MIN, 1},
}};
inline constexpr int kConventionalCode = 1;
inline constexpr int kMonstrousCode = 2;
inline constexpr int kMonstrousRollMax = 5; // a d100 this low in the Conventional band

enum class CharacterClass {
    Barbarian,
    Bard,
    Cleric,
    Druid,
    Fighter,
    Monk,
    Paladin,
    Ranger,
    Rogue,
    Sorcerer,
    Wizard,
    Adept,
    Expert,
    Noble,
    Warrior,
    Commoner
};
inline constexpr int kClassCount = 16;
inline constexpr int kMaxLevel = 20;

constexpr int classIndex(CharacterClass c)
{
    return static_cast<int>(c);
}

struct ClassRow
{
    std::string_view name;
    int die;          // sides of the highest-level die
    int bonus;        // added to die + community modifier
    int pyramidFloor; // the pyramid fills the levels above this one
};
inline constexpr std::array<ClassRow, kClassCount> kClasses{{
    {"Barbarian", 4, 0, 0},
    {"Bard", 6, 0, 0},
    {"Cleric", 6, 0, 0},
    {"Druid", 6, 0, 0},
    {"Fighter", 8, 0, 0},
    {"Monk", 4, 0, 0},
    {"Paladin", 3, 0, 0},
    {"Ranger", 3, 0, 0},
    {"Rogue", 8, 0, 0},
    {"Sorcerer", 4, 0, 0},
    {"Wizard", 4, 0, 0},
    {"Adept", 6, 0, 1},
    {"Expert", 10, 2, 1},
    {"Noble", 4, 0, 1},
    {"Warrior", 7, 1, 1},
    {"Commoner", 13, 3, 1},
}};

constexpr const ClassRow &classRow(CharacterClass c)
{
    return kClasses[static_cast<std::size_t>(c)];
}

// Small communities (modifier below this) get two extra d100 draws that may
// boost the Ranger and the Druid.
inline constexpr int kSmallCommunityModifierBelow = -1;
inline constexpr int kBoostRollBelow = 6;
inline constexpr int kRangerBoost = 10;
inline constexpr int kDruidBoostedLevel = 10;

// Shares of the population left over after the pyramids, in the order taken.
inline constexpr double kCommonerShare = 0.91;
inline constexpr double kWarriorShare = 0.05;
inline constexpr double kExpertShare = 0.03;

struct SheriffKindRow
{
    int rollMax;               // highest d100 that gives this kind
    CharacterClass levelClass; // whose class and highest level the sheriff takes
    int levelDivisor;          // ... divided by this
};
// Index 0 is SheriffKind code 1. Code 3 is also the rule for any unknown code.
inline constexpr std::array<SheriffKindRow, 3> kSheriffKinds{{
    {60, CharacterClass::Warrior, 1},
    {80, CharacterClass::Fighter, 2},
    {100, CharacterClass::Fighter, 1},
}};
constexpr const SheriffKindRow &sheriffKindRow(std::int32_t nCode)
{
    return rowOrLast(kSheriffKinds, nCode);
}

// Others is the remainder of the population, never a share of it.
enum class Race { Humans, Halflings, Elves, Dwarves, Gnomes, HalfElves, HalfOrcs, Others };
inline constexpr int kRaceCount = 8;
inline constexpr int kSharedRaceCount = kRaceCount - 1;
inline constexpr std::array<std::string_view, kRaceCount> kRaceNames{
    "Humans", "Halflings", "Elves", "Dwarves", "Gnomes", "Half-Elves", "Half-Orcs", "Others"};

constexpr std::size_t raceIndex(Race race)
{
    return static_cast<std::size_t>(race);
}

struct RacialMixRow
{
    std::string_view name;
    std::array<double, kSharedRaceCount> shares; // 0 for a race the mix leaves out
};
// Index 0 is RacialMix code 1; any code other than 1 and 2 uses the last row.
inline constexpr std::array<RacialMixRow, 3> kRacialMixes{{
    {"Isolated", {0.96, 0.02, 0.01, 0, 0, 0, 0}},
    {"Mixed", {0.79, 0.09, 0.05, 0.03, 0.02, 0.01, 0.01}},
    {"Integrated", {0.37, 0.20, 0.18, 0.10, 0.07, 0.05, 0.03}},
}};

constexpr const RacialMixRow &racialMixRow(std::int32_t nCode)
{
    return rowOrLast(kRacialMixes, nCode);
}

// The names of a table's rows, in code order, as one list.
template <const auto &rows>
constexpr auto namesOf()
{
    std::array<std::string_view, rows.size()> names{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        names[i] = rows[i].name;
    return names;
}
inline constexpr auto kSizeNames = namesOf<kSizeClasses>();
inline constexpr auto kRacialMixNames = namesOf<kRacialMixes>();

} // namespace quillmere
