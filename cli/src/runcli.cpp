#include "quillmere/cli/runcli.h"

#include <quillmere/cli/commandline.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/settlement.h>
#include <quillmere/textbuffer.h>

#include <ctime>
#include <exception>
#include <vector>

namespace quillmere::cli {

namespace {

// Profiles are gathered into chunks of this size before each write: large
// enough that writing costs little per profile, small enough that a run of
// any length holds no more than this and one profile.
constexpr std::size_t kChunkSize = 64 * 1024;

int finish(OutputSink &out, OutputSink::Result result, std::ostream &err)
{
    if (result == OutputSink::Result::Written)
        result = out.flush();
    if (result != OutputSink::Result::Failed)
        return kExitOk; // Closed: the reader has all it wanted
    const std::string why = out.failure();
    err << kProgramName << ": the output could not be written" << (why.empty() ? "" : ": ") << why
        << ".\n";
    return kExitWriteFailed;
}

int generate(const Options &options, std::uint32_t seed, OutputSink &out, std::ostream &err)
{
    // One source for the whole run and a fresh generator per profile: what
    // the dialog does from its opening on, press after press.
    RandomSource source(seed);
    formats::ProfileWriter writer(options.format, options.crlf);
    std::vector<DieRoll> rolls;
    TextBuffer chunk(kChunkSize + 32 * 1024);
    for (std::uint32_t i = 0; i < options.count; ++i) {
        CSettlement settlement(source);
        if (options.explain) {
            rolls.clear();
            settlement.setRollLog(&rolls);
        }
        const std::string text = settlement.Generate(options.request);
        writer.append(chunk, {settlement, text, options.explain ? &rolls : nullptr});
        if (chunk.size() >= kChunkSize) {
            const OutputSink::Result result = out.write(chunk.view());
            if (result != OutputSink::Result::Written)
                return finish(out, result, err);
            chunk.clear();
        }
    }
    return finish(out, chunk.size() == 0 ? OutputSink::Result::Written : out.write(chunk.view()),
                  err);
}

int run(std::span<const std::string> args, OutputSink &out, std::ostream &err,
        std::uint32_t (*seedClock)())
{
    const CommandLine commandLine = parseCommandLine(args);
    switch (commandLine.action) {
    case CommandLine::Action::Error:
        err << kProgramName << ": " << commandLine.error << '\n' << usageHint() << '\n';
        return kExitUsage;
    case CommandLine::Action::Help:
        return finish(out, out.write(helpText()), err);
    case CommandLine::Action::Version:
        return finish(out, out.write(versionText()), err);
    case CommandLine::Action::Generate:
        break;
    }

    const Options &options = commandLine.options;
    // The engine would answer with this sentence in place of a profile; it
    // is a refusal, not a profile, so it goes to stderr before anything runs.
    if (isRefusedPopulation(options.request.nPopulation)) {
        err << kRefusalMessage << '\n';
        return kExitRefused;
    }
    std::uint32_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = seedClock ? seedClock() : clockSeed();
        err << kProgramName << ": seed " << seed << " (repeat with --seed " << seed << ")\n";
    }
    return generate(options, seed, out, err);
}

} // namespace

std::uint32_t clockSeed()
{
    // Whole seconds, cut to 32 bits as the dialog's srand(time()) does.
    return static_cast<std::uint32_t>(std::time(nullptr));
}

int runCli(std::span<const std::string> args, OutputSink &out, std::ostream &err,
           std::uint32_t (*seedClock)()) noexcept
{
    try {
        return run(args, out, err, seedClock);
    } catch (const std::exception &e) {
        // Only running out of memory gets here.
        try {
            err << kProgramName << ": stopped: " << e.what() << ".\n";
        } catch (...) {
        }
    } catch (...) {
    }
    return kExitWriteFailed;
}

} // namespace quillmere::cli
