// The JavaScript face of the engine and the formats (embind): the choice
// tables, and one press of "Generate Town" from a given state of the random
// source, with every output quillmere-cli writes for it.
#include <quillmere/choices.h>
#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/format.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/town.h>
#include <quillmere/generate.h>
#include <quillmere/profiletext.h>
#include <quillmere/randomsource.h>
#include <quillmere/ruletables.h>
#include <quillmere/textbuffer.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::web {

namespace {

using emscripten::val;

val jsString(std::string_view text)
{
    return val(std::string(text));
}

template <typename Rows, typename NameOf>
val nameArray(const Rows &rows, NameOf nameOf)
{
    val array = val::array();
    for (const auto &row : rows)
        array.call<void>("push", jsString(nameOf(row)));
    return array;
}

std::string_view itself(std::string_view name)
{
    return name;
}

// The populations the engine takes as given: {minimum, maximum}.
val populationLimits()
{
    val limits = val::object();
    limits.set("minimum", kPopulationChoice.minimum);
    limits.set("maximum", kPopulationChoice.maximum);
    return limits;
}

// Every size class with the given populations that fall in it: from one
// above the previous row's highest (for the first, the least population the
// engine takes).
val sizeClasses()
{
    val array = val::array();
    for (std::size_t i = 0; i < kSizeClasses.size(); ++i) {
        const PopulationRange range = populationRange(i);
        val size = val::object();
        size.set("name", jsString(kSizeClasses[i].name));
        size.set("lowest", range.lowest);
        size.set("highest", range.highest);
        array.call<void>("push", size);
    }
    return array;
}

val alignmentNames()
{
    return nameArray(kAlignmentNames, itself);
}

val powerCenterNames()
{
    return nameArray(kPowerCenterNames, itself);
}

val racialMixNames()
{
    return nameArray(kRacialMixes, [](const RacialMixRow &row) { return row.name; });
}

// "Humans" to "Others", in the order of the JSON "races" object.
val raceNames()
{
    return nameArray(kRaceNames, itself);
}

// The formats in the command line's order, each as the page's copy and
// download buttons need it: Copy only where the row says it is worth it.
val formatTable()
{
    val array = val::array();
    for (const formats::FormatRow &row : formats::kFormats) {
        val format = val::object();
        format.set("name", jsString(row.name));
        format.set("title", jsString(row.title));
        format.set("extension", jsString(row.extension));
        format.set("mediaType", jsString(row.mediaType));
        format.set("document", row.document);
        format.set("copied", row.copied);
        array.call<void>("push", format);
    }
    return array;
}

// A count as the profile writes it: 12,001. (Intl.NumberFormat would do, but
// its first use costs a fresh page some 50 ms of locale data.)
std::string grouped(double value)
{
    TextBuffer out;
    out.putGrouped(static_cast<std::int64_t>(value));
    return out.str();
}

// Whether the engine refuses a request with this population.
bool isRefusedPopulation(std::int32_t population)
{
    return refusalOf({.nPopulation = population}).has_value();
}

std::string refusalMessage()
{
    return std::string(refusalOf({.nPopulation = 1})->reason);
}

// One press: a fresh generator drawing from a source in the given state.
// The page keeps only states and requests; any profile it made is made again
// from them, exactly, in one step.
class Press
{
public:
    Press(std::uint32_t state, const GenerationRequest &chosen)
        : request(chosen)
        , source(state)
        , outcome(generateProfile(request, source, &dice))
    {}

    bool refused() const { return std::holds_alternative<Refusal>(outcome); }
    // Where the next press starts.
    std::uint32_t nextState() const { return source.state(); }

    // The profile as the window shows it, with LF line breaks.
    std::string text() const { return profileText(std::get<Profile>(outcome), "\n"); }

    // The town this profile is as the n-th of a run from seed, until a game
    // master names it: {name, notes, link}.
    formats::Town town(std::uint32_t seed, std::uint32_t n) const
    {
        return formats::townOf(std::get<Profile>(outcome).size, {seed, n, request});
    }

