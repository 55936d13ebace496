#include "quillmere/cli/commandline.h"

#include <quillmere/ruletables.h>

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <vector>

#ifndef QUILLMERE_VERSION
#error "QUILLMERE_VERSION must come from the build (the project version)"
#endif

namespace quillmere::cli {

namespace {

// One choice of the request: its names, by code. Code 0 is "random".
struct ChoiceList
{
    std::string_view option;
    std::string_view noun; // "... is not a <noun>"
    std::vector<std::string> names;
};

// "Small Town" -> "small-town", "Conventional/Monstrous" ->
// "conventional-monstrous": the names come from the engine's own tables so
// that the two can never disagree.
std::string commandName(std::string_view tableName)
{
    std::string name;
    for (const char c : tableName) {
        if (c >= 'A' && c <= 'Z')
            name += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += c;
        else
            name += '-';
    }
    return name;
}

template <typename Table, typename NameOf>
ChoiceList makeChoices(std::string_view option, std::string_view noun, const Table &table,
                       NameOf nameOf)
{
    ChoiceList list{option, noun, {"random"}};
    for (const auto &row : table)
        list.names.push_back(commandName(nameOf(row)));
    return list;
}

const ChoiceList &sizeChoices()
{
    static const ChoiceList list = makeChoices("--size", "community size", kSizeClasses,
                                               [](const SizeClassRow &row) { return row.name; });
    return list;
}

const ChoiceList &alignmentChoices()
{
    static const ChoiceList list = makeChoices("--alignment", "alignment", kAlignmentNames,
                                               [](std::string_view name) { return name; });
    return list;
}

const ChoiceList &powerCenterChoices()
{
    static const ChoiceList list = makeChoices("--power-center", "power center", kPowerCenterNames,
                                               [](std::string_view name) { return name; });
    return list;
}

const ChoiceList &mixChoices()
{
    static const ChoiceList list = makeChoices("--mix", "racial mix", kRacialMixes,
                                               [](const RacialMixRow &row) { return row.name; });
    return list;
}

constexpr std::array<std::string_view, 3> kFormatNames{"text", "json", "markdown"};

constexpr std::string_view kSeedAccepted = "a whole number from 0 to 4294967295";
constexpr std::string_view kCountAccepted = "a whole number from 1 to 4294967295";
constexpr std::string_view kPopulationAccepted =
    "0 to roll it, or a whole number from 20 to 2147483647";

enum class Value { Size, Population, Alignment, PowerCenter, Mix, Seed, Count, Format };
enum class Flag { Crlf, Explain, Help, Version };

// Indexed by Value and by Flag.
constexpr std::array<std::string_view, 8> kValueOptions{
    "--size", "--population", "--alignment", "--power-center",
    "--mix",  "--seed",       "--count",     "--format"};
constexpr std::array<std::string_view, 4> kFlags{"--crlf", "--explain", "--help", "--version"};

constexpr std::size_t at(Value v)
{
    return static_cast<std::size_t>(v);
}
constexpr std::size_t at(Flag f)
{
    return static_cast<std::size_t>(f);
}

// The given text as an error message shows it: quoted, control characters
// made visible, and cut short so that a huge argument gives a short line.
std::string echoed(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::size_t shown = text.size();
    if (shown > kShown) {
        shown = kShown;
        // Not in the middle of a UTF-8 sequence.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
            --shown;
    }
    std::string q = "'";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            q += "\\x";
            q += kHex[c >> 4];
            q += kHex[c & 0xF];
        } else {
            q += static_cast<char>(c);
        }
    }
    if (shown < text.size())
        q += "...";
    q += '\'';
    return q;
}

// "a, b, c or d"
template <typename Names>
std::string listed(const Names &names, std::string_view lastJoin = " or ")
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? lastJoin : std::string_view(", ");
        text += names[i];
    }
    return text;
}

std::string acceptedChoices(const ChoiceList &list)
{
    return listed(list.names, ", ") + ", or a code from 0 to " +
           std::to_string(list.names.size() - 1);
}

template <typename T>
std::optional<T> wholeNumber(std::string_view text)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

std::string notAccepted(std::string_view option, std::string_view given, std::string_view noun,
                        std::string_view accepted)
{
    std::string message(option);
    message += ' ';
    message += echoed(given);
    message += " is not a valid ";
    message += noun;
    message += "; use ";
    message += accepted;
    message += '.';
    return message;
}

std::optional<std::int32_t> choiceCode(const ChoiceList &list, std::string_view given,
                                       std::string &error)
{
    for (std::size_t code = 0; code < list.names.size(); ++code) {
        if (sameIgnoringCase(given, list.names[code]))
            return static_cast<std::int32_t>(code);
    }
    const auto code = wholeNumber<std::int32_t>(given);
    if (code && *code >= 0 && static_cast<std::size_t>(*code) < list.names.size())
        return *code;
    error = notAccepted(list.option, given, list.noun, acceptedChoices(list));
    return std::nullopt;
}

CommandLine failure(std::string message)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(message);
    return result;
}

