// Every format, with and without explained dice and CR LF, byte for byte as
// the checked-in files hold it. The files of text, JSON and Markdown were
// written before the writers moved here, so any change of output shows up as
// a failure.
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/generate.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

struct GoldenCase
{
    const char *name;
    std::uint32_t seed;
    int count;
    GenerationRequest request;
};

// The commands that wrote the files are in golden/README.md.
const GoldenCase kCases[] = {
    {"random-seed1", 1, 3, {}},
    {"small-boosts", 56, 3, {.nSize = 1, .nAlignment = 9, .nRacialMix = 2}},
    {"metropolis-chosen",
     4294967295u,
     1,
     {.nPowerCenter = 4, .nRacialMix = 1, .nPopulation = 999999}},
};

std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

constexpr std::string_view kSite = "https://example.org/quillmere/";

// A run of the command line: one source, a fresh generator per profile. Of
// a document format, the file of the run's last profile.
std::string written(const GoldenCase &c, const FormatRow &format, bool explain,
                    std::string_view eol)
{
    RandomSource source(c.seed);
    ProfileWriter writer(format.format, eol, kSite);
    TextBuffer out;
    std::vector<DieRoll> rolls;
    for (int i = 0; i < c.count; ++i) {
        rolls.clear();
        const Outcome outcome = generateProfile(c.request, source, explain ? &rolls : nullptr);
        if (format.document && i + 1 < c.count)
            continue;
        const auto &profile = std::get<Profile>(outcome);
        const Town town =
            townOf(profile.size, {c.seed, static_cast<std::uint32_t>(i + 1), c.request});
        writer.append(out, profile, town, explain ? &rolls : nullptr);
    }
    return out.str();
}

// The files hold LF; with CR LF every line ends alike, so each LF gains a CR.
std::string withCrLf(std::string_view lines)
{
    std::string text;
    for (const char c : lines) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

} // namespace

TEST(GoldenFiles, EveryFormatByteForByte)
{
    for (const GoldenCase &c : kCases) {
        for (const FormatRow &format : kFormats) {
            for (const bool explain : {false, true}) {
                const std::string file = std::string(QUILLMERE_GOLDEN_DIR) + "/" + c.name + "." +
                                         std::string(format.name) + (explain ? ".explain" : "");
                const std::string expected = readFile(file);
                EXPECT_EQ(written(c, format, explain, "\n"), expected) << file;
                EXPECT_EQ(written(c, format, explain, "\r\n"), withCrLf(expected))
                    << file << " with CR LF";
            }
        }
    }
}

// The town book of a file the web page exported (golden/kept-towns.json), in
// every format that holds one.
TEST(GoldenFiles, TownBooksByteForByte)
{
    const std::string golden = QUILLMERE_GOLDEN_DIR;
    const TownsFile file = readTownsFile(readFile(golden + "/kept-towns.json"));
    ASSERT_EQ(file.refusal, "");
    ASSERT_GT(file.towns.size(), 1u);
    for (const FormatRow &format : kFormats) {
        if (!format.book())
            continue;
        const std::string name = golden + "/townbook." + std::string(format.name);
        const std::string expected = readFile(name);
        for (const std::string_view eol : {"\n", "\r\n"}) {
            TextBuffer book;
            appendTownBook(book, file.towns, format.format, kSite, eol);
            EXPECT_EQ(book.view(), eol == "\n" ? expected : withCrLf(expected))
                << name << (eol == "\n" ? "" : " with CR LF");
        }
    }
}
