// --help, --version and the hint under every error.
#include "quillmere/cli/commandline.h"

#include "optiontable.h"

#ifndef QUILLMERE_VERSION
#error "QUILLMERE_VERSION must come from the build (the project version)"
#endif

namespace quillmere::cli {

namespace {

std::string choiceHelp(Option option)
{
    const Choice &named = *row(option).choice;
    return listed(choiceWords(named), ", ") + "; or the code 0 to " +
           std::to_string(named.maxCode()) + ". Default: random.";
}

std::string populationHelp()
{
    const std::int32_t least = kPopulationChoice.minimum;
    return "0 rolls it within the size (default); " + std::to_string(least) + " to " +
           std::to_string(kPopulationChoice.maximum) +
           " is taken as the population and decides the size. 1 to " + std::to_string(least - 1) +
           " and negative numbers are refused.";
}

std::string formatHelp()
{
    std::string text;
    for (const formats::FormatRow &format : formats::kFormats) {
        text += text.empty() ? "" : "; ";
        text += format.name;
        text += format.format == Options{}.format ? " (default): " : ": ";
        text += format.summary;
    }
    return text + '.';
}

// The formats that hold one profile a file (the table's documents), as a
// sentence lists them; with book false, those that hold one town a file
// (documents without a book).
std::string documentNames(bool book = true)
{
    std::vector<std::string_view> names;
    for (const formats::FormatRow &format : formats::kFormats) {
        if (format.document && (book || !format.book()))
            names.push_back(format.name);
    }
    return listed(names, " and ");
}

// What --town-book writes in each format that holds a book, from the table.
std::string townBookHelp()
{
    std::string text = "Write every town of FILE, a kept-towns file saved by the web page's "
                       "Export JSON: the profile its link makes, with its name and notes where "
                       "the format holds them. ";
    for (const formats::FormatRow &format : formats::kFormats) {
        if (!format.book())
            continue;
        text += format.name;
        text += ": ";
        text += format.bookSummary;
        text += "; ";
    }
    text.replace(text.size() - 2, 2, ". With ");
    text += row(Option::OutputDir).name;
    text += ", a file each, named after the town. ";
    text += documentNames(false);
    text += " hold one town a file, so they need it. The links make the towns: no choice, ";
    text += row(Option::Seed).name;
    text += ", ";
    text += row(Option::Count).name;
    text += " or ";
    text += row(Option::Explain).name;
    text += ".";
    return text;
}

// What --help says of an option.
std::string about(Option option)
{
    switch (option) {
    case Option::Size:
    case Option::Alignment:
    case Option::PowerCenter:
        return choiceHelp(option);
    case Option::Mix:
        return "The racial mix: " + choiceHelp(option);
    case Option::Population:
        return populationHelp();
    case Option::Seed:
        return "Seed of the random source, 0 to " + std::to_string(kLargestNumber) +
               ". Default: the current time in seconds since 1970, as the dialog seeds; it is "
               "then printed to stderr.";
    case Option::Count:
        return "N profiles in a row from the one source, like N presses of Generate Town in one "
               "dialog (default " +
               std::to_string(Options{}.count) + ").";
    case Option::TownBook:
        return townBookHelp();
    case Option::Format:
        return formatHelp();
    case Option::OutputDir:
        return "Write each profile to a file of its own in the folder DIR, named "
               "quillmere-SEED-N.EXT as the web page names its downloads (a town of a town book: "
               "named after the town); a file already there is never replaced. " +
               documentNames() + " hold one profile a file, so they need it for a --count above 1.";
    case Option::Crlf:
        return "End lines with CR LF instead of LF.";
    case Option::Explain:
        return "After each profile, every die in the order drawn and what it decided (json: a "
               "\"rolls\" array).";
    case Option::People:
        return "After each profile of text, json or markdown, the town's name and its notable "
               "people: the sheriff and each class's one member at its highest level, named "
               "the same for the same link everywhere (json: \"name\" and a \"people\" array). "
               "The other formats always carry them.";
    case Option::Help:
        return "Show this help and exit.";
    case Option::Version:
        return "Show the version and exit.";
    }
    return {};
}

// The option in a column of its own, its help wrapped beside it.
void describe(std::string &help, const OptionRow &option, std::string_view text)
{
    constexpr std::size_t kColumn = 28;
    constexpr std::size_t kWidth = 79;
    std::string line = "  ";
    line += option.name;
    if (option.takesValue()) {
        line += ' ';
        line += option.argument;
    }
    if (line.size() + 1 >= kColumn) {
        help += line + '\n';
        line.clear();
    }
    line.resize(kColumn, ' ');
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        if (line.size() > kColumn && line.size() + 1 + word.size() > kWidth) {
            help += line + '\n';
            line.assign(kColumn, ' ');
        }
        if (line.size() > kColumn)
            line += ' ';
        line += word;
        pos = end + 1;
    }
    help += line + '\n';
}

struct Section
{
    Option first;
    std::string_view heading;
};

constexpr std::array kSections{
    Section{Option::Size, "Choices"},
    Section{Option::Seed, "Dice"},
    Section{Option::TownBook, "Kept towns"},
    Section{Option::Format, "Output"},
};

} // namespace

std::string helpText()
{
    std::string help = "Usage: " + std::string(kProgramName) + " [OPTION]...\n";
    help += "Generates community profiles for fantasy tabletop game masters: the profiles the\n"
            "Quillmere dialog gives for the same seed and choices. Names are not\n"
            "case-sensitive; 0 or random leaves a choice to the dice.\n";
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const auto option = static_cast<Option>(i);
        for (const Section &section : kSections) {
            if (section.first == option) {
                help += '\n';
                help += section.heading;
                help += ":\n";
            }
        }
        describe(help, kOptions[i], about(option));
    }
    help += R"(
Examples:
  quillmere-cli
  quillmere-cli --size small-town --alignment lawful-good --mix mixed
  quillmere-cli --population 1500 --format markdown --explain
  quillmere-cli --seed 1712345678 --count 5
      (the first five profiles of a dialog opened at that second)
  quillmere-cli --count 1000 --format json > towns.jsonl
  quillmere-cli --seed 7 --count 3 --format html --output-dir .
  quillmere-cli --town-book quillmere-kept-towns.json --format html > book.html
  quillmere-cli --town-book quillmere-kept-towns.json --format note --output-dir vault

Exit status: 0 done; 1 population refused; 2 bad command line, or a town book
that cannot be read; 3 output could not be written (a file already there
included).
)";
    return help;
}

std::string versionText()
{
    return std::string(kProgramName) + " " QUILLMERE_VERSION "\n";
}

std::string usageHint()
{
    return "Run '" + std::string(kProgramName) + " --help' to see the options and examples.";
}

} // namespace quillmere::cli
