// The JSON reader under the kept-towns file: which texts are JSON, and the
// strings and whole numbers it reads out of them.
#include "jsonreader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace quillmere::formats;

TEST(JsonReader, AcceptsJsonAndNothingElse)
{
    const std::string deep =
        std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']');
    const std::pair<std::string, bool> cases[] = {
        {R"({"a":[1,-2.5e+3,true,false,null,"x"],"b":{}})", true},
        {" \t\r\n[ ] \n", true},
        {"0", true},
        {R"("caf\u00e9 \ud83c\udff0 \" \\ \/ \b\f\n\r\t")", true},
        {"\"caf\xc3\xa9 \xf0\x9f\x8f\xb0\"", true},
        {deep, true},
        {"[" + deep + "]", false}, // deeper than any file read here
        {"", false},
        {"   ", false},
        {"{} {}", false},
        {"[1,]", false},
        {"[,1]", false},
        {R"({"a" 1})", false},
        {R"({"a":1,})", false},
        {"{a:1}", false},
        {"'x'", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[-]", false},
        {"[tru]", false},
        {"[True]", false},
        {"[NaN]", false},
        {R"(["\x"])", false},
        {R"(["\u12"])", false},
        {R"(["\ud800"])", false},       // a high surrogate alone
        {R"(["\udc00"])", false},       // a low surrogate alone
        {R"(["\ud800\u0041"])", false}, // a high one followed by no low one
        {"[\"a\nb\"]", false},          // a raw control character
        {"[\"unterminated]", false},
        {"[\"\xc3\"]", false},             // a sequence cut short
        {"[\"\xc0\xaf\"]", false},         // overlong
        {"[\"\xed\xa0\x80\"]", false},     // a surrogate in UTF-8
        {"[\"\xf4\x90\x80\x80\"]", false}, // past U+10FFFF
        {"[\"\xff\"]", false},
        {"[1", false},
        {"{\"a\":1", false},
    };
    for (const auto &[text, json] : cases) {
        EXPECT_EQ(JsonReader::valid(text), json) << testing::PrintToString(text);
        // Where it says JSON, so does another parser.
        if (json) {
            EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        }
    }
}

TEST(JsonReader, ReadsStringsAndWholeNumbersAndSkipsTheRest)
{
    const std::string text = R"( { "skip" : {"deep":[1,{"x":"]}"},"\"}"]} ,
        "text" : "caf\u00e9 \ud83c\udff0 \"q\" \\ \/ \b\f\n\r\t end",
        "numbers" : [7, -12, 0, 7.0, 7e0, -0, 9223372036854775807, 9223372036854775808],
        "last": null } )";
    ASSERT_TRUE(JsonReader::valid(text));
    JsonReader reader(text);
    ASSERT_EQ(reader.kind(), JsonReader::Kind::Object);
    reader.beginObject();
    std::string key;
    std::vector<std::string> keys;
    while (reader.nextMember(key)) {
        keys.push_back(key);
        if (key == "text") {
            ASSERT_EQ(reader.kind(), JsonReader::Kind::String);
            EXPECT_EQ(reader.string(), nlohmann::json::parse(text)["text"].get<std::string>());
        } else if (key == "numbers") {
            std::vector<std::optional<std::int64_t>> numbers;
            for (reader.beginArray(); reader.nextItem();)
                numbers.push_back(reader.integer());
            EXPECT_EQ(numbers,
                      (std::vector<std::optional<std::int64_t>>{
                          7, -12, 0, std::nullopt, std::nullopt, 0, INT64_MAX, std::nullopt}));
        } else {
            reader.skip();
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"skip", "text", "numbers", "last"}));
}
