#include "quillmere/cli/commandline.h"

#include "optiontable.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>

namespace quillmere::cli {

namespace {

// Each time an option was given: the text after "=" or the argument that
// followed, or nothing when neither did.
using Occurrences = std::vector<std::optional<std::string>>;

struct GivenOptions
{
    std::array<Occurrences, kOptions.size()> occurrences; // indexed by Option
    std::optional<std::string> stray; // the first argument that is no option of ours

    const Occurrences &operator[](Option option) const
    {
        return occurrences[static_cast<std::size_t>(option)];
    }
};

// Meant as an option, known or not. A lone "-" and a negative number are
// values.
bool looksLikeOption(std::string_view argument)
{
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

std::optional<Option> optionNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (kOptions[i].name == name)
            return static_cast<Option>(i);
    }
    return std::nullopt;
}

// Sorts the arguments by option without judging any value: "--size village"
// and "--size=village" alike; an option that takes a value takes the next
// argument unless that is an option itself.
GivenOptions collect(std::span<const std::string> args)
{
    GivenOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        const std::size_t equals = argument.find('=');
        const std::optional<Option> option =
            looksLikeOption(argument) ? optionNamed(argument.substr(0, equals)) : std::nullopt;
        if (!option) {
            if (!options.stray)
                options.stray = args[i];
            continue;
        }
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = argument.substr(equals + 1);
        else if (row(*option).takesValue() && i + 1 < args.size() && !looksLikeOption(args[i + 1]))
            value = args[++i];
        options.occurrences[static_cast<std::size_t>(*option)].push_back(std::move(value));
    }
    return options;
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
    std::string quoted = "'";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (shown < text.size())
        quoted += "...";
    quoted += '\'';
    return quoted;
}

std::string strayArgument(std::string_view argument)
{
    if (argument.size() > 1 && argument.front() == '-') {
        std::vector<std::string_view> names;
        for (const OptionRow &option : kOptions)
            names.push_back(option.name);
        return "unknown option " + echoed(argument) + "; the options are " +
               listed(names, " and ") + ".";
    }
    return "unexpected argument " + echoed(argument) +
           "; every value follows its option, as in --size village.";
}

std::string givenTwice(const OptionRow &option, const Occurrences &given)
{
    std::string message(option.name);
    message += " was given more than once";
    if (option.takesValue()) {
        std::vector<std::string> shown;
        for (const std::optional<std::string> &value : given)
            shown.push_back(echoed(value.value_or("")));
        message += " (" + listed(shown, " and ") + ")";
    }
    return message + "; give each option at most once.";
}

// What is wrong with the options as given, before any value is read: an
// argument that is none of ours, an option given twice, a flag with a value.
std::optional<std::string> misuse(const GivenOptions &options)
{
    if (options.stray)
        return strayArgument(*options.stray);
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionRow &option = kOptions[i];
        const Occurrences &given = options.occurrences[i];
        if (given.size() > 1)
            return givenTwice(option, given);
        if (!option.takesValue() && !given.empty() && given.front())
            return std::string(option.name) + " takes no value but was given " +
                   echoed(*given.front()) + "; write " + std::string(option.name) + " alone.";
    }
    return std::nullopt;
}

std::string choiceAccepted(const Choice &named)
{
    return listed(choiceWords(named), ", ") + ", or a code from 0 to " +
           std::to_string(named.maxCode());
}

std::string numberAccepted(std::uint32_t least)
{
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(kLargestNumber);
}

// What a value option accepts, as its messages say it.
std::string accepted(Option option)
{
    switch (option) {
    case Option::Population:
        return "0 to roll it, or a whole number from " + std::to_string(kPopulationChoice.minimum) +
               " to " + std::to_string(kPopulationChoice.maximum);
    case Option::Seed:
        return numberAccepted(0);
    case Option::Count:
        return numberAccepted(1);
    case Option::Format:
        return listed(formatNames());
    case Option::TownBook:
        return "the path of a kept-towns file, as the web page's Export JSON saves it";
    case Option::OutputDir:
        return "the path of a folder to write the files into";
    case Option::Size:
    case Option::Alignment:
    case Option::PowerCenter:
    case Option::Mix:
        return choiceAccepted(*row(option).choice);
    case Option::Crlf:
    case Option::Explain:
    case Option::People:
    case Option::Help:
    case Option::Version:
        break; // flags take no value
    }
    return {};
}

