// What a run writes: the profiles the engine gives for the same seed and
// choices, in each format, streamed and stopped as a reader wants.
#include "clirun.h"

#include <quillmere/formats/format.h>
#include <quillmere/generate.h>
#include <quillmere/settlement.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>

using namespace quillmere;
using namespace quillmere::cli;

namespace {

// The dialog: one source seeded once, a fresh generator per press.
std::vector<std::string> dialogProfiles(std::uint32_t seed, GenerationRequest request, int presses)
{
    // The source lives outside the loop, so each new CSettlement goes on where the last one
    // stopped drawing. Creating it inside would give the same profile for every press. The results
    // keep the engine's CRLF line ends.
    RandomSource source(seed);
    std::vector<std::string> profiles;
    for (int i = 0; i < presses; ++i)
        profiles.push_back(CSettlement(source).Generate(request));
    return profiles;
}

std::string withLf(std::string text)
{
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR is dropped only when an LF follows it; a lone CR stays and would show up in a
        // comparison.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    }
    return lf;
}

// Lays profiles out as a text run does: each ends in eol, with one empty line between two of them.
// "A" and "B" with "\n" give "A\n\nB\n".
std::string joined(const std::vector<std::string> &profiles, std::string_view eol)
{
    std::string all;
    for (const std::string &profile : profiles) {
        if (!all.empty())
            all += eol;
        all += profile;
        all += eol;
    }
    return all;
}

// Counts as the profile prints them, written without the engine's formatter.
std::string grouped(long long value)
{
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 at i = 4, then 1,234,567 at i = 1, and i = -2 ends the loop. The value must not be
    // negative, as a minus sign would be counted as a digit.
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    return digits;
}

// The same choices twice, as arguments for the command and as a request for the engine. The
// request is filled by position: size, power center, alignment, racial mix, population. So {6, 4,
// 9, 2, 0} is small-city, magical, chaotic-evil, mixed and a rolled population.
struct Choices
{
    std::vector<std::string> args;
    GenerationRequest request;
};

const std::vector<Choices> kChoices{
    {{}, {}},
    {{"--size", "small-city", "--alignment", "chaotic-evil", "--power-center", "magical", "--mix",
      "mixed"},
     {6, 4, 9, 2, 0}},
    {{"--size", "thorp", "--mix", "isolated"}, {1, 0, 0, 1, 0}},
    {{"--population", "1500", "--power-center", "2"}, {0, 2, 0, 0, 1500}},
    {{"--population", "2147483647", "--alignment", "5"}, {0, 0, 5, 0, 2147483647}},
};

// Both lists are taken by value, so adding arguments leaves the shared table of choices as it was.
std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

TEST(Output, SeedOneGivesTheSeededExample)
{
    const CliRun run = runCli({"--seed", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = splitLines(run.out);
    // The slice of eight lines below needs at least that many.
    ASSERT_GE(lines.size(), 8u);
    // Written out by hand, so a change in the engine's results is noticed here even though the
    // comparison with dialogProfiles would follow it. The races add up to the population: 833 + 17
    // + 8 + 10 = 868.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{
                  "Village", "Population: 868", "Power Center: Conventional",
                  "Alignment: Lawful Good", "Gold Piece Limit: 200; Ready Cash: 8,600",
                  "Isolated; Humans: 833; Halflings: 17; Elves: 8; Dwarves: 0; Gnomes: 0; "
                  "Half-Elves: 0; Half-Orcs: 0; Others: 10",
                  "", "Guards: 8; Militia: 43"}));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    EXPECT_EQ(run.out, withLf(dialogProfiles(1, {}, 1)[0]) + "\n");
}

TEST(Output, CountContinuesOneSourceLikePressesOfTheDialog)
{
    for (const Choices &choices : kChoices) {
        SCOPED_TRACE(testing::PrintToString(choices.args));
        const std::vector<std::string> presses = dialogProfiles(7, choices.request, 3);
        std::vector<std::string> lf;
        for (const std::string &profile : presses)
            lf.push_back(withLf(profile));

        const CliRun three = runCli(with(choices.args, {"--seed", "7", "--count", "3"}));
        ASSERT_EQ(three.status, 0) << three.err;
        EXPECT_EQ(three.out, joined(lf, "\n"));
        EXPECT_EQ(three.err, "");

        const CliRun crlf = runCli(with(choices.args, {"--seed", "7", "--count", "3", "--crlf"}));
        // The engine's own text already has CRLF inside, so the profiles are used as they come and
        // only the separators differ from the LF run.
        EXPECT_EQ(crlf.out, joined(presses, "\r\n"));

        // The second profile is the source's second, not a fresh first one.
        const CliRun one = runCli(with(choices.args, {"--seed", "7"}));
        EXPECT_EQ(one.out, lf[0] + "\n");
        // The run for one profile ends with its line end; one more character, the empty line,
        // comes before the second profile. If the first has 300 characters, the single run has 301
        // and the second profile starts at 302.
        EXPECT_NE(three.out.substr(one.out.size() + 1, lf[1].size()), lf[0]);
    }
}

