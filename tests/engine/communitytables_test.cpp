// The random source, the die, and every boundary of the community tables.
#include "scripteddice.h"

#include <quillmere/ruletables.h>
#include <quillmere/settlement.h>

#include <gtest/gtest.h>

#include <climits>

using namespace quillmere;

TEST(RandomSource, SequenceForSeedOne)
{
    RandomSource source;
    source.srand(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(source.rand());
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(RandomSource, StartsAtOneAndStaysWithinFifteenBits)
{
    RandomSource fresh;
    RandomSource seeded(1);
    RandomSource wide(0xFFFFFFFFu);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(fresh.rand(), seeded.rand());
        const int value = wide.rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RandomSource::kRandMax);
    }
}

TEST(RandomSource, DefaultGeneratorDrawsFromTheProcessSource)
{
    processRandomSource().srand(1);
    std::vector<DieRoll> log;
    CSettlement settlement;
    settlement.setRollLog(&log);
    for (int i = 0; i < 5; ++i)
        settlement.RollDie(100);
    std::vector<int> results;
    for (const DieRoll &roll : log)
        results.push_back(roll.result);
    EXPECT_EQ(results, (std::vector<int>{42, 68, 35, 1, 70}));
}

TEST(CommunityTables, SeededSequenceOfOperations)
{
    RandomSource source(1);
    SettlementProbe s(source);
    EXPECT_EQ(s.RollSizeClass(), 3);
    s.SetSizeClass(3);
    EXPECT_EQ(s.profile().size, "Village");
    EXPECT_EQ(s.m_nPopulation, 868);
    EXPECT_EQ(s.m_nGoldPieceLimit, 200);
    EXPECT_EQ(s.m_nPowerModifier, 1);
    EXPECT_EQ(s.m_nCommunityModifier, -1);
    s.RollAlignment();
    EXPECT_EQ(s.profile().alignment, "Lawful Good");
    s.ChoosePowerCenter(0);
    EXPECT_EQ(s.profile().powerCenter, "Conventional");
    // d20 of 1 (total 2) brought the d100 of 70: five draws in all.
    RandomSource expected(1);
    for (int i = 0; i < 5; ++i)
        expected.rand();
    EXPECT_EQ(source.state(), expected.state());
}

TEST(CommunityTables, RollSizeClassBoundaries)
{
    const std::pair<int, int> cases[] = {{1, 1},  {10, 1}, {11, 2}, {30, 2}, {31, 3},
                                         {50, 3}, {51, 4}, {70, 4}, {71, 5}, {85, 5},
                                         {86, 6}, {95, 6}, {96, 7}, {99, 7}, {100, 8}};
    for (const auto &[roll, code] : cases) {
        ScriptedDice dice{roll};
        EXPECT_EQ(CSettlement(dice).RollSizeClass(), code) << "d100 = " << roll;
    }
}

struct SizeRow
{
    int code;
    const char *name;
    int die;
    int lowest;
    int highest;
    int gold;
    int power;
    int community;
};

TEST(CommunityTables, SetSizeClassRollsWithinEachClass)
{
    const SizeRow rows[] = {
        {1, "Thorp", 60, 21, 80, 40, -1, -3},
        {2, "Hamlet", 320, 81, 400, 100, 0, -2},
        {3, "Village", 500, 401, 900, 200, 1, -1},
        {4, "Small Town", 1100, 901, 2000, 800, 2, 0},
        {5, "Large Town", 3000, 2001, 5000, 3000, 3, 3},
        {6, "Small City", 7000, 5001, 12000, 15000, 4, 6},
        {7, "Large City", 13000, 12001, 25000, 40000, 5, 9},
        {8, "Metropolis", 25000, 25001, 50000, 100000, 6, 12},
    };
    for (const SizeRow &row : rows) {
        for (const auto &[face, population] :
             {std::pair{1, row.lowest}, std::pair{row.die, row.highest}}) {
            ScriptedDice dice{face};
            SettlementProbe s(dice);
            std::vector<DieRoll> log;
            s.setRollLog(&log);
            s.SetSizeClass(row.code);
            EXPECT_EQ(s.profile().size, row.name);
            EXPECT_EQ(s.m_nPopulation, population) << row.name;
            EXPECT_EQ(s.m_nGoldPieceLimit, row.gold) << row.name;
            EXPECT_EQ(s.m_nPowerModifier, row.power) << row.name;
            EXPECT_EQ(s.m_nCommunityModifier, row.community) << row.name;
            EXPECT_EQ(sidesOf(log), std::vector<int>{row.die}) << row.name;
        }
    }
}

TEST(CommunityTables, SetSizeClassOutsideTheTableNamesErrorAndDrawsNothing)
{
    const int pastTheLast = static_cast<int>(kSizeClasses.size()) + 1;
    for (int code : {0, pastTheLast, -1, INT_MIN, INT_MAX}) {
        RandomSource source(77);
        SettlementProbe s(source);
        s.m_nPopulation = 123;
        s.SetSizeClass(code);
        EXPECT_EQ(s.profile().size, "Error");
        EXPECT_EQ(s.m_nPopulation, 123);
        EXPECT_EQ(source.state(), 77u);
    }
}

