#pragma once

#include <quillmere/formats/profilewriter.h>
#include <quillmere/generationrequest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::cli {

inline constexpr std::string_view kProgramName = "quillmere-cli";

using formats::Format;

// Everything a run of quillmere-cli was asked for.
struct Options
{
    GenerationRequest request;
    std::optional<std::uint32_t> seed; // none: seeded from the clock
    std::uint32_t count = 1;
    Format format = Format::Text;
    std::optional<std::string> townBook;  // a kept-towns file whose towns are written
    std::optional<std::string> outputDir; // none: everything to stdout
    bool crlf = false;
    bool explain = false;
    bool people = false;

    friend bool operator==(const Options &, const Options &) = default;
};

struct CommandLine
{
    enum class Action { Generate, Help, Version, Error };

    Action action = Action::Generate;
    Options options;   // for Generate
    std::string error; // for Error: one sentence, without the program name
};

// Reads the arguments that follow the program name. Never throws for any
// input: whatever is wrong ends up in CommandLine::error.
CommandLine parseCommandLine(std::span<const std::string> args);

// Every option in the order --help lists them, with the words it takes: the
// names of a choice (--size, ...) or of a format, none for a number, a file
// or a folder. For the shell completion, which is generated from this list.
struct OptionWords
{
    std::string_view option;
    bool takesValue = false;
    std::vector<std::string> words;
    bool takesFolder = false;
    bool takesFile = false;
};
std::vector<OptionWords> optionWords();

// The --help text, examples included, and the --version line; both end in LF.
std::string helpText();
std::string versionText();

// The second line of every command-line error.
std::string usageHint();

} // namespace quillmere::cli
