// The JavaScript face of the engine and the formats (embind): the choice
// tables, and one press of "Generate Town" from a given state of the random
// source, with every output quillmere-cli writes for it.
#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/randomsource.h>
#include <quillmere/ruletables.h>
#include <quillmere/settlement.h>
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
using formats::Format;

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

// Every size class with the given populations that fall in it: from one
// above the previous row's highest (for the first, the least population the
// engine takes).
val sizeClasses()
{
    val array = val::array();
    int lowest = 1;
    while (isRefusedPopulation(lowest))
        ++lowest;
    for (const SizeClassRow &row : kSizeClasses) {
        val size = val::object();
        size.set("name", jsString(row.name));
        size.set("lowest", lowest);
        size.set("highest", row.givenMax);
        array.call<void>("push", size);
        lowest = row.givenMax + 1;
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

// A count as the profile writes it: 12,001. (Intl.NumberFormat would do, but
// its first use costs a fresh page some 50 ms of locale data.)
std::string grouped(double value)
{
    TextBuffer out;
    out.putGrouped(static_cast<std::int64_t>(value));
    return out.str();
}

std::string refusalMessage()
{
    return std::string(kRefusalMessage);
}

// One press: a fresh generator drawing from a source in the given state.
// The page keeps only states and requests; any profile it made is made again
// from them, exactly, in one step.
class Profile
{
public:
    Profile(std::uint32_t state, const GenerationRequest &request)
        : m_source(state)
        , m_settlement(m_source)
        , m_bRefused(isRefusedPopulation(request.nPopulation))
    {
        m_settlement.setRollLog(&m_rolls);
        m_text = m_settlement.Generate(request);
    }

    bool refused() const { return m_bRefused; }
    // Where the next press starts.
    std::uint32_t nextState() const { return m_source.state(); }

    // The profile as the window shows it, with LF line breaks: quillmere-cli's
    // text without its final line break.
    std::string text() const
    {
        std::string lines = write(Format::Text, false);
        lines.pop_back();
        return lines;
    }

    // Exactly what quillmere-cli --format F [--explain] writes for this profile.
    std::string write(Format format, bool explain) const
    {
        TextBuffer out;
        formats::ProfileWriter(format, false)
            .append(out, {m_settlement, m_text, explain ? &m_rolls : nullptr});
        return out.str();
    }

    // "Dice, in the order drawn:" and a line per die, as --explain adds them.
    std::string rolls() const
    {
        TextBuffer out;
        formats::appendExplainedRolls(out, m_rolls, "\n");
        return out.str();
    }

private:
    RandomSource m_source;
    CSettlement m_settlement;
    std::vector<DieRoll> m_rolls;
    std::string m_text;
    bool m_bRefused;
};

// The state of a source seeded with seed after `presses` presses of this
// request: how a link finds the dice behind its profile.
std::uint32_t stateAfter(std::uint32_t seed, const GenerationRequest &request,
                         std::uint32_t presses)
{
    RandomSource source(seed);
    for (std::uint32_t i = 0; i < presses; ++i) {
        CSettlement settlement(source);
        settlement.Generate(request);
    }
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

    enum_<Format>("Format")
        .value("Text", Format::Text)
        .value("Json", Format::Json)
        .value("Markdown", Format::Markdown);

    class_<Profile>("Profile")
        .constructor<std::uint32_t, const GenerationRequest &>()
        .function("refused", &Profile::refused)
        .function("nextState", &Profile::nextState)
        .function("text", &Profile::text)
        .function("write", &Profile::write)
        .function("rolls", &Profile::rolls);

    function("sizeClasses", &sizeClasses);
    function("alignmentNames", &alignmentNames);
    function("powerCenterNames", &powerCenterNames);
    function("racialMixNames", &racialMixNames);
    function("raceNames", &raceNames);
    function("grouped", &grouped);
    function("refusalMessage", &refusalMessage);
    function("isRefusedPopulation", &isRefusedPopulation);
    function("stateAfter", &stateAfter);
}

} // namespace quillmere::web
