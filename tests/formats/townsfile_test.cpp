// The kept-towns file: what its one reader takes, each refusal's sentence,
// and that what the writer writes reads back as the same towns.
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townsfile.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace quillmere;
using namespace quillmere::formats;
using nlohmann::json;

namespace {

const Link kLinkA{7, 2, {.nSize = 5}};

// What follows the character a name or notes may not hold.
const std::string kNoControlInName =
    "; a name may hold no control character, line separator or paragraph separator";
const std::string kNoControlInNotes =
    "; notes may hold line breaks and tabs, but no other control character, line separator or "
    "paragraph separator";
const Link kLinkB{2024, 1, {.nSize = 8, .nPowerCenter = 4, .nAlignment = 9, .nRacialMix = 3}};

const json kLinkJsonB = {{"seed", 2024}, {"n", 1},     {"size", 8}, {"pop", 0},
                         {"align", 9},   {"power", 4}, {"mix", 3}};

json fileOf(const json &towns)
{
    return {{"format", "quillmere-kept-towns"}, {"version", 1}, {"towns", towns}};
}

const json kFine = {{"name", "Fine"}, {"notes", ""}, {"link", kLinkJsonB}};

// The file with a second town: the fine one with these fields changed.
std::string withTown(const json &changes)
{
    json town = kFine;
    if (!changes.is_null())
        town.update(changes);
    return fileOf(json::array({kFine, town})).dump();
}

std::string withLink(const json &changes)
{
    json link = kLinkJsonB;
    link.update(changes);
    return withTown({{"link", link}});
}

json with(json value, const json &changes)
{
    value.update(changes);
    return value;
}

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(TownsFile, RefusesWhatIsNotOneWithOneSentence)
{
    const std::string accepted =
        "a kept-towns file exported by Quillmere (format “quillmere-kept-towns”, version 1)";
    const std::string notAProfile =
        "cannot be read: in town 2, its link parameters are not those of a profile";
    const json file = fileOf(json::array({kFine}));
    json noLink = kFine;
    noLink.erase("link");
    json missingMix = kLinkJsonB;
    missingMix.erase("mix");
    const std::string castle = "\xf0\x9f\x8f\xb0"; // two UTF-16 code units
    const std::string deep = std::string(40, '[') + std::string(40, ']');

    const std::pair<std::string, std::string> cases[] = {
        // the file, the refusal
        {"name,notes\nA,B\n", "is not JSON, so not " + accepted},
        {"{\"format\":\"quillmere-kept-towns\",\"version\":1,\"towns\":[\xff]}",
         "is not JSON, so not " + accepted},
        {R"({"format":"quillmere-kept-towns","version":1,"towns":[{"name":"\ud800"}]})",
         "holds U+D800, half of a surrogate pair without its other half, which is no character, "
         "so it is not " +
             accepted},
        {R"({"format":"quillmere-kept-towns","version":1,"towns":[{"name":"\udfff\ud800"}]})",
         "holds U+DFFF, half of a surrogate pair without its other half, which is no character, "
         "so it is not " +
             accepted},
        {R"({"format":"quillmere-kept-towns","version":1,"towns":[{"name":"\ud83c\ud83c"}]})",
         "holds U+D83C, half of a surrogate pair without its other half, which is no character, "
         "so it is not " +
             accepted},
        {R"({"size":"Large Town","population":3456})", "is not " + accepted},
        {deep, "nests deeper than 32 levels, so it is not " + accepted},
        {"[]", "is not " + accepted},
        {with(file, {{"format", "something-else"}}).dump(), "is not " + accepted},
        {with(file, {{"format", 1}}).dump(), "is not " + accepted},
        {with(file, {{"towns", {{"0", kFine}}}}).dump(), "is not " + accepted},
        {with(file, {{"version", 2}}).dump(),
         "was written by a later version of Quillmere (version 2); this one reads version 1"},
        {with(file, {{"version", nullptr}}).dump(),
         "has no version this Quillmere reads; it takes " + accepted},
        {with(file, {{"version", "1"}}).dump(),
         "has no version this Quillmere reads; it takes " + accepted},
        {with(file, {{"version", 0}}).dump(),
         "has no version this Quillmere reads; it takes " + accepted},
        {fileOf(json::array({kFine, "Fine"})).dump(),
         "cannot be read: in town 2, it is not an object"},
        {withTown({{"name", {"x"}}}), "cannot be read: in town 2, its name is not text"},
        {withTown({{"notes", nullptr}}), "cannot be read: in town 2, its notes are not text"},
        {withTown({{"name", std::string(201, 'x')}}),
         "cannot be read: in town 2, its name is longer than 200 characters"},
        {withTown({{"name", repeated(castle, 101)}}),
         "cannot be read: in town 2, its name is longer than 200 characters"},
        {withTown({{"name", "A\n# Injected heading"}}),
         "cannot be read: in town 2, its name holds U+000A LINE FEED" + kNoControlInName},
        {withTown({{"name", "tab\tin a name"}}),
         "cannot be read: in town 2, its name holds U+0009 CHARACTER TABULATION" +
             kNoControlInName},
        {withTown({{"name", "line\u2028separator"}}),
         "cannot be read: in town 2, its name holds U+2028 LINE SEPARATOR" + kNoControlInName},
        {withTown({{"name", "next\u0085line, then \u2029"}}),
         "cannot be read: in town 2, its name holds U+0085 NEXT LINE" + kNoControlInName},
        {withTown({{"notes", std::string(10001, 'x')}}),
         "cannot be read: in town 2, its notes are longer than 10,000 characters"},
        {withTown({{"notes", "bell\a"}}),
         "cannot be read: in town 2, its notes hold U+0007 ALERT" + kNoControlInNotes},
        {withTown({{"notes", "\x7f"}}),
         "cannot be read: in town 2, its notes hold U+007F DELETE" + kNoControlInNotes},
        {withTown({{"notes", std::string("nul\0", 4)}}),
         "cannot be read: in town 2, its notes hold U+0000 NULL" + kNoControlInNotes},
        {fileOf(json::array({kFine, noLink})).dump(), notAProfile},
        {withLink({{"n", 0}}), notAProfile},
        {withLink({{"n", 10001}}), notAProfile},
        {withLink({{"seed", 4294967296}}), notAProfile},
        {withLink({{"seed", -1}}), notAProfile},
        {withLink({{"size", 9}}), notAProfile},
        {withLink({{"mix", 4}}), notAProfile},
        {withLink({{"pop", 5}}), notAProfile}, // the engine refuses it
        {withLink({{"pop", 2147483648}}), notAProfile},
        {withTown({{"link", missingMix}}), notAProfile},
        {withLink({{"seed", "7"}}), notAProfile},
        {withLink({{"seed", 7.5}}), notAProfile},
        {withLink({{"seed", 7.0}}), notAProfile},
        {withLink({{"evil", 1}}), notAProfile},
        {withTown({{"link", json::array({2024, 1})}}), notAProfile},
        {fileOf(std::vector<json>(1001, kFine)).dump(),
         "holds more than 1,000 towns, more than one file may"},
        {file.dump() + std::string(5 * 1024 * 1024, ' '),
         "is larger than 5 MB, more than a kept-towns file can be"},
    };
    for (const auto &[text, refusal] : cases) {
        const TownsFile read = readTownsFile(text);
        EXPECT_EQ(read.refusal, refusal) << text.substr(0, 300);
        EXPECT_TRUE(read.towns.empty());
    }
    // A parameter given twice is refused too; JSON libraries keep one of them.
    std::string twice = withTown({});
    twice.insert(twice.rfind("\"seed\""), "\"seed\":7,");
    EXPECT_EQ(readTownsFile(twice).refusal, notAProfile);

    EXPECT_EQ(refusalSentence("“bad.json”", readTownsFile("x").refusal),
              "“bad.json” is not JSON, so not " + accepted + "; nothing was imported.");
    EXPECT_EQ(sizeRefusal(kMaxTownsFileBytes), "");
    EXPECT_EQ(sizeRefusal(kMaxTownsFileBytes + 1),
              "is larger than 5 MB, more than a kept-towns file can be");
}

TEST(TownsFile, ReadsTownsInAnyLayoutEachLinkOnce)
{
    // Pretty-printed, members in another order, a byte order mark, a town's
    // profile and other members left unread, names and notes at their limits.
    const std::string castle = "\xf0\x9f\x8f\xb0";
    const std::string longName = repeated(castle, 100);
    const std::string longNotes = std::string(9999, 'x') + "\n";
    json file = {
        {"towns",
         {{{"link",
            {{"mix", 0},
             {"power", 0},
             {"align", 0},
             {"pop", 0},
             {"size", 5},
             {"n", 2},
             {"seed", 7}}},
           {"notes", "Quiet.\n\tA \"bridge\" toll."},
           {"name", "Dunmere <b>&amp;</b>"},
           {"profile", {{"size", "not read"}}},
           {"extra", {1, 2, 3}}},
          {{"name", "Their name for it"}, {"notes", ""}, {"link", kLinkJsonB}},
          {{"name", longName}, {"notes", longNotes}, {"link", kLinkJsonB}},
          {{"name", ""},
           {"notes", ""},
           {"link",
            {{"seed", 7},
             {"n", 2},
             {"size", 5},
             {"pop", 0},
             {"align", 0},
             {"power", 0},
             {"mix", 0}}}}}},
        {"version", 1},
        {"comment", "made by hand"},
        {"format", "quillmere-kept-towns"},
    };
    const TownsFile read = readTownsFile("\xEF\xBB\xBF" + file.dump(2));
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.towns,
              (std::vector<Town>{{"Dunmere <b>&amp;</b>", "Quiet.\n\tA \"bridge\" toll.", kLinkA},
                                 {"Their name for it", "", kLinkB}}));
    EXPECT_EQ(read.repeated, 2u);

