// Fills a template of quillmere-cli's documentation (the bash completion, the
// manual page) from the program's own tables, so that neither can name an
// option, a choice, a format or a limit the program does not have:
//   fill_from_tables <template> <output> [NAME=VALUE]...
// Every @NAME@ in the template is replaced: the table facts below, and the
// NAME=VALUE pairs given (the version, the date). A placeholder that is
// neither is an error, so a misspelt one cannot reach a user.
#include <quillmere/choices.h>
#include <quillmere/cli/commandline.h>
#include <quillmere/formats/format.h>
#include <quillmere/formats/placeholders.h>

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quillmere::cli::OptionWords;

std::string joined(const std::vector<std::string> &words, std::string_view separator)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

// The completion's case for each option's value.
std::string completionCases(const std::vector<OptionWords> &options)
{
    std::vector<std::string> numbers; // value options without names or folders
    std::string cases;
    for (const OptionWords &option : options) {
        if (!option.takesValue)
            continue;
        if (option.takesFolder || option.takesFile) {
            // The folders (or files) here, quoted and ended with / as file names are.
            cases += "        " + std::string(option.option) + ")\n";
            cases += "            compopt -o filenames 2>/dev/null\n";
            cases += "            COMPREPLY=($(compgen -";
            cases += option.takesFolder ? "d" : "f";
            cases += " -- \"$cur\"))\n";
            cases += "            return\n            ;;\n";
            continue;
        }
        if (option.words.empty()) {
            numbers.emplace_back(option.option);
            continue;
        }
        cases += "        " + std::string(option.option) + ")\n";
        cases += "            COMPREPLY=($(compgen -W '" + joined(option.words, " ") +
                 "' -- \"$cur\"))\n";
        cases += "            return\n            ;;\n";
    }
    // A number has no names to offer, and no file name fits either.
    if (!numbers.empty())
        cases += "        " + joined(numbers, " | ") + ")\n            return\n            ;;\n";
    if (!cases.empty())
        cases.pop_back(); // the template's line ends the last case
    return cases;
}

// Text set in roff: a hyphen is \-, or it may be broken and shown as a dash.
std::string roff(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// "--power-center" -> "POWER_CENTER"
std::string placeholderOf(std::string_view option)
{
    std::string name;
    for (const char c : option.substr(2))
        name += c == '-' ? '_' : static_cast<char>(c - 'a' + 'A');
    return name;
}

// A choice's names in bold, one a line, and its codes.
std::string manChoiceNames(const quillmere::Choice &choice, const std::vector<OptionWords> &options)
{
    std::string text;
    for (const OptionWords &option : options) {
        if (option.option != choice.option)
            continue;
        for (std::size_t i = 0; i < option.words.size(); ++i)
            text +=
                ".BR " + roff(option.words[i]) + (i + 1 < option.words.size() ? " ,\n" : " ;\n");
    }
    return text + "or the code 0 to " + std::to_string(choice.maxCode()) + ".";
}

// Each format's name in bold and what a document in it holds.
std::string manFormats()
{
    std::string text;
    for (const quillmere::formats::FormatRow &format : quillmere::formats::kFormats) {
        if (format.format == quillmere::cli::Options{}.format)
            text += ".B " + roff(format.name) + "\n(the default): ";
        else
            text += ".BR " + roff(format.name) + " :\n";
        text += roff(format.summary);
        text += &format == &quillmere::formats::kFormats.back() ? "." : ";\n";
    }
    return text;
}

// What --town-book writes in each format that holds a town book.
std::string manTownBookFormats()
{
    std::string text;
    for (const quillmere::formats::FormatRow &format : quillmere::formats::kFormats) {
        if (!format.book())
            continue;
        text += text.empty() ? "" : ";\n";
        text += ".BR " + roff(format.name) + " :\n" + roff(format.bookSummary);
    }
    return text + ".";
}

// The formats of one profile a file (the table's documents), in bold, as a
// sentence lists them; with towns, those of one town a file (documents
// without a book).
std::string manDocumentNames(bool towns = false)
{
    std::vector<std::string> names;
    for (const quillmere::formats::FormatRow &format : quillmere::formats::kFormats) {
        if (format.document && !(towns && format.book()))
            names.push_back(roff(format.name));
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + 1 == names.size())
            text += ".B " + names[i];
        else if (i + 2 == names.size())
            text += ".BR " + names[i] + " \" and\"\n";
        else
            text += ".BR " + names[i] + " ,\n";
    }
    return text;
}

std::map<std::string, std::string> tableFacts()
{
    const std::vector<OptionWords> options = quillmere::cli::optionWords();
    std::vector<std::string> names;
    for (const OptionWords &option : options)
        names.emplace_back(option.option);

    std::map<std::string, std::string> facts{
        {"OPTIONS", joined(names, " ")},
        {"VALUE_CASES", completionCases(options)},
        {"FORMAT_NAMES", manFormats()},
        {"DOCUMENT_NAMES", manDocumentNames()},
        {"TOWN_BOOK_FORMATS", manTownBookFormats()},
        {"SINGLE_TOWN_NAMES", manDocumentNames(true)},
    };
    for (const quillmere::Choice &choice : quillmere::kChoices)
        facts[placeholderOf(choice.option) + "_NAMES"] = manChoiceNames(choice, options);
    const quillmere::PopulationChoice &population = quillmere::kPopulationChoice;
    facts["POPULATION_MINIMUM"] = std::to_string(population.minimum);
    facts["POPULATION_MAXIMUM"] = std::to_string(population.maximum);
    facts["POPULATION_REFUSED"] = "1 to " + std::to_string(population.minimum - 1);
    return facts;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: fill_from_tables <template> <output> [NAME=VALUE]...\n";
        return 2;
    }
    quillmere::placeholders::Facts facts = tableFacts();
    for (int i = 3; i < argc; ++i) {
        const std::string_view pair = argv[i];
        const std::size_t equals = pair.find('=');
        facts[std::string(pair.substr(0, equals))] =
            equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
    }
    return quillmere::placeholders::fillFile(argv[1], argv[2], facts, "fill_from_tables");
}
