// JSON strings and documents: what the escaper writes, and that a parser
// reads every profile back as the record it came from.
#include "json.h"

#include <quillmere/formats/profilewriter.h>
#include <quillmere/generate.h>
#include <quillmere/profiletext.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace quillmere;
using namespace quillmere::formats;

// Each text is checked two ways: the exact literal pins which escapes are chosen, and the parse
// shows that the literal still means the same text.
TEST(JsonStrings, EscapeOnlyWhatJsonCannotHold)
{
    // The nul case passes its length, 10, because a string built from the bare literal would end
    // at the nul. Byte 0x7f and the UTF-8 bytes of é are expected unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"Small Town", R"("Small Town")"},
        {"Village\r\nGuards: 8", R"("Village\r\nGuards: 8")"},
        {"quote \" and backslash \\", R"("quote \" and backslash \\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("nul\0, \x01, \x1f", 10), R"("nul\u0000, \u0001, \u001f")"},
        {"\x7f and caf\xc3\xa9 stay", "\"\x7f and caf\xc3\xa9 stay\""},
        {std::string(5000, 'x') + "\"", '"' + std::string(5000, 'x') + "\\\"\""},
    };
    for (const auto &[text, literal] : cases) {
        TextBuffer out;
        appendJsonString(out, text);
        EXPECT_EQ(out.view(), literal) << testing::PrintToString(text);
        EXPECT_EQ(nlohmann::json::parse(out.view()).get<std::string>(), text);
    }
}

TEST(JsonDocuments, ReadBackAsTheRecord)
{
    // One source serves all 200 rounds, so each profile continues the sequence. A source made
    // inside the loop would restart from seed 7 and test the same profile every time.
    RandomSource source(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<DieRoll> rolls;
        const auto profile = std::get<Profile>(generateProfile({}, source, &rolls));
        TextBuffer out;
        ProfileWriter(Format::Json, "\n").append(out, profile, Town{}, &rolls);
        ASSERT_EQ(out.view().back(), '\n');
        const auto json = nlohmann::json::parse(out.view());
        EXPECT_EQ(json["size"], profile.size);
        EXPECT_EQ(json["population"], profile.population);
        EXPECT_EQ(json["readyCash"], profile.readyCash);
        EXPECT_EQ(json["races"]["halfOrcs"], profile.count(Race::HalfOrcs));
        EXPECT_EQ(json["races"]["others"], profile.count(Race::Others));
        EXPECT_EQ(json["sheriff"].is_null(), !profile.sheriff);
        // The text member is expected with CR LF although the writer was given LF: that argument
        // ends the document's own lines, not those inside the string.
        EXPECT_EQ(json["text"], profileText(profile, "\r\n"));
        EXPECT_EQ(json["rolls"].size(), rolls.size());
        for (const auto &line : json["classes"]) {
            const std::string name = line["class"];
            // The position of the matching row in kClasses is taken as the enumerator's value, so
            // the table must keep the order of CharacterClass.
            const auto c = static_cast<CharacterClass>(
                std::find_if(kClasses.begin(), kClasses.end(),
                             [&](const ClassRow &row) { return row.name == name; }) -
                kClasses.begin());
            // JSON object keys are strings, so a level arrives as "5" and is turned back into the
            // number 5 for the lookup.
            for (const auto &[level, count] : line["levels"].items())
                EXPECT_EQ(count, profile.count(c, std::stoi(level))) << name << " " << level;
        }
    }
}