    // The limits themselves are taken.
    const json atLimits =
        fileOf(json::array({{{"name", longName}, {"notes", longNotes}, {"link", kLinkJsonB}}}));
    EXPECT_EQ(readTownsFile(atLimits.dump()).towns.at(0).name, longName);
    EXPECT_EQ(readTownsFile(fileOf(json::array()).dump()).refusal, "");
}

TEST(TownsFile, WhatIsWrittenReadsBackWithEachProfileAsTheCommandLineWritesIt)
{
    const std::vector<Town> towns = {
        {"Brackenford", "The party arrives at dusk.\nThe inn is full.", kLinkA},
        {"Dunmere \"<b>\" \\ caf\xc3\xa9", "\ttabbed", kLinkB},
        {"", "", {4294967295u, 10000, {.nPowerCenter = 4, .nPopulation = 999999}}},
    };
    TextBuffer out;
    appendTownsFile(out, towns);
    const TownsFile read = readTownsFile(out.view());
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.towns, towns);

    // One town to a line, each profile byte for byte --format json's line.
    const std::string text(out.view());
    EXPECT_TRUE(text.starts_with(
        "{\"format\":\"quillmere-kept-towns\",\"version\":1,\"towns\":[\n{\"name\":"));
    EXPECT_TRUE(text.ends_with("}\n]}\n"));
    const json parsed = json::parse(text);
    for (std::size_t i = 0; i < towns.size(); ++i) {
        TextBuffer profile;
        ProfileWriter(Format::Json, "").append(profile, profileOf(towns[i].link), towns[i]);
        EXPECT_NE(text.find("\"profile\":" + profile.str() + "}"), std::string::npos) << i;
        EXPECT_EQ(parsed["towns"][i]["link"]["seed"], towns[i].link.seed);
    }
    EXPECT_EQ(parsed["towns"][0]["link"].dump(),
              R"({"align":0,"mix":0,"n":2,"pop":0,"power":0,"seed":7,"size":5})");

    TextBuffer empty;
    appendTownsFile(empty, {});
    EXPECT_EQ(readTownsFile(empty.view()).towns.size(), 0u);
}