TEST(Output, WithoutSeedTheClockSeedsAndIsEchoed)
{
    // The lambda captures nothing, so it converts to the function pointer runCli takes, and the
    // test does not depend on the real clock.
    const CliRun run = runCli({"--count", "2"}, SIZE_MAX, [] { return 1712345678u; });
    EXPECT_EQ(run.status, 0);
    // The echo goes to stderr, which is why stdout can be compared byte for byte with a run that
    // was given the seed.
    EXPECT_EQ(run.err, "quillmere-cli: seed 1712345678 (repeat with --seed 1712345678)\n");
    EXPECT_EQ(run.out, runCli({"--seed", "1712345678", "--count", "2"}).out);
}

TEST(Output, JsonLinesCarryTheTextAndFieldsThatAgreeWithIt)
{
    // These two show at the end that both forms of the sheriff line really occurred; otherwise one
    // branch below could go untested.
    bool sawSheriff = false;
    bool sawNoSheriff = false;
    for (const Choices &choices : kChoices) {
        SCOPED_TRACE(testing::PrintToString(choices.args));
        const int kCount = 40;
        const std::vector<std::string> presses = dialogProfiles(11, choices.request, kCount);
        const CliRun run = runCli(with(
            choices.args, {"--seed", "11", "--count", std::to_string(kCount), "--format", "json"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = splitLines(run.out);
        // One line for each profile, plus the empty element after the last line end.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount) + 1);
        EXPECT_EQ(lines.back(), "");

        for (int i = 0; i < kCount; ++i) {
            SCOPED_TRACE(i);
            // ordered_json keeps keys in the order they were written. The default json type sorts
            // them as strings, which would put "10" before "9" and spoil the check on the order of
            // levels.
            const auto j = nlohmann::ordered_json::parse(lines[static_cast<std::size_t>(i)]);
            const std::string text = j.at("text").get<std::string>();
            EXPECT_EQ(text, presses[static_cast<std::size_t>(i)]);

            // The text again, from the typed fields alone.
            const auto &r = j.at("races");
            // Piecing the text together again checks each field's value and leaves no part of the
            // text without a field. The literals, down to the double space after "Sheriff:", have
            // to match the engine's text exactly.
            std::string rebuilt =
                j.at("size").get<std::string>() +
                "\r\nPopulation: " + grouped(j.at("population").get<int>()) +
                "\r\nPower Center: " + j.at("powerCenter").get<std::string>() +
                "\r\nAlignment: " + j.at("alignment").get<std::string>() +
                "\r\nGold Piece Limit: " + grouped(j.at("goldPieceLimit").get<int>()) +
                "; Ready Cash: " + grouped(j.at("readyCash").get<long long>()) + "\r\n" +
                j.at("racialMix").get<std::string>();
            for (const auto &[key, label] :
                 std::vector<std::pair<std::string, std::string>>{{"humans", "Humans"},
                                                                  {"halflings", "Halflings"},
                                                                  {"elves", "Elves"},
                                                                  {"dwarves", "Dwarves"},
                                                                  {"gnomes", "Gnomes"},
                                                                  {"halfElves", "Half-Elves"},
                                                                  {"halfOrcs", "Half-Orcs"},
                                                                  {"others", "Others"}})
                rebuilt += "; " + label + ": " + grouped(r.at(key).get<int>());
            rebuilt += "\r\n\r\nGuards: " + grouped(j.at("guards").get<int>()) +
                       "; Militia: " + grouped(j.at("militia").get<int>()) + "\r\n";
            const auto &sheriff = j.at("sheriff");
            if (sheriff.is_null()) {
                rebuilt += "No Sheriff";
                sawNoSheriff = true;
            } else {
                rebuilt += "Sheriff:  " + sheriff.at("class").get<std::string>() + " lvl-" +
                           std::to_string(sheriff.at("level").get<int>());
                sawSheriff = true;
            }
            // Starting at -1 lets the first class be row 0 of kClasses. Each later one must have a
            // higher row, which also rules out a class listed twice.
            int lastClass = -1;
            for (const auto &cls : j.at("classes")) {
                const std::string name = cls.at("class").get<std::string>();
                const auto row = std::find_if(kClasses.begin(), kClasses.end(),
                                              [&](const ClassRow &c) { return c.name == name; });
                ASSERT_NE(row, kClasses.end()) << name;
                EXPECT_GT(row - kClasses.begin(), lastClass) << "roster order";
                lastClass = static_cast<int>(row - kClasses.begin());
                rebuilt += "\r\n" + name + ":";
                // Starts above the first level, which must therefore be 20 or lower; each level
                // after it must be lower than the one before.
                int lastLevel = 21;
                ASSERT_FALSE(cls.at("levels").empty());
                for (const auto &[level, count] : cls.at("levels").items()) {
                    EXPECT_LT(std::stoi(level), lastLevel) << "highest level first";
                    lastLevel = std::stoi(level);
                    EXPECT_GT(count.get<int>(), 0);
                    // Each entry has a space before it and after its semicolon, so two entries are
                    // two spaces apart: 2 at level 3 and 10 at level 1 give " 2 level-3;  10
                    // level-1; ".
                    rebuilt += ' ';
                    rebuilt += grouped(count.get<int>()) + " level-" + level + "; ";
                }
            }
            EXPECT_EQ(rebuilt, text);
            EXPECT_FALSE(j.contains("rolls"));
        }
    }
    EXPECT_TRUE(sawSheriff);
    EXPECT_TRUE(sawNoSheriff);
}

namespace {

// Every value the source hands out, to check the dice against.
class RecordingSource : public RandomSource
{
public:
    using RandomSource::RandomSource;
    // Keeps the raw value as it was handed out, before it is reduced to a die's sides, so that the
    // reduction itself can be checked.
    int rand() override
    {
        const int value = RandomSource::rand();
        values.push_back(value);
        return value;
    }
    std::vector<int> values;
};

struct Draw
{
    int sides;
    int result;
};

} // namespace

TEST(Output, ExplainListsExactlyTheDrawsTheEngineMade)
{
    // The seeded example's draws, in order.
    const CliRun example = runCli({"--seed", "1", "--explain"});
    const std::string plain = runCli({"--seed", "1"}).out;
    // Cutting off the plain run's length leaves just the list of dice, which is sound only if the
    // profile comes first and unchanged.
    ASSERT_EQ(example.out.substr(0, plain.size()), plain) << "the profile itself is unchanged";
    const std::vector<std::string> block = splitLines(example.out.substr(plain.size()));
    ASSERT_GE(block.size(), 5u);
    EXPECT_EQ(block[0], "");
    EXPECT_EQ(block[2], "Size class: d100 = 42 -> Village");
    EXPECT_EQ(block[3], "Population: d500 = 468 + 400 = 868");
    std::vector<int> results;
    // The first group is the number of sides and the second the result: "Size class: d100 = 42 ->
    // Village" gives 100 and 42. Whatever follows the result is free text.
    const std::regex roll(R"(^[A-Za-z ]+: d(\d+) = (\d+)\b.*$)");
    // Elements 0 and 1 come before the rolls and the last is the empty one after the final line
    // end. Every line between must be a roll, or the test stops there.
    for (std::size_t i = 2; i + 1 < block.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(block[i], m, roll)) << block[i];
        results.push_back(std::stoi(m[2]));
    }
    EXPECT_EQ(block.back(), "");
    EXPECT_EQ(results, (std::vector<int>{42, 468, 35, 1, 10, 25, 1, 3, 5, 3, 6, 2,
                                         2,  1,   2,  4, 4,  3,  4, 7, 4, 3, 3}));

    // Many profiles and choices, in JSON: one roll per value the source gave.
    for (const Choices &choices : kChoices) {
        SCOPED_TRACE(testing::PrintToString(choices.args));
        const int kCount = 30;
        // The same seed as the run below, so both draw the same sequence of values.
        RecordingSource source(5);
        std::vector<std::size_t> drawsPerProfile;
        for (int i = 0; i < kCount; ++i) {
            // The source keeps recording across profiles; the growth during one Generate call is
            // the number of draws that profile took.
            const std::size_t before = source.values.size();
            CSettlement(source).Generate(choices.request);
            drawsPerProfile.push_back(source.values.size() - before);
        }
        const CliRun run =
            runCli(with(choices.args, {"--seed", "5", "--count", std::to_string(kCount), "--format",
                                       "json", "--explain"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = splitLines(run.out);
        // Runs on through all profiles and is not reset, because they share one source.
        std::size_t next = 0;
        for (int i = 0; i < kCount; ++i) {
            const auto j = nlohmann::json::parse(lines[static_cast<std::size_t>(i)]);
            const auto &rolls = j.at("rolls");
            ASSERT_EQ(rolls.size(), drawsPerProfile[static_cast<std::size_t>(i)]);
            for (const auto &r : rolls) {
                const std::string die = r.at("die").get<std::string>();
                const int sides = std::stoi(die.substr(1));
                const int result = r.at("result").get<int>();
                // A raw value becomes a die by remainder plus one: 141 on a d100 gives 141 % 100 +
                // 1 = 42. The sides come from the name of the die without its "d".
                EXPECT_EQ(result, source.values[next++] % sides + 1) << die;
                EXPECT_EQ(r.at("effect").get<std::string>().rfind(
                              die + " = " + std::to_string(result), 0),
                          0u);
                EXPECT_FALSE(r.at("purpose").get<std::string>().empty());
            }
        }
        // Together with the counts for each profile this shows that no drawn value is left without
        // a roll.
        EXPECT_EQ(next, source.values.size());
    }
}

TEST(Output, MarkdownHasHeadingListRaceTableAndLevelTable)
{
    RandomSource source(1);
    // The same profile directly from the engine, as the source of the expected class table.
    // std::get throws if the result holds something other than a Profile.
    const auto profile = std::get<Profile>(generateProfile({}, source));

    const CliRun run = runCli({"--seed", "1", "--format", "markdown"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    EXPECT_EQ(lines[0], "## Village, population 868");
    for (const char *line :
         {"- Power center: Conventional", "- Alignment: Lawful Good", "- Ready cash: 8,600 gp",
          "- Racial mix: Isolated", "- Sheriff: Warrior, level 3", "| Humans | 833 |",
          "| Half-Orcs | 0 |", "| Others | 10 |"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // The class table: one column per level that occurs, a row per class.
    const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("| Class |", 0) == 0;
    });
    ASSERT_NE(header, lines.end());
    std::vector<int> columns;
    std::string expectedHeader = "| Class |";
    // Goes from the highest level down and adds a column as soon as one class has someone at that
    // level. The break keeps a level shared by several classes from being added again.
    for (int level = kMaxLevel; level >= 1; --level) {
        for (std::size_t c = 0; c < kClassCount; ++c) {
            if (profile.count(static_cast<CharacterClass>(c), level) > 0) {
                columns.push_back(level);
                expectedHeader += " Level " + std::to_string(level) + " |";
                break;
            }
        }
    }
    EXPECT_EQ(*header, expectedHeader);
    // Skips the header and the separator row that a Markdown table has under it.
    auto row = header + 2;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const auto cls = static_cast<CharacterClass>(c);
        if (!profile.hasMembers(cls))
            continue;
        ASSERT_NE(row, lines.end());
        std::string expected = "| " + std::string(kClasses[c].name) + " |";
        // A level without members leaves its cell empty rather than showing 0: with 3 in the first
        // column and none in the second, the row ends in "| 3 | |".
        for (const int level : columns) {
            const int n = profile.count(cls, level);
            if (n > 0)
                expected += ' ' + grouped(n);
            expected += " |";
        }
        EXPECT_EQ(*row++, expected);
    }
    EXPECT_EQ(*row, "") << "the table ends the profile";

    // Two profiles: one blank line between them, none after.
    const CliRun two = runCli({"--seed", "1", "--format", "markdown", "--count", "2"});
    // The extra 4 characters are the line break of the empty line and the "## " that opens the
    // second heading.
    EXPECT_EQ(two.out.substr(0, run.out.size() + 4), run.out + "\n## ");
    EXPECT_EQ(two.out.find("\n\n\n"), std::string::npos);
}

TEST(Output, ExplainInMarkdownFollowsTheProfile)
{
    const std::string plain = runCli({"--seed", "1", "--format", "markdown"}).out;
    const CliRun run = runCli({"--seed", "1", "--format", "markdown", "--explain"});
    ASSERT_EQ(run.out.substr(0, plain.size()), plain);
    const std::vector<std::string> block = splitLines(run.out.substr(plain.size()));
    EXPECT_EQ(block[1], "### Dice, in the order drawn");
    // In Markdown the rolls are a numbered list, but after the number the wording is that of the
    // text format, as the same first roll shows there.
    EXPECT_EQ(block[3], "1. Size class: d100 = 42 -> Village");
    // The last of the example's 23 draws. The result 3 is turned into a level: 3 - 1 + 3 = 5.
    EXPECT_EQ(block[25], "23. Commoner: d13 = 3 - 1 + 3 = 5 -> highest level 5");
    // The 23 rolls fill elements 3 to 25, and one element remains for what follows the last line
    // break.
    EXPECT_EQ(block.size(), 27u);
}

namespace {

// Records how the output arrives.
class ChunkSink : public OutputSink
{
public:
    // Accepts everything and keeps only figures, so a long run costs the test no memory for its
    // output.
    Result write(std::string_view bytes) override
    {
        ++writes;
        largest = std::max(largest, bytes.size());
        total += bytes.size();
        return Result::Written;
    }
    std::size_t writes = 0;
    std::size_t largest = 0;
    std::size_t total = 0;
};

// Plays a device that fills up: writes succeed until the total offered reaches failAt, and from
// then on each one fails, since the total never shrinks. With 1 the first write that is not empty
// fails.
class FailingSink : public OutputSink
{
public:
    explicit FailingSink(std::size_t failingAt)
        : failAt(failingAt)
    {}
    Result write(std::string_view bytes) override
    {
        written += bytes.size();
        return written >= failAt ? Result::Failed : Result::Written;
    }
    // The text that has to turn up in the command's message, where a full stop is put after it.
    std::string failure() const override { return "No space left on device"; }

private:
    std::size_t failAt;
    std::size_t written = 0;
};

} // namespace

TEST(Output, StreamsInBoundedChunks)
{
    ChunkSink sink;
    std::ostringstream err;
    const std::vector<std::string> args{"--seed", "3", "--count", "10000"};
    EXPECT_EQ(quillmere::cli::runCli(args, sink, err), 0);
    // More than 5,000,000 bytes in all with no write of 262,144 or more: the output has to leave
    // in pieces and cannot be collected and written once at the end.
    EXPECT_GT(sink.total, 5'000'000u);
    EXPECT_GT(sink.writes, 100u);
    EXPECT_LT(sink.largest, 256u * 1024u);
}

TEST(Output, AClosedReaderEndsTheRunQuietly)
{
    for (const formats::FormatRow &row : formats::kFormats) {
        if (row.document)
            continue; // one profile to a file: a long run needs --output-dir
        const std::string format(row.name);
        SCOPED_TRACE(format);
        // Four billion profiles could not be finished in a test's time, so the run returns soon
        // only if it stops when the reader does.
        const std::vector<std::string> args{"--seed",   "9",    "--count",  "4000000000",
                                            "--format", format, "--explain"};
        const std::size_t taken = 100'000;
        // The reference run holds more than the reader takes, however short
        // a profile is in this format.
        CliRun full;
        // Doubles the count from 100 until the output is longer than what the reader takes. full
        // starts empty, so at least one run is made.
        for (std::uint32_t count = 100; full.out.size() <= taken; count *= 2)
            full = runCli(
                {"--seed", "9", "--count", std::to_string(count), "--format", format, "--explain"});
        const CliRun cut = runCli(args, taken);
        EXPECT_EQ(cut.status, 0);
        EXPECT_EQ(cut.err, "");
        // What was read must be an exact prefix of the longer run, up to the last byte. The two
        // runs differ in --count, which therefore must not change the profiles they share.
        EXPECT_EQ(cut.out, full.out.substr(0, taken));
    }
    // Help goes through the same sink, so a reader that stops after 10 bytes is no error there
    // either.
    const CliRun help = runCli({"--help"}, 10);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, "Usage: qui");
}

TEST(Output, AWriteErrorIsReportedAndFailsTheRun)
{
    // One run fails on its first write, the other only after many bytes were accepted; both must
    // end with the same message and status.
    for (const std::size_t failAt : {std::size_t{1}, std::size_t{300'000}}) {
        FailingSink sink(failAt);
        std::ostringstream err;
        const std::vector<std::string> args{"--seed", "1", "--count", "1000"};
        EXPECT_EQ(quillmere::cli::runCli(args, sink, err), 3);
        EXPECT_EQ(err.str(),
                  "quillmere-cli: the output could not be written: No space left on device.\n");
    }
    FailingSink sink(1);
    std::ostringstream err;
    // Even a one-line answer must report that it could not be written and not end with 0.
    EXPECT_EQ(quillmere::cli::runCli(std::vector<std::string>{"--version"}, sink, err), 3);
}