TEST(CommunityTables, SetSizeFromPopulationBoundaries)
{
    const std::pair<int, const char *> cases[] = {
        {INT_MIN, "Thorp"},      {0, "Thorp"},          {20, "Thorp"},
        {80, "Thorp"},           {81, "Hamlet"},        {400, "Hamlet"},
        {401, "Village"},        {900, "Village"},      {901, "Small Town"},
        {2000, "Small Town"},    {2001, "Large Town"},  {5000, "Large Town"},
        {5001, "Small City"},    {12000, "Small City"}, {12001, "Large City"},
        {25000, "Large City"},   {25001, "Metropolis"}, {1000000, "Metropolis"},
        {INT_MAX, "Metropolis"},
    };
    for (const auto &[population, name] : cases) {
        RandomSource source(8);
        SettlementProbe s(source);
        s.SetSizeFromPopulation(population);
        EXPECT_EQ(s.profile().size, name) << population;
        EXPECT_EQ(s.m_nPopulation, population);
        EXPECT_EQ(source.state(), 8u) << "drew a die for " << population;
    }
}

TEST(CommunityTables, RolledAlignmentBoundaries)
{
    const std::pair<int, const char *> cases[] = {
        {1, "Lawful Good"},     {35, "Lawful Good"},     {36, "Neutral Good"},
        {39, "Neutral Good"},   {40, "Chaotic Good"},    {41, "Chaotic Good"},
        {42, "Lawful Neutral"}, {61, "Lawful Neutral"},  {62, "True Neutral"},
        {63, "True Neutral"},   {64, "Chaotic Neutral"}, {65, "Lawful Evil"},
        {90, "Lawful Evil"},    {91, "Neutral Evil"},    {98, "Neutral Evil"},
        {99, "Chaotic Evil"},   {100, "Chaotic Evil"},
    };
    for (const auto &[roll, name] : cases) {
        ScriptedDice dice{roll};
        CSettlement s(dice);
        s.RollAlignment();
        EXPECT_EQ(s.profile().alignment, name) << "d100 = " << roll;
    }
}

TEST(CommunityTables, ChosenAlignment)
{
    // Code N is the table's N-th name; 0 and one past the last are none.
    const int pastTheLast = static_cast<int>(kAlignmentNames.size()) + 1;
    RandomSource source(4);
    CSettlement s(source);
    for (int code = 0; code <= pastTheLast; ++code) {
        s.SetAlignment(code);
        const std::string_view name = code == 0 || code == pastTheLast
                                          ? "Out of Range"
                                          : kAlignmentNames[static_cast<std::size_t>(code - 1)];
        EXPECT_EQ(s.profile().alignment, name) << code;
    }
    s.SetAlignment(-1);
    EXPECT_EQ(s.profile().alignment, "Out of Range");
    EXPECT_EQ(source.state(), 4u);
}

struct PowerCase
{
    int modifier;
    int code;
    std::vector<int> dice;
    const char *name;
};

TEST(CommunityTables, PowerCenter)
{
    // One past the table's last code.
    const int kUnknownPowerCenter = static_cast<int>(kPowerCenterNames.size()) + 1;
    const PowerCase cases[] = {
        {0, 0, {19}, "Magical"},
        {0, 0, {18}, "Nonstandard"},
        {0, 0, {14}, "Nonstandard"},
        {0, 0, {13, 6}, "Conventional"},
        {0, 0, {13, 5}, "Conventional/Monstrous"},
        {0, 0, {1, 1}, "Conventional/Monstrous"},
        {-1, 0, {20}, "Magical"}, // a Thorp needs a natural 20
        {-1, 0, {19}, "Nonstandard"},
        {6, 0, {13}, "Magical"}, // a Metropolis from 13 up
        {6, 0, {12}, "Nonstandard"},
        {6, 0, {7, 100}, "Conventional"},
        {0, 2, {20}, "Conventional/Monstrous"}, // the choice replaces the roll...
        {0, 4, {10, 50}, "Magical"},            // ...after the same draws
        {0, 1, {20}, "Conventional"},
        {0, 3, {1, 1}, "Nonstandard"},
        {0, kUnknownPowerCenter, {15}, "Nonstandard"}, // unknown codes keep the roll
        {0, -1, {10, 3}, "Conventional/Monstrous"},
    };
    for (const PowerCase &c : cases) {
        ScriptedDice dice;
        for (int d : c.dice)
            dice.push({d});
        SettlementProbe s(dice);
        s.m_nPowerModifier = c.modifier;
        s.ChoosePowerCenter(c.code);
        EXPECT_EQ(s.profile().powerCenter, c.name)
            << "modifier " << c.modifier << ", code " << c.code;
        EXPECT_TRUE(dice.exhausted()) << "modifier " << c.modifier << ", code " << c.code;
    }
}

TEST(CommunityTables, DieFollowsTheRemainderOfOneRand)
{
    // 32767 % 25000 + 1: the top of rand's range wraps to a low face.
    ScriptedDice dice{32768};
    EXPECT_EQ(CSettlement(dice).RollDie(25000), 7768);
}

// Codes 1 to N pick their row; every other code, 0 and negative ones
// included, takes the last row, as the original's else branch did.
TEST(CommunityTables, RacialMixAndSheriffKindCodesOutsideTheTableTakeTheLastRow)
{
    const std::pair<std::int32_t, std::string_view> mixes[] = {
        {1, "Isolated"},   {2, "Mixed"},       {3, "Integrated"},       {0, "Integrated"},
        {4, "Integrated"}, {-1, "Integrated"}, {INT_MIN, "Integrated"}, {INT_MAX, "Integrated"},
    };
    for (const auto &[code, name] : mixes)
        EXPECT_EQ(racialMixRow(code).name, name) << code;

    const std::pair<std::int32_t, int> kinds[] = {
        {1, 60}, {2, 80}, {3, 100}, {0, 100}, {4, 100}, {-7, 100}, {INT_MIN, 100},
    };
    for (const auto &[code, rollMax] : kinds)
        EXPECT_EQ(sheriffKindRow(code).rollMax, rollMax) << code;
}