TEST(TownsFile, ReadsCrLfAndLoneCrInNotesAsLineBreaks)
{
    struct Case
    {
        std::string notes;
        std::string read;
    };
    const std::vector<Case> cases = {
        {"Windows\r\nnotes\r\n", "Windows\nnotes\n"},
        {"old\rMac\r", "old\nMac\n"},
        {"mixed\r\n\r\n\n\r\rend", "mixed\n\n\n\n\nend"},
        {"\r", "\n"},
        // Counted once read: 5,000 CR LF pairs and 5,000 letters are 10,000.
        {repeated("\r\n", 5000) + std::string(5000, 'x'),
         std::string(5000, '\n') + std::string(5000, 'x')},
    };
    for (const Case &c : cases) {
        const TownsFile read = readTownsFile(
            fileOf(json::array({{{"name", "Crlf"}, {"notes", c.notes}, {"link", kLinkJsonB}}}))
                .dump());
        EXPECT_EQ(read.refusal, "") << json(c.notes).dump();
        ASSERT_EQ(read.towns.size(), 1u);
        EXPECT_EQ(read.towns[0].notes, c.read) << json(c.notes).dump();
        EXPECT_EQ(notesRead(c.notes), c.read);
    }
    // A CR in a name is still refused: a name is one line.
    EXPECT_EQ(
        readTownsFile(withTown({{"name", "two\r\nlines"}})).refusal,
        "cannot be read: in town 2, its name holds U+000D CARRIAGE RETURN; a name may hold no "
        "control character, line separator or paragraph separator");
}