std::string accepted(Value v)
{
    switch (v) {
    case Value::Size:
        return acceptedChoices(sizeChoices());
    case Value::Alignment:
        return acceptedChoices(alignmentChoices());
    case Value::PowerCenter:
        return acceptedChoices(powerCenterChoices());
    case Value::Mix:
        return acceptedChoices(mixChoices());
    case Value::Population:
        return std::string(kPopulationAccepted);
    case Value::Seed:
        return std::string(kSeedAccepted);
    case Value::Count:
        return std::string(kCountAccepted);
    case Value::Format:
        return listed(kFormatNames);
    }
    return {};
}

// Fills options from the values; returns the first complaint, or nothing.
std::optional<std::string> readValues(const std::array<std::vector<std::string>, 8> &values,
                                      Options &options)
{
    std::string error;
    const auto given = [&](Value v) -> const std::string * {
        const auto &list = values[at(v)];
        return list.empty() ? nullptr : &list.front();
    };
    const auto choice = [&](Value v, const ChoiceList &list, std::int32_t &field) {
        if (const std::string *text = given(v)) {
            if (const auto code = choiceCode(list, *text, error))
                field = *code;
            else
                return false;
        }
        return true;
    };

    GenerationRequest &request = options.request;
    if (!choice(Value::Size, sizeChoices(), request.nSize) ||
        !choice(Value::Alignment, alignmentChoices(), request.nAlignment) ||
        !choice(Value::PowerCenter, powerCenterChoices(), request.nPowerCenter) ||
        !choice(Value::Mix, mixChoices(), request.nRacialMix))
        return error;

    // 1 to 19 and negative numbers are valid input here: the engine's own
    // refusal answers them, with its own sentence and status.
    if (const std::string *text = given(Value::Population)) {
        const auto population = wholeNumber<std::int32_t>(*text);
        if (!population)
            return notAccepted("--population", *text, "population", kPopulationAccepted);
        request.nPopulation = *population;
    }
    if (const std::string *text = given(Value::Seed)) {
        options.seed = wholeNumber<std::uint32_t>(*text);
        if (!options.seed)
            return notAccepted("--seed", *text, "seed", kSeedAccepted);
    }
    if (const std::string *text = given(Value::Count)) {
        const auto count = wholeNumber<std::uint32_t>(*text);
        if (!count || *count == 0)
            return notAccepted("--count", *text, "count", kCountAccepted);
        options.count = *count;
    }
    if (const std::string *text = given(Value::Format)) {
        std::size_t i = 0;
        while (i < kFormatNames.size() && !sameIgnoringCase(*text, kFormatNames[i]))
            ++i;
        if (i == kFormatNames.size())
            return notAccepted("--format", *text, "format", listed(kFormatNames));
        options.format = static_cast<Format>(i);
    }
    return std::nullopt;
}

std::string twice(std::string_view option, const std::vector<std::string> &values)
{
    std::string message(option);
    message += " was given more than once";
    if (!values.empty()) {
        std::vector<std::string> shown;
        for (const std::string &value : values)
            shown.push_back(echoed(value));
        message += " (" + listed(shown, " and ") + ")";
    }
    message += "; give each option at most once.";
    return message;
}

std::string unexpected(std::string_view argument)
{
    if (argument.size() > 1 && argument.front() == '-') {
        std::vector<std::string_view> names;
        for (const auto &option : kValueOptions)
            names.push_back(option);
        names.insert(names.end(), kFlags.begin(), kFlags.end());
        return "unknown option " + echoed(argument) + "; the options are " +
               listed(names, " and ") + ".";
    }
    return "unexpected argument " + echoed(argument) +
           "; every value follows its option, as in --size village.";
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string> args)
{
    // CLI11 collects; the checks and every message are ours, so that each
    // complaint names the option, what was given and what is accepted.
    CLI::App app{std::string(), std::string(kProgramName)};
    app.set_help_flag();
    app.allow_extras();

    std::array<std::vector<std::string>, 8> values;
    std::array<CLI::Option *, 8> valueOptions{};
    for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
        // 0 to 1 values, so that "--size" before another option or at the
        // end reaches our own "needs a value" message; every occurrence is
        // kept, so that a repeated option is seen.
        valueOptions[i] = app.add_option(std::string(kValueOptions[i]), values[i])
                              ->expected(0, 1)
                              ->allow_extra_args(false)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    std::array<CLI::Option *, 4> flags{};
    for (std::size_t i = 0; i < kFlags.size(); ++i)
        flags[i] = app.add_flag(std::string(kFlags[i]));

    try {
        // CLI11 takes its vector last argument first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError &e) {
        return failure(std::string("the command line could not be read (") + e.what() +
                       "); see --help for the options.");
    }

    if (const auto extras = app.remaining(); !extras.empty())
        return failure(unexpected(extras.front()));

    for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
        if (valueOptions[i]->count() > 1)
            return failure(twice(kValueOptions[i], values[i]));
    }
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        if (flags[i]->count() > 1)
            return failure(twice(kFlags[i], {}));
        // CLI11 reads "--crlf=false" as a flag with a value; it stands for
        // "true" only when given plainly.
        for (const std::string &result : flags[i]->results()) {
            if (result != "true")
                return failure(std::string(kFlags[i]) + " takes no value but was given " +
                               echoed(result) + "; write " + std::string(kFlags[i]) + " alone.");
        }
    }

    CommandLine result;
    if (flags[at(Flag::Help)]->count() > 0) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (flags[at(Flag::Version)]->count() > 0) {
        result.action = CommandLine::Action::Version;
        return result;
    }

    for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
        if (valueOptions[i]->count() == 1 && values[i].front().empty())
            return failure(std::string(kValueOptions[i]) + " needs a value; use " +
                           accepted(static_cast<Value>(i)) + ".");
    }
    if (auto error = readValues(values, result.options))
        return failure(std::move(*error));
    result.options.crlf = flags[at(Flag::Crlf)]->count() > 0;
    result.options.explain = flags[at(Flag::Explain)]->count() > 0;
    return result;
}

