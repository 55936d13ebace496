// Comma grouping, as the public operation and as the report's own formatter.
#include <quillmere/settlement.h>
#include <quillmere/textbuffer.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

using quillmere::CSettlement;

TEST(GroupThousands, Table)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1,000"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"1234567890", "1,234,567,890"},
        // Past ten digits every group still gets its comma.
        {"10737418200000", "10,737,418,200,000"},
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"-1234", "-1,234"},
        {"-123", "-123"},
    };
    for (const auto &[in, out] : cases) {
        std::string text = in;
        CSettlement::GroupThousands(text);
        EXPECT_EQ(text, out);
    }
}

TEST(GroupThousands, ReportFormatterAgrees)
{
    std::vector<std::int64_t> values{0,       1,       999,       1000,      999999, 1000000,
                                     INT_MAX, INT_MIN, INT64_MAX, INT64_MIN, -1,     -1000};
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
    for (std::int64_t value : values) {
        std::string expected = std::to_string(value);
        CSettlement::GroupThousands(expected);
        quillmere::TextBuffer actual;
        actual.put("x");
        actual.putGrouped(value);
        ASSERT_EQ(actual.view(), "x" + expected);
    }
}

// Past its inline room the buffer moves to the heap; nothing written may be
// lost or moved on the way, whatever size the claims come in.
TEST(TextBuffer, KeepsEverythingAcrossGrowth)
{
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{10000}}) {
        quillmere::TextBuffer buffer(capacity);
        std::string expected;
        for (int i = 0; i < 5000; ++i) {
            const std::string piece =
                std::to_string(i * 7919) + (i % 97 == 0 ? std::string(3000, 'x') : ";");
            buffer.put(piece);
            expected += piece;
        }
        buffer.putDecimal(-1234567);
        expected += "-1234567";
        ASSERT_EQ(buffer.view(), expected) << "capacity " << capacity;

        buffer.clear();
        buffer.put("again");
        EXPECT_EQ(buffer.str(), "again");
    }
}
