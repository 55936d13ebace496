// Any bytes as a kept-towns file: the reader must stay defined, agree with
// another JSON parser on what is JSON and on the text of its strings, and
// whatever it takes must be towns it would take again once written out.
#include "jsonreader.h"

#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/townsfile.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

void check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
}

// Whether the text may write a number past a double's range, which the
// other parser refuses: one with an exponent (1e999), or a whole number of
// 309 digits or more (a double ends below 1.8e308).
bool pastDouble(std::string_view text)
{
    constexpr std::size_t kDigitsPastDouble = 309;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits >= kDigitsPastDouble)
            return true;
        if (i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E') &&
            (c == '+' || c == '-' || (c >= '0' && c <= '9')))
            return true;
    }
    return false;
}

// Presses the round trip may replay: writing a town makes its profile again.
constexpr std::uint64_t kRoundTripPresses = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const bool valid = JsonReader::valid(text);
    // No JSON holds a raw NUL; the other parser takes one for the end of its
    // input, and passes over a byte order mark, which the reader leaves to
    // the file's reader.
    const bool nul = text.find('\0') != std::string_view::npos;
    check(!valid || !nul, "the reader takes a NUL byte");
    if (!nul && !text.starts_with("\xEF\xBB\xBF")) {
        const bool accepted = nlohmann::json::accept(text.begin(), text.end());
        // The other parser also refuses a number past a double's range.
        check(!valid || accepted || pastDouble(text),
              "the reader takes what another parser refuses as JSON");
        const auto openings =
            std::count_if(text.begin(), text.end(), [](char c) { return c == '[' || c == '{'; });
        check(valid || !accepted || openings > JsonReader::kMaxDepth,
              "the reader refuses JSON nested no deeper than it reads");
    }
    if (valid) {
        JsonReader reader(text);
        if (reader.kind() == JsonReader::Kind::String)
            check(reader.string() ==
                      nlohmann::json::parse(text.begin(), text.end()).get<std::string>(),
                  "a string reads otherwise than another parser reads it");
    }

    for (const TownRead &read : readTowns(text))
        check(!read.problem.empty() || townTextProblem(read.town.name, read.town.notes).empty(),
              "a stored town read without a problem breaks the rules");

    const TownsFile file = readTownsFile(text);
    check(file.refusal.empty() || file.towns.empty(), "a refused file gave towns");
    std::uint64_t presses = 0;
    for (const Town &town : file.towns) {
        check(townTextProblem(town.name, town.notes).empty(), "a town's text breaks its rules");
        for (const LinkParameter &parameter : kLinkParameters) {
            Link copy = town.link;
            check(setValue(copy, parameter, valueOf(town.link, parameter)),
                  "a town's link holds a value no link takes");
        }
        check(std::count_if(file.towns.begin(), file.towns.end(),
                            [&](const Town &other) { return other.link == town.link; }) == 1,
              "a link was taken twice");
        presses += town.link.n;
    }
    if (!file.towns.empty() && presses <= kRoundTripPresses) {
        TextBuffer out;
        appendTownsFile(out, file.towns);
        check(readTownsFile(out.view()).towns == file.towns, "written towns read back otherwise");
    }
    return 0;
}
