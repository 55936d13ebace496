// The Foundry VTT journal entry: the fields an entry's Import Data takes, each
// where Foundry's own export puts it (foundry/journal-entry-v12.json, written
// from the public data model), and what they hold.
#include "foundry.h"

#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/generate.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

using namespace quillmere;
using namespace quillmere::formats;
using nlohmann::json;

namespace {

json readFixture()
{
    std::ifstream file(std::string(QUILLMERE_FOUNDRY_FIXTURE));
    EXPECT_TRUE(file) << QUILLMERE_FOUNDRY_FIXTURE;
    return json::parse(file);
}

struct Entry
{
    Profile profile;
    std::vector<DieRoll> rolls;
    Town town;
    json document;
};

Entry entryOf(std::uint32_t seed, const GenerationRequest &request, bool explain,
              std::string notes = {})
{
    RandomSource source(seed);
    Entry entry;
    entry.profile = std::get<Profile>(generateProfile(request, source, &entry.rolls));
    entry.town = townOf(entry.profile.size, {seed, 1, request});
    entry.town.notes = std::move(notes);
    TextBuffer out;
    ProfileWriter(Format::Foundry, "\n", "https://example.org/quillmere/")
        .append(out, entry.profile, entry.town, explain ? &entry.rolls : nullptr);
    EXPECT_EQ(out.view().back(), '\n');
    entry.document = json::parse(out.view());
    return entry;
}

// Every field of written stands in fixture at the same place with the same
// type, an array's items against the fixture's first; our own flags (of the
// entry or a page) apart.
void expectFieldsIn(const json &written, const json &fixture, const std::string &path)
{
    if (written.is_object()) {
        ASSERT_TRUE(fixture.is_object()) << path;
        for (const auto &[key, value] : written.items()) {
            if (path.ends_with("/flags") && key == "quillmere")
                continue;
            SCOPED_TRACE(path + "/" + key);
            ASSERT_TRUE(fixture.contains(key)) << "Foundry's entry has no " << path << "/" << key;
            expectFieldsIn(value, fixture.at(key), path + "/" + key);
        }
    } else if (written.is_array()) {
        ASSERT_TRUE(fixture.is_array() && !fixture.empty()) << path;
        for (const json &item : written)
            expectFieldsIn(item, fixture.front(), path + "[]");
    } else {
        EXPECT_EQ(written.type_name(), fixture.type_name()) << path;
    }
}

// An object's keys, sorted: nlohmann::json keeps them so.
std::vector<std::string> keysOf(const json &object)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// The text of each <td> in an HTML table, in order.
std::vector<std::string> cells(const std::string &html)
{
    std::vector<std::string> found;
    const std::regex cell("<td>([^<]*)</td>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), cell);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

std::string grouped(std::int64_t value)
{
    TextBuffer text;
    text.putGrouped(value);
    return text.str();
}

} // namespace

TEST(FoundryEntry, HasTheFieldsImportDataTakesWhereFoundryPutsThem)
{
    const json fixture = readFixture();
    for (const bool explain : {false, true}) {
        SCOPED_TRACE(explain ? "explained" : "plain");
        const Entry entry = entryOf(7, {.nSize = 5}, explain, "The party arrives at dusk.");
        const json &document = entry.document;
        expectFieldsIn(document, fixture, "");

        // The importer keeps the destination entry's own id, folder, order
        // and ownership, so none is written.
        EXPECT_EQ(keysOf(document), (std::vector<std::string>{"_stats", "flags", "name", "pages"}));
        // Still townOf's default name: the entry goes by the town's name.
        const Link link{7, 1, {.nSize = 5}};
        EXPECT_EQ(document.at("name"), namesFor(profileOf(link), link).town);
        // Foundry migrates an older file and refuses a newer: the oldest
        // version written for, 11, older than the 12 the fixture comes from.
        EXPECT_EQ(document.at("_stats"), (json{{"coreVersion", "11.315"}}));
        EXPECT_LT(std::stod(document.at("_stats").at("coreVersion").get<std::string>()),
                  std::stod(fixture.at("_stats").at("coreVersion").get<std::string>()));
        EXPECT_EQ(document.at("flags").at("quillmere"), (json{{"version", 1},
                                                              {"seed", 7},
                                                              {"link",
                                                               {{"seed", 7},
                                                                {"n", 1},
                                                                {"size", 5},
                                                                {"pop", 0},
                                                                {"align", 0},
                                                                {"power", 0},
                                                                {"mix", 0}}}}));

        std::vector<std::string> names;
        std::int64_t lastSort = 0;
        for (const json &page : document.at("pages")) {
            names.push_back(page.at("name"));
            EXPECT_EQ(keysOf(page),
                      (std::vector<std::string>{"_id", "name", "sort", "text", "title", "type"}));
            EXPECT_EQ(page.at("type"), "text");
            EXPECT_EQ(page.at("title"), (json{{"show", true}, {"level", 1}}));
            // HTML: Foundry converts no Markdown page when an entry is imported whole.
            EXPECT_EQ(page.at("text").at("format"), 1);
            EXPECT_GT(page.at("sort").get<std::int64_t>(), lastSort);
            lastSort = page.at("sort");
        }
        std::vector<std::string> expected{"Overview", "Races", "Classes"};
        if (explain)
            expected.push_back("Dice");
        expected.push_back("People");
        EXPECT_EQ(names, expected);
    }
}

TEST(FoundryEntry, PagesHoldTheProfile)
{
    const Entry entry = entryOf(1712345678, {.nRacialMix = 3}, true);
    const Profile &profile = entry.profile;
    const json &pages = entry.document.at("pages");
    const auto content = [&](std::size_t page) {
        return pages.at(page).at("text").at("content").get<std::string>();
    };

    const std::vector<std::string> figures = cells(content(0));
    ASSERT_EQ(figures.size(), 10u);
    EXPECT_EQ(figures[0], profile.size);
    EXPECT_EQ(figures[1], grouped(profile.population));
    EXPECT_EQ(figures[5], grouped(profile.readyCash) + " gp");
    EXPECT_NE(content(0).find("?seed=1712345678&amp;n=1&amp;size=0"), std::string::npos);
    EXPECT_NE(content(0).find("quillmere-cli --seed 1712345678 --count 1"), std::string::npos);

    std::vector<std::string> races;
    for (const std::int32_t count : profile.races)
        races.push_back(grouped(count));
    EXPECT_EQ(cells(content(1)), races);

    // The roster: every count of every class, in the roster's order.
    std::vector<std::string> counts;
    for (const std::string &cell : cells(content(2))) {
        if (!cell.empty())
            counts.push_back(cell);
    }
    std::vector<std::string> expected;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        for (int level = kMaxLevel; level >= 1; --level) {
            if (const auto n = profile.count(static_cast<CharacterClass>(c), level); n > 0)
                expected.push_back(grouped(n));
        }
    }
    EXPECT_EQ(counts, expected);

    const std::string dice = content(3);
    EXPECT_EQ(static_cast<std::size_t>(std::count(dice.begin(), dice.end(), '<') / 2 - 1),
              entry.rolls.size());
    EXPECT_NE(dice.find("<li>Size class: d100 = "), std::string::npos);
}

TEST(FoundryEntry, NameAndNotesAreTextNotMarkup)
{
    const std::string notes = "<img src=x onerror=alert(1)>\nSecond line & \"quotes\"";
    RandomSource source(3);
    const auto profile = std::get<Profile>(generateProfile({}, source));
    const Town town{"</table><script>alert(1)</script>", notes, {3, 1, {}}};
    TextBuffer out;
    ProfileWriter(Format::Foundry, "\n", "https://example.org/quillmere/")
        .append(out, profile, town);
    const json document = json::parse(out.view());
    EXPECT_EQ(document.at("name"), town.name); // a JSON string, shown as text by Foundry
    const std::string overview = document.at("pages").at(0).at("text").at("content");
    EXPECT_EQ(overview.find("<img"), std::string::npos);
    EXPECT_EQ(overview.rfind("<p class=\"notes\">&lt;img src=x onerror=alert(1)&gt;<br>Second line "
                             "&amp; &quot;quotes&quot;</p>",
                             0),
              0u);
}

TEST(FoundryEntry, ATownBookIsOneEntryWithAPageATown)
{
    const std::vector<Town> towns = {
        {"Brackenford", "The party arrives at dusk.\n<b>Full</b> inn.", {7, 2, {.nSize = 5}}},
        {"", "", {2024, 1, {.nSize = 8, .nAlignment = 9, .nRacialMix = 3}}},
    };
    TextBuffer out;
    appendTownBook(out, towns, Format::Foundry, "https://example.org/quillmere/", "\n");
    EXPECT_EQ(out.view().back(), '\n');
    const json book = json::parse(out.view());
    expectFieldsIn(book, readFixture(), "");
    EXPECT_EQ(keysOf(book), (std::vector<std::string>{"_stats", "flags", "name", "pages"}));
    EXPECT_EQ(book.at("name"), "Town book");
    EXPECT_EQ(book.at("_stats"), (json{{"coreVersion", "11.315"}}));
    // The entry is no one town's: its pages carry their links.
    EXPECT_EQ(book.at("flags").at("quillmere"), (json{{"version", 1}}));

    const json &pages = book.at("pages");
    ASSERT_EQ(pages.size(), towns.size());
    // A town without a name of its own goes by the town's name.
    const std::vector<std::string> names{"Brackenford",
                                         namesFor(profileOf(towns[1].link), towns[1].link).town};
    for (std::size_t i = 0; i < towns.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const json &page = pages.at(i);
        EXPECT_EQ(keysOf(page), (std::vector<std::string>{"_id", "flags", "name", "sort", "text",
                                                          "title", "type"}));
        EXPECT_EQ(page.at("name"), names[i]);
        EXPECT_EQ(page.at("type"), "text");
        EXPECT_EQ(page.at("title"), (json{{"show", true}, {"level", 1}}));
        EXPECT_EQ(page.at("text").at("format"), 1);
        EXPECT_EQ(page.at("sort"), 100000 * static_cast<int>(i + 1));
        json link;
        for (const LinkParameter &parameter : kLinkParameters)
            link[std::string(parameter.name)] = valueOf(towns[i].link, parameter);
        EXPECT_EQ(page.at("flags").at("quillmere"),
                  (json{{"version", 1}, {"seed", towns[i].link.seed}, {"link", link}}));

        // The page holds every table of the town's own entry, in order.
        TextBuffer single;
        ProfileWriter(Format::Foundry, "\n", "https://example.org/quillmere/")
            .append(single, profileOf(towns[i].link), towns[i]);
        const json entry = json::parse(single.view());
        std::vector<std::string> expected;
        for (const json &own : entry.at("pages")) {
            const std::vector<std::string> owned = cells(own.at("text").at("content"));
            expected.insert(expected.end(), owned.begin(), owned.end());
        }
        const std::string content = page.at("text").at("content");
        EXPECT_EQ(cells(content), expected);
        EXPECT_NE(content.find("quillmere-cli --seed " + std::to_string(towns[i].link.seed)),
                  std::string::npos);
    }
    // Notes as text, their lines kept.
    EXPECT_EQ(pages.at(0).at("text").at("content").get<std::string>().rfind(
                  "<p class=\"notes\">The party arrives at dusk.<br>&lt;b&gt;Full&lt;/b&gt; "
                  "inn.</p>",
                  0),
              0u);
    EXPECT_EQ(pages.at(1).at("text").at("content").get<std::string>().find("notes"),
              std::string::npos);
}

// Foundry's exports give every page an _id of 16 letters and digits; ours
// are the same for the same town on every run, and differ between pages of
// one entry and between the towns of a book.
TEST(FoundryEntry, PageIdsAreFoundrysShapeStableAndUnique)
{
    const std::regex shape("[A-Za-z0-9]{16}");
    const auto idsOf = [](const json &entry) {
        std::vector<std::string> ids;
        for (const json &page : entry.at("pages"))
            ids.push_back(page.at("_id"));
        return ids;
    };
    const auto expectUnique = [&](const std::vector<std::string> &ids) {
        for (const std::string &id : ids)
            EXPECT_TRUE(std::regex_match(id, shape)) << id;
        std::set<std::string> distinct(ids.begin(), ids.end());
        EXPECT_EQ(distinct.size(), ids.size());
    };

    // Overview, Races, Classes, Dice and People.
    const std::vector<std::string> entry = idsOf(entryOf(7, {.nSize = 5}, true).document);
    EXPECT_EQ(entry.size(), 5u);
    expectUnique(entry);
    EXPECT_EQ(idsOf(entryOf(7, {.nSize = 5}, true).document), entry);
    EXPECT_EQ(entry.front(), foundryPageId({7, 1, {.nSize = 5}}, "Overview"));
    // Another request from the same seed is another town.
    EXPECT_NE(idsOf(entryOf(7, {.nSize = 4}, false).document).front(), entry.front());

    // A book of a thousand towns that differ by one parameter each.
    std::vector<Town> towns;
    for (std::uint32_t i = 0; i < 1000; ++i)
        towns.push_back({"", "", {i % 10, 1 + i / 10, {.nSize = 1}}});
    TextBuffer out;
    appendTownBook(out, towns, Format::Foundry, "https://example.org/quillmere/", "\n");
    const std::vector<std::string> book = idsOf(json::parse(out.view()));
    EXPECT_EQ(book.size(), towns.size());
    expectUnique(book);
    TextBuffer again;
    appendTownBook(again, towns, Format::Foundry, "https://example.org/quillmere/", "\n");
    EXPECT_EQ(idsOf(json::parse(again.view())), book);
}
