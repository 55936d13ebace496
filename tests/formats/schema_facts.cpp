// The tables the published JSON Schemas (docs/schema/) name, as JSON, for
// schema_test.py to hold each name and limit in the schemas against: the
// schemas are written by hand for people to read, and this keeps them from
// drifting from the program.
#include <quillmere/choices.h>
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/names.h>
#include <quillmere/ruletables.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using namespace quillmere;

// The iterator pair constructs each string explicitly, so a list of string views works too, though
// a view does not convert to a string implicitly.
std::vector<std::string> names(const auto &list)
{
    return {list.begin(), list.end()};
}

json profileFacts()
{
    // Starting from an explicit array keeps an empty table as [], where a default json value would
    // print null.
    json choices = json::array();
    for (const Choice &row : kChoices)
        choices.push_back(
            {{"option", row.option}, {"maxCode", row.maxCode()}, {"names", names(row.names)}});

    json sizes = json::array();
    // Counted by index because populationRange takes the position of a size class, not its row.
    for (std::size_t i = 0; i < kSizeClasses.size(); ++i) {
        const PopulationRange range = populationRange(i);
        sizes.push_back({{"name", kSizeClasses[i].name},
                         {"goldPieceLimit", kSizeClasses[i].goldPieceLimit},
                         {"lowestGiven", range.lowest},
                         {"highestGiven", range.highest}});
    }

    std::vector<std::string> sheriffClasses;
    // Several sheriff kinds may share one level class, so a name is added only when it is not
    // there yet. Kinds of classes A, B, A would give A, B, in order of first appearance.
    for (const SheriffKindRow &row : kSheriffKinds) {
        const std::string name(classRow(row.levelClass).name);
        if (std::find(sheriffClasses.begin(), sheriffClasses.end(), name) == sheriffClasses.end())
            sheriffClasses.push_back(name);
    }

    // A braced list in which every element is a pair starting with a string becomes a JSON object.
    // An element of any other shape would turn the whole list into an array.
    return {{"choices", choices},
            {"sizes", sizes},
            {"populationMinimum", kPopulationChoice.minimum},
            {"populationMaximum", kPopulationChoice.maximum},
            {"classes", names(namesOf<kClasses>())},
            {"maxLevel", kMaxLevel},
            {"sheriffClasses", sheriffClasses}};
}

json peopleFacts()
{
    std::vector<std::string> races;
    // The cast relies on the Race enumerators running from 0 to kRaceCount - 1 without gaps.
    for (std::size_t i = 0; i < kRaceCount; ++i)
        races.emplace_back(personOf(static_cast<Race>(i)));
    // This kMaxNameLength is found through quillmere, while townsFacts names the one in formats
    // under the same key. Keep the qualifier there, or the wrong limit may be compared.
    return {{"races", races}, {"maxNameLength", kMaxNameLength}, {"maxPeople", kClassCount + 1}};
}

json townsFacts()
{
    json parameters = json::array();
    for (const formats::LinkParameter &row : formats::kLinkParameters)
        parameters.push_back({{"name", row.name},
                              {"option", row.option},
                              {"minimum", row.minimum},
                              {"maximum", row.maximum}});
    return {{"format", formats::kTownsFormat},
            {"version", formats::kTownsVersion},
            {"maxNameLength", formats::kMaxNameLength},
            {"maxNotesLength", formats::kMaxNotesLength},
            {"maxTowns", formats::kMaxTowns},
            {"maxFileBytes", formats::kMaxTownsFileBytes},
            {"linkParameters", parameters}};
}

} // namespace

int main()
{
    std::cout << json{{"profile", profileFacts()},
                      {"people", peopleFacts()},
                      {"keptTowns", townsFacts()}}
                     .dump(2)
              << '\n';
    // Output is buffered, so a failed write may show only at the flush. The exit code 1 then tells
    // the caller that the JSON may be cut short.
    return std::cout.flush() ? 0 : 1;
}
