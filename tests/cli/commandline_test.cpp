// The command line: names and codes, every kind of bad input, the refusal,
// --help and --version.
#include "clirun.h"

#include <quillmere/choices.h>
#include <quillmere/cli/commandline.h>
#include <quillmere/formats/format.h>
#include <quillmere/generationrequest.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace quillmere;
using namespace quillmere::cli;

namespace {

// Parses args that the test expects to be taken. The check is an EXPECT because an ASSERT cannot
// be used in a function that returns a value; after a failure the options are still returned and
// the parser's error is in the message.
Options parsed(const std::vector<std::string> &args)
{
    const CommandLine commandLine = parseCommandLine(args);
    EXPECT_EQ(commandLine.action, CommandLine::Action::Generate) << commandLine.error;
    return commandLine.options;
}

// One row ties an option and a name to the code and, by a pointer to member, to the request field
// they must set, so a single loop can check options that fill different fields.
struct NamedChoice
{
    const char *option;
    const char *name;
    std::int32_t code;
    std::int32_t GenerationRequest::*field;
};

// The names as the command's documentation lists them, with the codes the
// engine gives the same choices.
const NamedChoice kNamedChoices[] = {
    {"--size", "random", 0, &GenerationRequest::nSize},
    {"--size", "thorp", 1, &GenerationRequest::nSize},
    {"--size", "hamlet", 2, &GenerationRequest::nSize},
    {"--size", "village", 3, &GenerationRequest::nSize},
    {"--size", "small-town", 4, &GenerationRequest::nSize},
    {"--size", "large-town", 5, &GenerationRequest::nSize},
    {"--size", "small-city", 6, &GenerationRequest::nSize},
    {"--size", "large-city", 7, &GenerationRequest::nSize},
    {"--size", "metropolis", 8, &GenerationRequest::nSize},
    {"--alignment", "random", 0, &GenerationRequest::nAlignment},
    {"--alignment", "lawful-good", 1, &GenerationRequest::nAlignment},
    {"--alignment", "neutral-good", 2, &GenerationRequest::nAlignment},
    {"--alignment", "chaotic-good", 3, &GenerationRequest::nAlignment},
    {"--alignment", "lawful-neutral", 4, &GenerationRequest::nAlignment},
    {"--alignment", "true-neutral", 5, &GenerationRequest::nAlignment},
    {"--alignment", "chaotic-neutral", 6, &GenerationRequest::nAlignment},
    {"--alignment", "lawful-evil", 7, &GenerationRequest::nAlignment},
    {"--alignment", "neutral-evil", 8, &GenerationRequest::nAlignment},
    {"--alignment", "chaotic-evil", 9, &GenerationRequest::nAlignment},
    {"--power-center", "random", 0, &GenerationRequest::nPowerCenter},
    {"--power-center", "conventional", 1, &GenerationRequest::nPowerCenter},
    {"--power-center", "conventional-monstrous", 2, &GenerationRequest::nPowerCenter},
    {"--power-center", "nonstandard", 3, &GenerationRequest::nPowerCenter},
    {"--power-center", "magical", 4, &GenerationRequest::nPowerCenter},
    {"--mix", "random", 0, &GenerationRequest::nRacialMix},
    {"--mix", "isolated", 1, &GenerationRequest::nRacialMix},
    {"--mix", "mixed", 2, &GenerationRequest::nRacialMix},
    {"--mix", "integrated", 3, &GenerationRequest::nRacialMix},
};

} // namespace

TEST(CommandLine, NamesAndCodesGiveTheSameRequest)
{
    for (const NamedChoice &choice : kNamedChoices) {
        SCOPED_TRACE(std::string(choice.option) + " " + choice.name);
        const Options byName = parsed({choice.option, choice.name});
        const Options byCode = parsed({choice.option, std::to_string(choice.code)});
        EXPECT_EQ(byName, byCode);
        EXPECT_EQ(byName.request.*choice.field, choice.code);
        // Only that one field moves away from "roll it".
        GenerationRequest expected;
        // Comparing whole requests also catches an option that sets its own field correctly but
        // disturbs another one.
        expected.*choice.field = choice.code;
        EXPECT_EQ(byName.request, expected);
    }
    // The value may also be joined to the option with an equals sign, and names are matched
    // without regard to case.
    EXPECT_EQ(parsed({"--size=Small-Town"}).request.nSize, 4);
    EXPECT_EQ(parsed({"--alignment", "CHAOTIC-EVIL"}).request.nAlignment, 9);
}

