// What makes a profile again, as the page's links, the command line and the
// documents write it: every parameter in its place.
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/town.h>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::formats;

TEST(Town, LinkQueryCommandAndFileName)
{
    // Every value different, so that a parameter in the wrong place shows.
    const Link link{
        4294967295u,
        12,
        {.nSize = 5, .nPowerCenter = 4, .nAlignment = 9, .nRacialMix = 3, .nPopulation = 1500}};
    TextBuffer text;
    appendLinkQuery(text, link);
    EXPECT_EQ(text.view(), "seed=4294967295&n=12&size=5&pop=1500&align=9&power=4&mix=3");
    text.clear();
    appendLinkAddress(text, "https://example.org/quillmere/", link);
    EXPECT_EQ(text.view(), "https://example.org/quillmere/"
                           "?seed=4294967295&n=12&size=5&pop=1500&align=9&power=4&mix=3");
    text.clear();
    appendLinkCommand(text, link);
    EXPECT_EQ(text.view(), "quillmere-cli --seed 4294967295 --count 12 --size 5 --population 1500 "
                           "--alignment 9 --power-center 4 --mix 3");
    EXPECT_EQ(fileNameOf(link, "foundry.json"), "quillmere-4294967295-12.foundry.json");
    EXPECT_EQ(townOf("Large Town", link), (Town{"Large Town 4294967295", "", link}));
}