std::vector<OptionWords> optionWords()
{
    std::vector<OptionWords> options;
    for (const std::string_view option : kValueOptions)
        options.push_back({option, true, {}});
    options[at(Value::Size)].words = sizeChoices().names;
    options[at(Value::Alignment)].words = alignmentChoices().names;
    options[at(Value::PowerCenter)].words = powerCenterChoices().names;
    options[at(Value::Mix)].words = mixChoices().names;
    options[at(Value::Format)].words.assign(kFormatNames.begin(), kFormatNames.end());
    for (const std::string_view flag : kFlags)
        options.push_back({flag, false, {}});
    return options;
}

std::string usageHint()
{
    return "Run '" + std::string(kProgramName) + " --help' to see the options and examples.";
}

std::string versionText()
{
    return std::string(kProgramName) + " " QUILLMERE_VERSION "\n";
}

namespace {

// Option help: the option in a column of its own, the text wrapped beside it.
void describe(std::string &help, std::string_view option, std::string_view text)
{
    constexpr std::size_t kColumn = 28;
    constexpr std::size_t kWidth = 79;
    std::string line = "  ";
    line += option;
    if (line.size() + 1 >= kColumn) {
        help += line + '\n';
        line.clear();
    }
    line.resize(kColumn, ' ');
    std::size_t lineStart = kColumn;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        if (line.size() > lineStart && line.size() + 1 + word.size() > kWidth) {
            help += line + '\n';
            line.assign(kColumn, ' ');
        }
        if (line.size() > lineStart)
            line += ' ';
        line += word;
        lineStart = kColumn;
        pos = end + 1;
    }
    help += line + '\n';
}

std::string choiceHelp(const ChoiceList &list, std::string_view what)
{
    return std::string(what) + listed(list.names, ", ") + "; or the code 0 to " +
           std::to_string(list.names.size() - 1) + ". Default: random.";
}

} // namespace

std::string helpText()
{
    std::string help = "Usage: " + std::string(kProgramName) + " [OPTION]...\n";
    help += "Generates community profiles for fantasy tabletop game masters: the profiles the\n"
            "Quillmere dialog gives for the same seed and choices. Names are not\n"
            "case-sensitive; 0 or random leaves a choice to the dice.\n\nChoices:\n";
    describe(help, "--size NAME|CODE", choiceHelp(sizeChoices(), ""));
    describe(help, "--population N",
             "0 rolls it within the size (default); 20 to 2147483647 is taken as the "
             "population and decides the size. 1 to 19 and negative numbers are refused.");
    describe(help, "--alignment NAME|CODE", choiceHelp(alignmentChoices(), ""));
    describe(help, "--power-center NAME|CODE", choiceHelp(powerCenterChoices(), ""));
    describe(help, "--mix NAME|CODE", choiceHelp(mixChoices(), "The racial mix: "));
    help += "\nDice:\n";
    describe(help, "--seed S",
             "Seed of the random source, 0 to 4294967295. Default: the current time in "
             "seconds since 1970, as the dialog seeds; it is then printed to stderr.");
    describe(help, "--count N",
             "N profiles in a row from the one source, like N presses of Generate Town in "
             "one dialog (default 1).");
    help += "\nOutput:\n";
    describe(help, "--format FORMAT",
             "text (default): the profile as the dialog shows it; json: JSON Lines, one "
             "object per profile; markdown: headings, lists and tables.");
    describe(help, "--crlf", "End lines with CR LF instead of LF.");
    describe(help, "--explain",
             "After each profile, every die in the order drawn and what it decided (json: "
             "a \"rolls\" array).");
    describe(help, "--help", "Show this help and exit.");
    describe(help, "--version", "Show the version and exit.");
    help += R"(
Examples:
  quillmere-cli
  quillmere-cli --size small-town --alignment lawful-good --mix mixed
  quillmere-cli --population 1500 --format markdown --explain
  quillmere-cli --seed 1712345678 --count 5
      (the first five profiles of a dialog opened at that second)
  quillmere-cli --count 1000 --format json > towns.jsonl

Exit status: 0 done; 1 population refused; 2 bad command line; 3 output
could not be written.
)";
    return help;
}

} // namespace quillmere::cli
