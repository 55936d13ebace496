// The JavaScript face of the engine and the formats (embind): the choice
// tables, and one press of "Generate Town" from a given state of the random
// source, with every output quillmere-cli writes for it.
#include <quillmere/choices.h>
#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/format.h>
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/readablefigures.h>
#include <quillmere/formats/town.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/generate.h>
#include <quillmere/profiletext.h>
#include <quillmere/randomsource.h>
#include <quillmere/ruletables.h>
#include <quillmere/textbuffer.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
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

// The request's fields as the page names them, written once for the value
// object the page passes and for the choice table.
struct RequestField
{
    const char *name;
    std::int32_t GenerationRequest::*member;
};
constexpr std::array<RequestField, 5> kRequestFields{{
    {"size", &GenerationRequest::nSize},
    {"powerCenter", &GenerationRequest::nPowerCenter},
    {"alignment", &GenerationRequest::nAlignment},
    {"racialMix", &GenerationRequest::nRacialMix},
    {"population", &GenerationRequest::nPopulation},
}};

const char *fieldName(std::int32_t GenerationRequest::*member)
{
    for (const RequestField &field : kRequestFields) {
        if (field.member == member)
            return field.name;
    }
    return "";
}

// The four choices besides the population, in the page's order: each its
// field in a request and its parameter in a link ({field, param}). The
// page's controls for them were written from the same table.
val choiceTable()
{
    val array = val::array();
    for (const Choice &choice : kChoices) {
        val row = val::object();
        row.set("field", val(fieldName(choice.field)));
        row.set("param", jsString(choice.param));
        array.call<void>("push", row);
    }
    return array;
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
        format.set("book", row.book());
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

// ---- Kept towns: their limits, the one reader of their file, its writer
// and the town book. A town goes to the page as {name, notes, link}, its
// link an object of the link's parameters by name.

// One call for every field set here: val::set is a template for each
// length of key, and the page's weight is what these cost.
void setField(val &object, const char *key, const val &value)
{
    object.set(key, value);
}

val number(double value)
{
    return val(value);
}

// The longest name and notes a kept town may have, for the boxes that edit
// them; the reader applies every other limit itself.
val townLimits()
{
    val limits = val::object();
    setField(limits, "name", number(formats::kMaxNameLength));
    setField(limits, "notes", number(formats::kMaxNotesLength));
    return limits;
}

// The link's parameters in order, each {name, minimum, maximum}.
val linkParameters()
{
    val array = val::array();
    for (const formats::LinkParameter &parameter : formats::kLinkParameters) {
        val row = val::object();
        setField(row, "name", jsString(parameter.name));
        setField(row, "minimum", number(static_cast<double>(parameter.minimum)));
        setField(row, "maximum", number(static_cast<double>(parameter.maximum)));
        array.call<void>("push", row);
    }
    return array;
}

val townObject(const formats::Town &town)
{
    val link = val::object();
    for (const formats::LinkParameter &parameter : formats::kLinkParameters)
        link.set(jsString(parameter.name),
                 number(static_cast<double>(valueOf(town.link, parameter))));
    val object = val::object();
    setField(object, "name", jsString(town.name));
    setField(object, "notes", jsString(town.notes));
    setField(object, "link", link);
    return object;
}

// A kept town's link as the page keeps it: {seed, n, size, pop, ...}.
formats::Link keptLinkOf(const val &link)
{
    formats::Link read;
    for (const formats::LinkParameter &parameter : formats::kLinkParameters)
        setValue(read, parameter,
                 static_cast<std::int64_t>(link[jsString(parameter.name)].as<double>()));
    return read;
}

// The page's towns, read back: it only holds towns this reader gave it.
std::vector<formats::Town> townsOf(const val &array)
{
    std::vector<formats::Town> towns(array["length"].as<std::size_t>());
    for (std::size_t i = 0; i < towns.size(); ++i) {
        const val town = array[i];
        towns[i].name = town["name"].as<std::string>();
        towns[i].notes = town["notes"].as<std::string>();
        towns[i].link = keptLinkOf(town["link"]);
    }
    return towns;
}

std::string townTextProblem(const std::string &name, const std::string &notes)
{
    return formats::townTextProblem(name, notes);
}

// Notes as the kept-towns reader takes them: CR LF and a lone CR as LF.
std::string notesRead(const std::string &notes)
{
    return formats::notesRead(notes);
}

// Why each town the page stored cannot be read (empty when it can), each
// ended by a line break, for a JSON array of its stored entries; nothing
// when that is not JSON. Only the checks cross over, in one call: the page
// reads the values from its own parse, which for a town the checks pass are
// the same. (A thousand towns are read as the page opens: a call for each
// took twice as long, and building each as an object here longer still.)
std::string townProblems(const std::string &entries)
{
    TextBuffer out;
    for (const formats::TownRead &town : formats::readTowns(entries)) {
        out.put(town.problem);
        out.put("\n");
    }
    return out.str();
}

// Why one town the page stored cannot be read, or empty.
std::string townProblem(const std::string &entry)
{
    return formats::readTown(entry).problem;
}

// {towns, repeated, refusal} of a kept-towns file.
val readTownsFile(const std::string &text)
{
    const formats::TownsFile file = formats::readTownsFile(text);
    val towns = val::array();
    for (const formats::Town &town : file.towns)
        towns.call<void>("push", townObject(town));
    val result = val::object();
    setField(result, "towns", towns);
    setField(result, "repeated", number(static_cast<double>(file.repeated)));
    setField(result, "refusal", jsString(file.refusal));
    return result;
}

std::string sizeRefusal(double bytes)
{
    return formats::sizeRefusal(static_cast<std::uintmax_t>(bytes));
}

std::string refusalSentence(const std::string &name, const std::string &refusal)
{
    return formats::refusalSentence(name, refusal);
}

std::string townsFile(const val &towns)
{
    TextBuffer out;
    formats::appendTownsFile(out, townsOf(towns));
    return out.str();
}

// The town book in the format of that name, one whose row has book;
// address is the page's, which the links start with.
std::string townBook(const val &towns, const std::string &name, const std::string &address)
{
    TextBuffer out;
    for (const formats::FormatRow &row : formats::kFormats) {
        if (row.name == name)
            formats::appendTownBook(out, townsOf(towns), row.format, address, "\n");
    }
    return out.str();
}

// What a town with this name and link (as the page keeps it) is called.
std::string townTitle(const std::string &name, const val &link)
{
    return formats::townTitle({name, "", keptLinkOf(link)});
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

    // The names of this profile as the n-th of a run from seed: {town,
    // people: [{name, race, class, level, role}]}, the sheriff first.
    val names(std::uint32_t seed, std::uint32_t n) const
    {
        const Names named = formats::namesFor(std::get<Profile>(outcome), {seed, n, request});
        val people = val::array();
        for (const Person &person : named.people) {
            val each = val::object();
            setField(each, "name", jsString(person.name));
            setField(each, "race", jsString(personOf(person.race)));
            setField(each, "class", jsString(classRow(person.characterClass).name));
            setField(each, "level", number(person.level));
            setField(each, "role", jsString(formats::roleOf(person)));
            people.call<void>("push", each);
        }
        val result = val::object();
        setField(result, "town", jsString(named.town));
        setField(result, "people", people);
        return result;
    }

    // What a list of profiles says of it: {size, population}.
    val summary() const
    {
        const Profile &profile = std::get<Profile>(outcome);
        val result = val::object();
        setField(result, "size", jsString(profile.size));
        setField(result, "population", number(profile.population));
        return result;
    }

    // [label, value] of each figure, as the readable view lists them.
    val figures() const
    {
        val rows = val::array();
        for (const auto &[label, value] : formats::readableFigures(std::get<Profile>(outcome))) {
            val row = val::array();
            row.call<void>("push", jsString(label));
            row.call<void>("push", jsString(value));
            rows.call<void>("push", row);
        }
        return rows;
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

    {
        value_object<GenerationRequest> request("GenerationRequest");
        for (const RequestField &field : kRequestFields)
            request.field(field.name, field.member);
    }

    value_object<formats::Link>("Link")
        .field("seed", &formats::Link::seed)
        .field("n", &formats::Link::n)
        .field("request", &formats::Link::request);

    value_object<formats::Town>("Town")
        .field("name", &formats::Town::name)
        .field("notes", &formats::Town::notes)
        .field("link", &formats::Town::link);

    class_<Press>("Press")
        .constructor<std::uint32_t, const GenerationRequest &>()
        .function("refused", &Press::refused)
        .function("nextState", &Press::nextState)
        .function("text", &Press::text)
        .function("town", &Press::town)
        .function("write", &Press::writeStream)
        .function("write", &Press::write)
        .function("rolls", &Press::rolls)
        .function("summary", &Press::summary)
        .function("figures", &Press::figures)
        .function("names", &Press::names);

    function("formatTable", &formatTable);
    function("choiceTable", &choiceTable);
    function("populationLimits", &populationLimits);
    function("sizeClasses", &sizeClasses);
    function("raceNames", &raceNames);
    function("grouped", &grouped);
    function("refusalMessage", &refusalMessage);
    function("isRefusedPopulation", &isRefusedPopulation);
    function("stateAfter", &stateAfter);
    function("linkQuery", &linkQuery);
    function("fileName", &fileName);

    function("townLimits", &townLimits);
    function("linkParameters", &linkParameters);
    function("townTextProblem", &townTextProblem);
    function("notesRead", &notesRead);
    function("townProblem", &townProblem);
    function("townProblems", &townProblems);
    function("readTownsFile", &readTownsFile);
    function("sizeRefusal", &sizeRefusal);
    function("refusalSentence", &refusalSentence);
    function("townsFile", &townsFile);
    function("townBook", &townBook);
    function("townTitle", &townTitle);
}

} // namespace quillmere::web
