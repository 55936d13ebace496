// Every format, with and without explained dice and CR LF, byte for byte as
// the checked-in files hold it. The files were written before the writers
// moved here, so any change of output shows up as a failure.
#include <quillmere/formats/profilewriter.h>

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

const std::pair<Format, const char *> kFormats[] = {
    {Format::Text, "text"}, {Format::Json, "json"}, {Format::Markdown, "markdown"}};

std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A run of the command line: one source, a fresh generator per profile.
std::string written(const GoldenCase &c, Format format, bool explain, bool crlf)
{
    RandomSource source(c.seed);
    ProfileWriter writer(format, crlf);
    TextBuffer out;
    std::vector<DieRoll> rolls;
    for (int i = 0; i < c.count; ++i) {
        CSettlement settlement(source);
        rolls.clear();
        if (explain)
            settlement.setRollLog(&rolls);
        const std::string text = settlement.Generate(c.request);
        writer.append(out, {settlement, text, explain ? &rolls : nullptr});
    }
    return out.str();
}

} // namespace

TEST(GoldenFiles, EveryFormatByteForByte)
{
    for (const GoldenCase &c : kCases) {
        for (const auto &[format, formatName] : kFormats) {
            for (const bool explain : {false, true}) {
                for (const bool crlf : {false, true}) {
                    std::string file = std::string(QUILLMERE_GOLDEN_DIR) + "/" + c.name + "." +
                                       formatName + (explain ? ".explain" : "") +
                                       (crlf ? ".crlf" : "");
                    EXPECT_EQ(written(c, format, explain, crlf), readFile(file)) << file;
                }
            }
        }
    }
}
