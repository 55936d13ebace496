// The names of 100,000 links: what every town's names must be, and how
// varied they are (printed, for the record).
#include <quillmere/generate.h>
#include <quillmere/names.h>
#include <quillmere/nametables.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace quillmere;

namespace {

constexpr std::uint32_t kLinks = 100'000;

// Link i: seed i, the press (i % 3) + 1, and every code of every choice in turn.
struct NamedLink
{
    Profile profile;
    Names names;
    GenerationRequest request;
};

NamedLink namedLink(std::uint32_t i)
{
    const GenerationRequest request{
        static_cast<std::int32_t>(i % 9), static_cast<std::int32_t>(i / 9 % 5),
        static_cast<std::int32_t>(i / 45 % 10), static_cast<std::int32_t>(i / 450 % 4), 0};
    const std::uint32_t n = i % 3 + 1;
    RandomSource source(i);
    Outcome outcome;
    for (std::uint32_t press = 0; press < n; ++press)
        outcome = generateProfile(request, source);
    const Profile profile = std::get<Profile>(outcome);
    return {profile, nameProfile(profile, i, n, request), request};
}

bool inAlphabet(const std::string &name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' ||
               c == '\'';
    });
}

std::vector<std::string> wordsOf(const std::string &name)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : name + " ") {
        if (c == ' ' || c == '-') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return words;
}

// Of the most common 1 % of distinct names, the largest share of all draws
// that one of them takes.
double topShare(const std::map<std::string, int> &counts, int draws)
{
    int most = 0;
    for (const auto &[name, count] : counts)
        most = std::max(most, count);
    return static_cast<double>(most) / draws;
}

class HundredThousandLinks : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        links = new std::vector<NamedLink>;
        links->reserve(kLinks);
        for (std::uint32_t i = 0; i < kLinks; ++i)
            links->push_back(namedLink(i));
    }
    static void TearDownTestSuite() { delete links; }
    static std::vector<NamedLink> *links;
};
std::vector<NamedLink> *HundredThousandLinks::links = nullptr;

} // namespace

TEST_F(HundredThousandLinks, EveryNameIsWellFormedAndUniqueInItsTown)
{
    std::set<std::string> refused(names::kRefusedWords.begin(), names::kRefusedWords.end());
    for (std::uint32_t i = 0; i < kLinks; ++i) {
        const Names &names = (*links)[i].names;
        std::set<std::string> seen{names.town};
        std::vector<std::string> all{names.town};
        for (const Person &person : names.people) {
            ASSERT_TRUE(seen.insert(person.name).second)
                << "link " << i << ": " << person.name << " twice, or named like the town";
            all.push_back(person.name);
        }
        for (const std::string &name : all) {
            ASSERT_FALSE(name.empty()) << "link " << i;
            ASSERT_LE(name.size(), kMaxNameLength) << "link " << i << ": " << name;
            ASSERT_TRUE(inAlphabet(name)) << "link " << i << ": " << name;
            for (const std::string &word : wordsOf(name))
                ASSERT_FALSE(refused.contains(word)) << "link " << i << ": " << name;
        }
        // Nobody bears the town's name as a word of theirs either.
        for (const Person &person : names.people) {
            for (const std::string &word : wordsOf(person.name))
                ASSERT_NE(wordsOf(names.town), std::vector<std::string>{word})
                    << "link " << i << ": " << person.name << " in " << names.town;
        }
    }
}

TEST_F(HundredThousandLinks, PeopleAreTheSheriffAndEachClassAtItsTop)
{
    for (std::uint32_t i = 0; i < kLinks; i += 97) {
        const auto &[profile, names, request] = (*links)[i];
        std::vector<Person> expected;
        auto person = names.people.begin();
        if (profile.sheriff) {
            ASSERT_NE(person, names.people.end());
            EXPECT_TRUE(person->sheriff);
            EXPECT_EQ(person->characterClass, profile.sheriff->characterClass);
            EXPECT_EQ(person->level, profile.sheriff->level);
            ++person;
        }
        for (int c = 0; c < kClassCount; ++c) {
            const auto cls = static_cast<CharacterClass>(c);
            std::uint32_t filled = profile.levels.filledLevels(cls);
            if (filled == 0)
                continue;
            ASSERT_NE(person, names.people.end()) << "link " << i;
            EXPECT_FALSE(person->sheriff);
            EXPECT_EQ(person->characterClass, cls);
            EXPECT_EQ(person->level, takeHighestLevel(filled));
            EXPECT_GT(profile.count(person->race), 0) << "link " << i << ": nobody of that race";
            ++person;
        }
        EXPECT_EQ(person, names.people.end()) << "link " << i;
    }
}