TEST(TownsFile, TextProblemsAndTitles)
{
    EXPECT_EQ(townTextProblem("Brackenford", "Line one\n\tLine two"), "");
    EXPECT_EQ(townTextProblem("Two\nlines", ""),
              "its name holds U+000A LINE FEED" + kNoControlInName);
    EXPECT_EQ(townTextProblem("", std::string(10001, 'x')),
              "its notes are longer than 10,000 characters");
    EXPECT_EQ(townTextProblem("\xc3", ""), "its name is not text");

    EXPECT_EQ(townTitle({"Brackenford", "", kLinkA}), "Brackenford");
    // A name that shows nothing: blanks and invisible characters of every kind.
    for (const std::string blank :
         {"", " \t ", "\u00A0", "\uFEFF", "\u3000", "\u2003\u202F\u1680", "\u200B\u200D\u2060",
          "\u00A0\uFEFF\u3000\u2003\u202F\u1680\u205F\u180E\u3164"})
        EXPECT_EQ(townTitle({blank, "", kLinkA}), namesFor(profileOf(kLinkA), kLinkA).town)
            << blank;
    for (const std::string shown : {"\u00A0x", "\u200B.", "\u3000\u3000\u6751", "\xff", "Inn 7"})
        EXPECT_EQ(townTitle({shown, "", kLinkA}), shown);
    // The command line's default name ("Large Town 7") is no name either.
    const Town byDefault = townOf(profileOf(kLinkA).size, kLinkA);
    EXPECT_EQ(townTitle(byDefault), namesFor(profileOf(kLinkA), kLinkA).town);

    EXPECT_EQ(readTown(R"({"version":1,"name":"x","notes":"","link":{"seed":7,"n":2,"size":5,)"
                       R"("pop":0,"align":0,"power":0,"mix":0},"kept":1})")
                  .town,
              (Town{"x", "", kLinkA}));
    EXPECT_EQ(readTown(R"({"name":)").problem, "it is not JSON");

    // The page's stored towns, checked together.
    const std::vector<TownRead> towns = readTowns(
        R"([{"name":"x","notes":"","link":{"seed":7,"n":2,"size":5,"pop":0,"align":0,"power":0,"mix":0}},)"
        R"({"name":7,"notes":""}, "x"])");
    ASSERT_EQ(towns.size(), 3u);
    EXPECT_EQ(towns[0].town, (Town{"x", "", kLinkA}));
    EXPECT_EQ(std::vector<std::string>({towns[0].problem, towns[1].problem, towns[2].problem}),
              (std::vector<std::string>{"", "its name is not text", "it is not an object"}));
    EXPECT_TRUE(readTowns("{}").empty());
    EXPECT_TRUE(readTowns("[").empty());
    EXPECT_EQ(readTown(R"({"name":7,"notes":""})").problem, "its name is not text");
}