// The shell completion is generated from optionWords(): it must offer every
// option of --help, in its order, and exactly the names the parser takes.
TEST(CommandLine, OptionWordsAreWhatTheCommandLineTakes)
{
    const std::vector<OptionWords> options = optionWords();

    std::vector<std::string> helpOptions;
    std::istringstream help(helpText());
    for (std::string line; std::getline(help, line);) {
        // An option's line in the help starts with two spaces and its dashes. For "  --size NAME"
        // the first space from position 2 is at 8, so 8 - 2 = 6 characters are taken: "--size".
        // Indented lines without dashes are passed over.
        if (line.rfind("  --", 0) == 0)
            helpOptions.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    std::vector<std::string> listed;
    for (const OptionWords &option : options)
        listed.emplace_back(option.option);
    // Vectors are compared, not sets, so the order counts as well as the names, and an option
    // listed twice would fail.
    EXPECT_EQ(listed, helpOptions);

    std::map<std::string, std::vector<std::string>> named;
    for (const NamedChoice &choice : kNamedChoices)
        named[choice.option].push_back(choice.name);
    for (const formats::FormatRow &format : formats::kFormats)
        named["--format"].emplace_back(format.name);
    for (const OptionWords &option : options) {
        SCOPED_TRACE(std::string(option.option));
        // operator[] makes an empty list for an option that is in neither table, so such an
        // option, like --seed, must offer no words at all.
        EXPECT_EQ(option.words, named[std::string(option.option)]);
        // A folder is completed from the file system, nothing else.
        EXPECT_EQ(option.takesFolder, option.option == "--output-dir");
        EXPECT_EQ(option.takesFile, option.option == "--town-book");
        for (const std::string &word : option.words)
            EXPECT_EQ(
                parseCommandLine(std::vector<std::string>{std::string(option.option), word}).action,
                CommandLine::Action::Generate)
                << word;
        // A flag stands alone; a value option without its value is refused.
        EXPECT_EQ(parseCommandLine(std::vector<std::string>{std::string(option.option)}).action ==
                      CommandLine::Action::Error,
                  option.takesValue);
    }
}

TEST(CommandLine, ReadsNumbersFormatsAndFlags)
{
    const Options none = parsed({});
    // No arguments at all is a valid command line and must leave the defaults untouched.
    EXPECT_EQ(none, Options{});
    EXPECT_FALSE(none.seed.has_value());

    const Options all =
        parsed({"--population", "2147483647", "--seed=4294967295", "--count", "4294967295",
                "--format", "markdown", "--crlf", "--explain", "--mix", "2"});
    // The largest values each type can hold are still taken: the signed 32-bit maximum for the
    // population, the unsigned one for seed and count. The BadValues suite refuses each of them
    // plus one.
    EXPECT_EQ(all.request.nPopulation, 2147483647);
    EXPECT_EQ(all.seed, 4294967295u);
    EXPECT_EQ(all.count, 4294967295u);
    EXPECT_EQ(all.format, Format::Markdown);
    EXPECT_TRUE(all.crlf);
    EXPECT_TRUE(all.explain);
    EXPECT_EQ(all.request.nRacialMix, 2);

    EXPECT_EQ(parsed({"--population", "20"}).request.nPopulation, 20);
    EXPECT_EQ(parsed({"--population", "0"}).request.nPopulation, 0);
    // Refused later by the engine's rule, not rejected as input.
    EXPECT_EQ(parsed({"--population", "-5"}).request.nPopulation, -5);
    // The seed is optional, so a given 0 must arrive as a value and not be confused with no seed,
    // which the first check of this test covers.
    EXPECT_EQ(parsed({"--seed", "0"}).seed, 0u);
    EXPECT_EQ(parsed({"--format", "json"}).format, Format::Json);
    EXPECT_EQ(parsed({"--format", "text"}).format, Format::Text);
}

// One refused command line and the pieces of text its message must contain. The suites below feed
// these rows to the same test body, so a new kind of bad input needs only a new row.
struct BadInput
{
    std::vector<std::string> args;
    std::vector<std::string> mentions; // each must appear in the message line

    // googletest finds this function by argument-dependent lookup and uses it instead of its own
    // printing of the struct.
    friend void PrintTo(const BadInput &bad, std::ostream *os)
    {
        // Shown in test names: short, and without control characters.
        for (const std::string &arg : bad.args) {
            // The cast matters where char is signed: a byte from 0x80 up would be negative there,
            // compare below 0x20 and be shown as a question mark.
            for (const char c : arg.substr(0, 30))
                *os << (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
            *os << (arg.size() > 30 ? "... " : " ");
        }
    }
};

// An empty fixture that only carries the parameter. Each INSTANTIATE_TEST_SUITE_P below adds its
// rows under a prefix of its own.
class CommandLineRejects : public testing::TestWithParam<BadInput>
{
};

TEST_P(CommandLineRejects, WithOneLineAndTheHintAndNothingOnStdout)
{
    const BadInput &bad = GetParam();
    const CliRun run = runCli(bad.args);
    // Status 2 stands for a command line that is not understood. A population the engine refuses
    // gives 1, and output that cannot be written gives 3, as other tests check.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = splitLines(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err; // two lines, each ending in LF
    EXPECT_EQ(lines[0].rfind("quillmere-cli: ", 0), 0u) << lines[0];
    // Only the message line is searched, so a mention that turns up in the hint below it does not
    // count.
    for (const std::string &mention : bad.mentions)
        EXPECT_NE(lines[0].find(mention), std::string::npos) << lines[0] << "\nlacks: " << mention;
    EXPECT_EQ(lines[1], usageHint());
    EXPECT_EQ(lines[2], "");
}

const std::string kSizes = "random, thorp, hamlet, village, small-town, large-town, small-city, "
                           "large-city, metropolis, or a code from 0 to 8";
// "text, json, ... or html", from the table of formats.
const std::string kFormatNames = [] {
    // A separator goes in front of each name but the first, and the last one gets " or " instead
    // of a comma: the names a, b and c become "a, b or c".
    std::string names;
    for (std::size_t i = 0; i < formats::kFormats.size(); ++i) {
        if (i > 0)
            names += i + 1 == formats::kFormats.size() ? " or " : ", ";
        names += formats::kFormats[i].name;
    }
    return names;
}();
const std::string kCounts = "a whole number from 1 to 4294967295";
const std::string kSeeds = "a whole number from 0 to 4294967295";
const std::string kPopulations = "0 to roll it, or a whole number from 20 to 2147483647";

// A row a line, as a table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BadValues, CommandLineRejects,
    testing::Values(
        BadInput{{"--size", "tiny"}, {"--size", "'tiny'", kSizes}},
        BadInput{{"--size", "9"}, {"--size", "'9'", kSizes}},
        BadInput{{"--size", "-1"}, {"--size", "'-1'", kSizes}},
        BadInput{{"--size", "3x"}, {"--size", "'3x'"}},
        BadInput{{"--alignment", "lawful good"}, {"--alignment", "'lawful good'"}},
        BadInput{{"--mix", "1.5"}, {"--mix", "'1.5'", "integrated", "0 to 3"}},
        BadInput{{"--population", "12abc"}, {"--population", "'12abc'", kPopulations}},
        BadInput{{"--population", "2147483648"}, {"--population", "'2147483648'"}},
        BadInput{{"--population", "-2147483649"}, {"--population", "'-2147483649'"}},
        BadInput{{"--population", " 25"}, {"--population", "' 25'"}},
        BadInput{{"--population", "+25"}, {"--population", "'+25'"}},
        BadInput{{"--seed", "4294967296"}, {"--seed", "'4294967296'", kSeeds}},
        BadInput{{"--seed", "-1"}, {"--seed", "'-1'", kSeeds}},
        BadInput{{"--seed", "0x10"}, {"--seed", "'0x10'"}},
        BadInput{{"--count", "0"}, {"--count", "'0'", kCounts}},
        BadInput{{"--count", "-1"}, {"--count", "'-1'", kCounts}},
        BadInput{{"--count", "4294967296"}, {"--count", "'4294967296'", kCounts}},
        BadInput{{"--count", "12abc"}, {"--count", "'12abc'", kCounts}},
        BadInput{{"--format", "xml"}, {"--format", "'xml'", kFormatNames}},
        // A control character is shown, not sent to the terminal.
        BadInput{{"--format", "a\x1b[2Jb"}, {"--format", "'a\\x1B[2Jb'"}},
        // A huge value is cut short.
        BadInput{{"--mix", std::string(100000, 'x')}, {"--mix", "xxx...'"}}));
// clang-format on
// clang-format on

// Each choice's code one past its table, refused with the table's last name
// and its range of codes, however long the table grows.
std::vector<BadInput> pastTheLastCodes()
{
    // Builds its rows from the tables themselves. For a table whose last code is 8 the row passes
    // "9" and wants the message to hold the option, "'9'", the last name and "0 to 8".
    std::vector<BadInput> cases;
    for (const Choice &row : kChoices) {
        const std::string option(row.option);
        const std::string code = std::to_string(row.maxCode() + 1);
        std::string lastName;
        // A choice's row does not supply the names here; they come from optionWords(), matched by
        // option, and the last word is the one with the highest code.
        for (const OptionWords &words : optionWords()) {
            if (words.option == row.option)
                lastName = words.words.back();
        }
        cases.push_back(
            {{option, code},
             {option, "'" + code + "'", lastName, "0 to " + std::to_string(row.maxCode())}});
    }
    return cases;
}

// ValuesIn takes the whole vector, so the number of tests follows the tables.
INSTANTIATE_TEST_SUITE_P(PastTheLastCode, CommandLineRejects,
                         testing::ValuesIn(pastTheLastCodes()));

// Several documents need a folder to go in; one goes to stdout, and a
// stream of any length too.
std::vector<BadInput> documentsWithoutAFolder()
{
    std::vector<BadInput> cases;
    for (const formats::FormatRow &format : formats::kFormats) {
        // A format that is not a document is a stream and may hold many towns, so a count above
        // one is no error for it.
        if (!format.document)
            continue;
        const std::string name(format.name);
        cases.push_back({{"--format", name, "--count", "2"},
                         {"--format " + name, "--count 2", "--output-dir DIR"}});
        // The same conflict with the options in another order, joined by equals signs and with a
        // seed between them. The message still writes them with a space, "--count 4294967295",
        // however they were typed.
        cases.push_back({{"--count=4294967295", "--seed", "1", "--format=" + name},
                         {"--count 4294967295", "--output-dir"}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DocumentsWithoutAFolder, CommandLineRejects,
                         testing::ValuesIn(documentsWithoutAFolder()));

// A town book's towns are made from their links: what would make them from
// a seed is refused, and so is a book in a format of one town a file
// without a folder for the files. Neither needs the file.
std::vector<BadInput> townBookMisuse()
{
    // The two fixed rows differ in grammar: one refused option ends in "leave it out", several in
    // "leave them out". The second row gives its options as explain, count, size, while the
    // message names them as size, count, explain, so the message has an order of its own.
    std::vector<BadInput> cases{
        {{"--town-book", "towns.json", "--seed", "3"},
         {"--town-book makes every town from the link kept with it", "takes no --seed;",
          "leave it out"}},
        {{"--explain", "--count", "2", "--town-book=towns.json", "--size", "village"},
         {"takes no --size, --count or --explain;", "leave them out"}},
    };
    for (const formats::FormatRow &format : formats::kFormats) {
        // A format with a book can put all towns into one output and needs no folder, so only the
        // others make a row.
        if (format.book())
            continue;
        const std::string name(format.name);
        cases.push_back({{"--town-book", "towns.json", "--format", name},
                         {"--format " + name + " writes each town to a file of its own",
                          "--town-book needs --output-dir DIR"}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TownBook, CommandLineRejects, testing::ValuesIn(townBookMisuse()));

TEST(CommandLine, OneDocumentOrAnyStreamNeedsNoFolder)
{
    // The counterpart of DocumentsWithoutAFolder: one town in any format needs no folder, three
    // towns are taken in any format once a folder is given, and three towns without one are taken
    // for streams.
    for (const formats::FormatRow &format : formats::kFormats) {
        const std::string name(format.name);
        EXPECT_EQ(parsed({"--format", name}).format, format.format);
        EXPECT_EQ(parsed({"--format", name, "--count", "3", "--output-dir", "towns"}).outputDir,
                  "towns");
        if (!format.document) {
            EXPECT_EQ(parsed({"--format", name, "--count", "3"}).count, 3u);
        }
    }
}

// An empty value counts as missing, whether it comes as "--size=" or as a separate empty argument.
// A following word that starts with two dashes is read as the next option, not as the value, so
// "--seed --count 2" complains about --seed. A single dash is different: "--population -5" is
// taken as a number.
INSTANTIATE_TEST_SUITE_P(
    MissingValues, CommandLineRejects,
    testing::Values(BadInput{{"--size"}, {"--size needs a value", kSizes}},
                    BadInput{{"--size="}, {"--size needs a value"}},
                    BadInput{{"--count", ""}, {"--count needs a value", kCounts}},
                    BadInput{{"--format", "--crlf"}, {"--format needs a value"}},
                    BadInput{{"--output-dir="}, {"--output-dir needs a value", "folder"}},
                    BadInput{{"--seed", "--count", "2"}, {"--seed needs a value", kSeeds}}));

// A second use is refused even when it repeats the same value, as with "--seed 1 --seed 1"; the
// last one does not silently win. The repeat is also reported before a missing value: "--count 2
// --count" is told about the repetition.
INSTANTIATE_TEST_SUITE_P(
    Repeated, CommandLineRejects,
    testing::Values(BadInput{{"--size", "village", "--size", "3"},
                             {"--size", "more than once", "'village'", "'3'"}},
                    BadInput{{"--seed", "1", "--seed", "1"}, {"--seed", "more than once"}},
                    BadInput{{"--count", "2", "--count"}, {"--count", "more than once"}},
                    BadInput{{"--crlf", "--crlf"}, {"--crlf", "more than once"}},
                    BadInput{{"--explain", "--format", "json", "--explain"},
                             {"--explain", "more than once"}},
                    BadInput{{"--help", "--help"}, {"--help", "more than once"}}));

// For an unknown option the message must also name a real one, such as --size for "--siz" or
// --count for "-n". A bare word is an unexpected argument, whether it comes first or after a
// complete option.
INSTANTIATE_TEST_SUITE_P(
    Unknown, CommandLineRejects,
    testing::Values(BadInput{{"--siz", "village"}, {"unknown option '--siz'", "--size"}},
                    BadInput{{"-n", "3"}, {"unknown option '-n'", "--count"}},
                    BadInput{{"village"}, {"unexpected argument 'village'"}},
                    BadInput{{"--size", "village", "town"}, {"unexpected argument 'town'"}},
                    BadInput{{"--crlf=false"}, {"--crlf", "takes no value", "'false'"}},
                    // A flag stands alone, even with the value it stands for.
                    BadInput{{"--explain=true"}, {"--explain", "takes no value", "'true'"}},
                    BadInput{{"--"}, {"unknown option '--'"}}));

TEST(CommandLine, RefusedPopulationPrintsTheEnginesSentenceOnly)
{
    // These populations are well-formed numbers, so the parser lets them through and the engine
    // refuses them. "007" is simply 7, and -2147483648 is the lowest value that still fits; one
    // less is bad input and belongs to BadValues.
    const std::vector<std::vector<std::string>> cases{
        {"--population", "1"},
        {"--population", "19"},
        {"--population", "-5"},
        {"--population", "-2147483648"},
        {"--population", "007"},
        // Nothing else changes it; not even a run without --seed echoes one.
        {"--population", "5", "--count", "10", "--format", "json", "--explain"},
        {"--population", "5", "--seed", "1", "--format", "markdown"},
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The whole of stderr is compared, so neither the "quillmere-cli: " prefix, nor the usage
        // hint, nor the echo of a clock seed may be added to the engine's sentence.
        EXPECT_EQ(run.err, "Settlements must have at least 20 citizens to qualify as a town.\n");
    }
}

TEST(CommandLine, HelpAndVersionGoToStdout)
{
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the words.
    EXPECT_EQ(help.out.rfind("Usage: quillmere-cli", 0), 0u);
    for (const char *option :
         {"--size", "--population", "--alignment", "--power-center", "--mix", "--seed", "--count",
          "--format", "--output-dir", "--crlf", "--explain", "--version",
          "Examples:", "conventional-monstrous", "--seed 1712345678 --count"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // It is asked for, so it wins over the choices it would explain.
    EXPECT_EQ(runCli({"--size", "tiny", "--help"}).out, help.out);

    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // QUILLMERE_VERSION has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(version.out, "quillmere-cli " QUILLMERE_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// The examples of --help name choices by hand: each must still be a command
// line the program takes.
TEST(CommandLine, HelpExamplesAreTaken)
{
    std::istringstream help(helpText());
    std::string line;
    // The empty loop reads up to and including the heading, so the next loop starts at the first
    // example. If the heading were gone it would use up the whole text, and the count at the end
    // of the test would then fail.
    while (std::getline(help, line) && line != "Examples:") {
    }
    const std::string command = "  quillmere-cli";
    int examples = 0;
    while (std::getline(help, line) && !line.empty()) {
        if (line.rfind(command, 0) != 0)
            continue; // a note under an example
        std::istringstream words(line.substr(command.size()));
        std::vector<std::string> args;
        // Words are split at white space alone, without a shell's quoting. A ">" ends the
        // arguments, because redirection is the shell's work: "--seed 1 > town.txt" gives just
        // "--seed" and "1".
        for (std::string word; words >> word && word != ">";)
            args.push_back(word);
        EXPECT_EQ(parseCommandLine(args).action, CommandLine::Action::Generate) << line;
        ++examples;
    }
    // Without this the test would pass when no example was found.
    EXPECT_GT(examples, 0);
}
