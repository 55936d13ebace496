// JSON strings skip the library only where it would copy bytes unchanged;
// whatever the bytes, the result must be the library's own.
#include "jsonstring.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using quillmere::TextBuffer;
using quillmere::formats::JsonStringWriter;

TEST(JsonStrings, MatchTheLibraryForAnyBytes)
{
    const std::string plain32(32, 'a');
    std::vector<std::string> inputs{
        "",
        "Small Town",
        "Village\r\nPopulation: 868\r\n\r\nGuards: 8; Militia: 43",
        "\r\n",
        "lone \r and lone \n",
        "tab\there",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "caf\xc3\xa9 and \xe2\x82\xac",
        "bad \xff byte",
        std::string(5000, 'x') + "\r\n", // past the buffer's inline room
        "\\\"",
    };
    // The same special byte at every place in and around a 16-byte block.
    for (const char special : {'"', '\\', '\n', '\x1f', '\x7f'}) {
        for (std::size_t at = 0; at < plain32.size(); ++at) {
            std::string text = plain32;
            text[at] = special;
            inputs.push_back(text);
        }
    }

    TextBuffer out;
    // Every combination of the shortcuts, as the benchmark runs them too.
    for (const bool bWideScan : {true, false}) {
        for (const bool bCache : {true, false}) {
            JsonStringWriter writer(quillmere::formats::JsonShortcuts{bWideScan, bCache});
            for (int round = 0; round < 2; ++round) { // the second from the cache
                for (const std::string &text : inputs) {
                    out.clear();
                    writer.append(out, text);
                    const std::string expected = nlohmann::json(text).dump(
                        -1, ' ', false, nlohmann::json::error_handler_t::replace);
                    EXPECT_EQ(out.view(), expected) << testing::PrintToString(text);
                }
            }
        }
    }
}
