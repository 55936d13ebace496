// The Markdown town book: each town's name, notes, link and profile, in order.
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townbook.h>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::formats;

TEST(TownBook, EachTownsNameNotesLinkAndProfile)
{
    const std::vector<Town> towns = {
        {"Brackenford <b>",
         "  The party arrives at dusk.\nThe inn is full.\n\n",
         {7, 2, {.nSize = 5}}},
        {"", "", {2024, 1, {.nSize = 8, .nPowerCenter = 4, .nAlignment = 9, .nRacialMix = 3}}},
    };
    const auto markdown = [](const Link &link) {
        TextBuffer out;
        ProfileWriter(Format::Markdown, "\r\n", "", true)
            .append(out, profileOf(link), Town{"", "", link});
        return out.str();
    };
    TextBuffer book;
    appendTownBook(book, towns, Format::Markdown, "https://example.org/quillmere/", "\r\n");
    EXPECT_EQ(book.view(),
              "# Brackenford \\<b\\>\r\n\r\n"
              // Blank lines around the notes go; the blanks a line starts with stay.
              "&#160;&#160;The party arrives at dusk.\\\r\nThe inn is full.\r\n\r\n"
              "Link: <https://example.org/quillmere/?seed=7&n=2&size=5&pop=0&align=0&power=0&mix=0>"
              "\r\n\r\n" +
                  markdown(towns[0].link) + "\r\n# " +
                  namesFor(profileOf(towns[1].link), towns[1].link).town +
                  "\r\n\r\n"
                  "Link: <https://example.org/quillmere/"
                  "?seed=2024&n=1&size=8&pop=0&align=9&power=4&mix=3>\r\n\r\n" +
                  markdown(towns[1].link));
}

// Each town's file named after it, two names that a case-blind system takes
// for one told apart, and a name with nothing left of it named by its link.
TEST(TownBook, FileNamesAreTheTownsAndEachOnce)
{
    const auto town = [](std::string name, std::uint32_t seed) {
        return Town{std::move(name), "", {seed, 2, {}}};
    };
    const std::vector<Town> towns = {town("Brindle", 1), town("brindle", 2), town("BRINDLE 2", 3),
                                     town("", 4),        town("...", 5),     town("Brindle", 6),
                                     town("a/b: c?", 7)};
    // The town without a name takes the town's name.
    const std::string unnamed = namesFor(profileOf(towns[3].link), towns[3].link).town;
    EXPECT_EQ(townFileNames(towns, "foundry.json"),
              (std::vector<std::string>{"Brindle.foundry.json", "brindle 2.foundry.json",
                                        "BRINDLE 2 2.foundry.json", unnamed + ".foundry.json",
                                        "quillmere-5-2.foundry.json", "Brindle 3.foundry.json",
                                        "a_b_ c_.foundry.json"}));

    // Told apart as Windows and macOS tell them: by Unicode case folding
    // and canonical decomposition, not ASCII alone.
    const std::vector<Town> accented = {town("\u00C9cole", 1),
                                        town("\u00E9cole", 2),
                                        town("e\u0301cole", 3),
                                        town("\u0394\u03AD\u03BB\u03C4\u03B1", 4),
                                        town("\u0394\u0388\u039B\u03A4\u0391", 5),
                                        town("\uD55C", 6),
                                        town("\u1112\u1161\u11AB", 7),
                                        town("\u00C9cole 2", 8),
                                        town("\u00A0", 9)};
    EXPECT_EQ(townFileNames(accented, "md"),
              (std::vector<std::string>{"\u00C9cole.md", "\u00E9cole 2.md", "e\u0301cole 3.md",
                                        "\u0394\u03AD\u03BB\u03C4\u03B1.md",
                                        "\u0394\u0388\u039B\u03A4\u0391 2.md", "\uD55C.md",
                                        "\u1112\u1161\u11AB 2.md", "\u00C9cole 2 2.md",
                                        namesFor(profileOf(accented[8].link), accented[8].link).town +
                                            ".md"}));
}