template <typename T>
std::optional<T> wholeNumber(std::string_view text)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool sameIgnoringCase(std::string_view given, std::string_view lowerCase)
{
    if (given.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        char c = given[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

std::optional<std::int32_t> choiceCode(const Choice &named, std::string_view text)
{
    const std::vector<std::string> words = choiceWords(named);
    for (std::size_t code = 0; code < words.size(); ++code) {
        if (sameIgnoringCase(text, words[code]))
            return static_cast<std::int32_t>(code);
    }
    const auto code = wholeNumber<std::int32_t>(text);
    if (code && *code >= 0 && *code <= named.maxCode())
        return code;
    return std::nullopt;
}

std::optional<formats::Format> formatNamed(std::string_view text)
{
    for (const formats::FormatRow &format : formats::kFormats) {
        if (sameIgnoringCase(text, format.name))
            return format.format;
    }
    return std::nullopt;
}

template <typename T, typename Field>
bool store(const std::optional<T> &value, Field &field)
{
    if (value)
        field = *value;
    return value.has_value();
}

std::optional<std::uint32_t> positive(std::optional<std::uint32_t> number)
{
    return number == 0u ? std::nullopt : number;
}

// Puts what text asks for into options; false when it is no valid value.
// A population below the least is read all the same: the engine refuses it,
// with its own sentence and exit status.
bool readValue(Option option, std::string_view text, Options &options)
{
    switch (option) {
    case Option::Size:
    case Option::Alignment:
    case Option::PowerCenter:
    case Option::Mix: {
        const Choice &named = *row(option).choice;
        return store(choiceCode(named, text), options.request.*named.field);
    }
    case Option::Population:
        return store(wholeNumber<std::int32_t>(text), options.request.nPopulation);
    case Option::Seed:
        return store(wholeNumber<std::uint32_t>(text), options.seed);
    case Option::Count:
        return store(positive(wholeNumber<std::uint32_t>(text)), options.count);
    case Option::Format:
        return store(formatNamed(text), options.format);
    case Option::TownBook:
        options.townBook = text;
        return true;
    case Option::OutputDir:
        options.outputDir = text;
        return true;
    case Option::Crlf:
    case Option::Explain:
    case Option::People:
    case Option::Help:
    case Option::Version:
        break; // flags take no value
    }
    return true;
}

std::string needsValue(Option option)
{
    return std::string(row(option).name) + " needs a value; use " + accepted(option) + ".";
}

std::string notValid(Option option, std::string_view text)
{
    return std::string(row(option).name) + ' ' + echoed(text) + " is not a valid " +
           std::string(row(option).noun) + "; use " + accepted(option) + '.';
}

// Reads the values into options: the first option given without a value or
// with one it does not accept is the complaint.
std::optional<std::string> readValues(const GivenOptions &given, Options &options)
{
    // Each option's first value is its only one: misuse() refused a second.
    std::vector<std::pair<Option, std::string>> values;
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (kOptions[i].takesValue() && !given.occurrences[i].empty())
            values.emplace_back(static_cast<Option>(i), given.occurrences[i].front().value_or(""));
    }
    for (const auto &[option, text] : values) {
        if (text.empty())
            return needsValue(option);
    }
    for (const auto &[option, text] : values) {
        if (!readValue(option, text, options))
            return notValid(option, text);
    }
    return std::nullopt;
}

// The options that make profiles from a seed, which a town book does not:
// its towns are made from the links kept with them.
constexpr std::array kMakingOptions{Option::Size,        Option::Population, Option::Alignment,
                                    Option::PowerCenter, Option::Mix,        Option::Seed,
                                    Option::Count,       Option::Explain};

std::optional<std::string> makingWithTownBook(const GivenOptions &given)
{
    if (given[Option::TownBook].empty())
        return std::nullopt;
    std::vector<std::string_view> names;
    for (const Option option : kMakingOptions) {
        if (!given[option].empty())
            names.push_back(row(option).name);
    }
    if (names.empty())
        return std::nullopt;
    return std::string(row(Option::TownBook).name) +
           " makes every town from the link kept with it, so it takes no " + listed(names) +
           "; leave " + (names.size() == 1 ? "it" : "them") + " out.";
}

// A document is a file of its own: several need a folder to go in, and a
// town book in a format that holds one town a document needs one too.
std::optional<std::string> documentsWithoutFolder(const Options &options)
{
    const formats::FormatRow &format = formats::formatRow(options.format);
    if (!format.document || options.outputDir)
        return std::nullopt;
    const std::string start =
        std::string(row(Option::Format).name) + " " + std::string(format.name) + " writes each ";
    const std::string folder = std::string(row(Option::OutputDir).name) + " " +
                               std::string(row(Option::OutputDir).argument) +
                               " to say which folder they go in.";
    if (options.townBook && !format.book())
        return start + "town to a file of its own, so " + std::string(row(Option::TownBook).name) +
               " needs " + folder;
    if (options.townBook || options.count == 1)
        return std::nullopt;
    return start + "profile to a file of its own, so " + std::string(row(Option::Count).name) +
           " " + std::to_string(options.count) + " needs " + folder;
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string> args)
{
    const GivenOptions given = collect(args);
    CommandLine result;
    if (auto error = misuse(given)) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(*error);
    } else if (!given[Option::Help].empty()) {
        // Asked for, so it wins over the choices it would explain.
        result.action = CommandLine::Action::Help;
    } else if (!given[Option::Version].empty()) {
        result.action = CommandLine::Action::Version;
    } else if (auto wrong = readValues(given, result.options)) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(*wrong);
    } else if (auto mixed = makingWithTownBook(given)) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(*mixed);
    } else if (auto scattered = documentsWithoutFolder(result.options)) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(*scattered);
    } else {
        result.options.crlf = !given[Option::Crlf].empty();
        result.options.explain = !given[Option::Explain].empty();
        result.options.people = !given[Option::People].empty();
    }
    return result;
}

std::vector<OptionWords> optionWords()
{
    std::vector<OptionWords> options;
    for (const OptionRow &option : kOptions) {
        OptionWords words{option.name, option.takesValue(), {}};
        if (option.choice)
            words.words = choiceWords(*option.choice);
        else if (option.name == row(Option::Format).name)
            words.words = formatNames();
        words.takesFolder = option.name == row(Option::OutputDir).name;
        words.takesFile = option.name == row(Option::TownBook).name;
        options.push_back(std::move(words));
    }
    return options;
}

} // namespace quillmere::cli
