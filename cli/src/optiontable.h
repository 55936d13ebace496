#pragma once

// The options of quillmere-cli as data: what the parser reads, what --help
// describes and what the shell completion offers all come from this table,
// and the facts behind each option from the engine's and the formats' tables.
#include <quillmere/choices.h>
#include <quillmere/formats/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::cli {

// In the order --help lists them; indexes kOptions.
enum class Option {
    Size,
    Population,
    Alignment,
    PowerCenter,
    Mix,
    Seed,
    Count,
    TownBook,
    Format,
    OutputDir,
    Crlf,
    Explain,
    People,
    Help,
    Version
};

struct OptionRow
{
    std::string_view name;
    std::string_view argument;      // what follows the name in --help; empty for a flag
    std::string_view noun;          // in "... is not a valid <noun>"
    const Choice *choice = nullptr; // for the four named choices

    constexpr bool takesValue() const { return !argument.empty(); }
};

constexpr OptionRow choiceOption(ChoiceKind kind)
{
    const Choice &named = choice(kind);
    return {named.option, "NAME|CODE", named.noun, &named};
}

constexpr OptionRow flagOption(std::string_view name)
{
    return {name, {}, {}};
}

inline constexpr std::array kOptions{
    choiceOption(ChoiceKind::Size),
    OptionRow{kPopulationChoice.option, "N", kPopulationChoice.noun},
    choiceOption(ChoiceKind::Alignment),
    choiceOption(ChoiceKind::PowerCenter),
    choiceOption(ChoiceKind::RacialMix),
    OptionRow{"--seed", "S", "seed"},
    OptionRow{"--count", "N", "count"},
    OptionRow{"--town-book", "FILE", "kept-towns file"},
    OptionRow{"--format", "FORMAT", "format"},
    OptionRow{"--output-dir", "DIR", "folder"},
    flagOption("--crlf"),
    flagOption("--explain"),
    flagOption("--people"),
    flagOption("--help"),
    flagOption("--version"),
};
static_assert(kOptions.size() == static_cast<std::size_t>(Option::Version) + 1);

constexpr const OptionRow &row(Option option)
{
    return kOptions[static_cast<std::size_t>(option)];
}

// The largest seed and count: every value of their type.
inline constexpr std::uint32_t kLargestNumber = std::numeric_limits<std::uint32_t>::max();

// A choice's names as the command line takes them, by code: "random", then
// "Small Town" as "small-town", "Conventional/Monstrous" as
// "conventional-monstrous".
std::vector<std::string> choiceWords(const Choice &named);

// The formats' names, in the table's order.
std::vector<std::string> formatNames();

// "a, b, c or d"
std::string listed(const auto &names, std::string_view lastJoin = " or ")
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? lastJoin : std::string_view(", ");
        text += names[i];
    }
    return text;
}

} // namespace quillmere::cli