TEST_F(HundredThousandLinks, NamesAreVariedAndRacesFollowTheHeadCounts)
{
    std::map<std::string, int> towns;
    std::array<std::map<std::string, int>, kRaceCount> byRace;
    std::array<int, kRaceCount> draws{};
    long long isolatedPeople = 0;
    long long isolatedHumans = 0;
    for (const auto &[profile, names, request] : *links) {
        ++towns[names.town];
        for (const Person &person : names.people) {
            ++byRace[raceIndex(person.race)][person.name];
            ++draws[raceIndex(person.race)];
            if (request.nRacialMix == 1) {
                ++isolatedPeople;
                isolatedHumans += person.race == Race::Humans;
            }
        }
    }
    std::printf("%u links: %zu distinct town names, the most common %.3f %% of towns\n", kLinks,
                towns.size(), 100 * topShare(towns, static_cast<int>(kLinks)));
    for (std::size_t r = 0; r < kRaceCount; ++r)
        std::printf("  %-10s %7d people, %7zu distinct names, the most common %.3f %%\n",
                    std::string(kRaceNames[r]).c_str(), draws[r], byRace[r].size(),
                    draws[r] ? 100 * topShare(byRace[r], draws[r]) : 0.0);
    std::printf("  Isolated towns: %.1f %% of their people human\n",
                100.0 * static_cast<double>(isolatedHumans) / static_cast<double>(isolatedPeople));

    // No town name, nor any race's name, is worn by more than 0.5 % of its draws.
    EXPECT_LT(topShare(towns, static_cast<int>(kLinks)), 0.005);
    EXPECT_GT(towns.size(), 10'000u);
    for (std::size_t r = 0; r < kRaceCount; ++r) {
        if (draws[r] > 1000) {
            EXPECT_LT(topShare(byRace[r], draws[r]), 0.005) << kRaceNames[r];
        }
    }
    EXPECT_GT(isolatedHumans * 100, isolatedPeople * 85);
}

// A few names pinned, so that a change of the tables or the stream (which
// renames every kept town) is made on purpose.
TEST(Names, AreTheSameForTheSameLinkAndChangeWithIt)
{
    const NamedLink first = namedLink(1);
    EXPECT_EQ(first.names, namedLink(1).names);
    EXPECT_EQ(nameProfile(first.profile, 1, 1, first.request).town, "Fernholm");
    // One field of the link changed, another town.
    EXPECT_NE(nameProfile(first.profile, 1, 2, first.request).town,
              nameProfile(first.profile, 1, 1, first.request).town);
    GenerationRequest other = first.request;
    other.nAlignment += 1;
    EXPECT_NE(nameProfile(first.profile, 1, 1, other).town,
              nameProfile(first.profile, 1, 1, first.request).town);
}

TEST(Names, RefusedWordsAreWholeWordsInAnyCase)
{
    for (const auto &[text, refused] :
         std::vector<std::pair<std::string_view, bool>>{{"Null", true},
                                                        {"Old NULL Cross", true},
                                                        {"Yes-Ford", true},
                                                        {"Nullbrook", false},
                                                        {"Cassandra", false},
                                                        {"Anon", false}})
        EXPECT_EQ(hasRefusedWord(text), refused) << text;
}

// The generator looks for no refused word: every word the tables can make
// is tried here instead, joined as they are (with a letter of three in a
// row dropped at the join, and without), and the longest name is measured.
TEST(Names, NoWordTheTablesCanMakeIsRefusedAndNoNameIsTooLong)
{
    const auto joined = [](std::string_view a, std::string_view b) {
        std::vector<std::string> words{std::string(a) + std::string(b)};
        if (!b.empty())
            words.push_back(std::string(a) + std::string(b.substr(1)));
        return words;
    };
    std::size_t longestName = 0;
    std::size_t words = 0;
    for (const names::RaceNames &row : names::kRaceNameParts) {
        std::size_t longestGiven = 0;
        std::vector<std::string> starts(row.starts.begin(), row.starts.end());
        for (const std::string_view start : row.starts)
            for (const std::string_view middle : row.middles)
                for (const std::string &word : joined(start, middle))
                    starts.push_back(word);
        for (const std::string &start : starts)
            for (const std::string_view end : row.ends)
                for (const std::string &word : joined(start, end)) {
                    ++words;
                    EXPECT_FALSE(hasRefusedWord(word)) << word;
                    longestGiven = std::max(longestGiven, word.size());
                }
        std::size_t longestFamily = 0;
        for (const names::RaceNames *family :
             {&row, &names::raceNames(row.borrowFrom), &names::raceNames(Race::Elves)})
            for (const std::string_view first : family->familyFirsts)
                for (const std::string_view second : family->familySeconds)
                    for (const std::string &word : joined(first, second)) {
                        ++words;
                        EXPECT_FALSE(hasRefusedWord(word)) << word;
                        longestFamily = std::max(longestFamily, word.size());
                    }
        longestName = std::max(longestName, longestGiven + 1 + longestFamily);
    }
    std::size_t longestTown = 0;
    for (const std::string_view first : names::kTownFirsts)
        for (const std::string_view second : names::kTownSeconds)
            for (const std::string &word : joined(first, second)) {
                EXPECT_FALSE(hasRefusedWord(word)) << word;
                for (const names::TownPattern &pattern : names::kTownPatterns) {
                    const std::string town =
                        std::string(pattern.before) + word + std::string(pattern.after);
                    EXPECT_FALSE(hasRefusedWord(town)) << town;
                    longestTown = std::max(longestTown, town.size());
                }
            }
    EXPECT_LE(longestName, kMaxNameLength);
    EXPECT_LE(longestTown, kMaxNameLength);
    EXPECT_GT(words, 10'000u);
}