    // What a stream format (text, JSON, Markdown) writes: they need no town.
    std::string writeStream(const std::string &name, bool explain) const
    {
        for (const formats::FormatRow &row : formats::kFormats) {
            if (row.name == name && !row.document)
                return write(name, explain, {}, {});
        }
        return {};
    }

    // Exactly what quillmere-cli --format NAME [--explain] writes for this
    // profile as town (its name, notes and link), a document's link opening
    // the page at site; NAME is a name from formatTable(). Nothing for another
    // name.
    std::string write(const std::string &name, bool explain, const formats::Town &town,
                      const std::string &site) const
    {
        TextBuffer out;
        for (const formats::FormatRow &row : formats::kFormats) {
            if (row.name == name)
                formats::ProfileWriter(row.format, "\n", site)
                    .append(out, std::get<Profile>(outcome), town, explain ? &dice : nullptr);
        }
        return out.str();
    }

    // "Dice, in the order drawn:" and a line per die, as --explain adds them.
    std::string rolls() const
    {
        TextBuffer out;
        formats::appendExplainedRolls(out, dice, "\n");
        return out.str();
    }

private:
    GenerationRequest request;
    RandomSource source;
    std::vector<DieRoll> dice;
    Outcome outcome;
};

// "seed=7&n=2&size=5&pop=0&align=0&power=0&mix=0": a link's query, as every
// document writes it.
std::string linkQuery(const formats::Link &link)
{
    TextBuffer out;
    formats::appendLinkQuery(out, link);
    return out.str();
}

// "quillmere-7-2.svg": what a download of the link's profile is called.
std::string fileName(const formats::Link &link, const std::string &extension)
{
    return formats::fileNameOf(link, extension);
}

// The state of a source seeded with seed after `presses` presses of this
// request: how a link finds the dice behind its profile.
std::uint32_t stateAfter(std::uint32_t seed, const GenerationRequest &request,
                         std::uint32_t presses)
{
    RandomSource source(seed);
    for (std::uint32_t i = 0; i < presses; ++i)
        generateProfile(request, source);
    return source.state();
}

} // namespace

EMSCRIPTEN_BINDINGS(quillmere)
{
    using namespace emscripten;

    value_object<GenerationRequest>("GenerationRequest")
        .field("size", &GenerationRequest::nSize)
        .field("powerCenter", &GenerationRequest::nPowerCenter)
        .field("alignment", &GenerationRequest::nAlignment)
        .field("racialMix", &GenerationRequest::nRacialMix)
        .field("population", &GenerationRequest::nPopulation);

    value_object<formats::Link>("Link")
        .field("seed", &formats::Link::seed)
        .field("n", &formats::Link::n)
        .field("request", &formats::Link::request);

    value_object<formats::Town>("Town")
        .field("name", &formats::Town::name)
        .field("notes", &formats::Town::notes)
        .field("link", &formats::Town::link);

    class_<Press>("Profile")
        .constructor<std::uint32_t, const GenerationRequest &>()
        .function("refused", &Press::refused)
        .function("nextState", &Press::nextState)
        .function("text", &Press::text)
        .function("town", &Press::town)
        .function("write", &Press::writeStream)
        .function("write", &Press::write)
        .function("rolls", &Press::rolls);

    function("formatTable", &formatTable);
    function("populationLimits", &populationLimits);
    function("sizeClasses", &sizeClasses);
    function("alignmentNames", &alignmentNames);
    function("powerCenterNames", &powerCenterNames);
    function("racialMixNames", &racialMixNames);
    function("raceNames", &raceNames);
    function("grouped", &grouped);
    function("refusalMessage", &refusalMessage);
    function("isRefusedPopulation", &isRefusedPopulation);
    function("stateAfter", &stateAfter);
    function("linkQuery", &linkQuery);
    function("fileName", &fileName);
}

} // namespace quillmere::web
