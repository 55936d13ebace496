#include "quillmere/cli/runcli.h"

#include <quillmere/cli/commandline.h>
#include <quillmere/cli/outputfolder.h>
#include <quillmere/cli/platform.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/generate.h>
#include <quillmere/textbuffer.h>

#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#ifndef QUILLMERE_WEB_ADDRESS
#error "QUILLMERE_WEB_ADDRESS must come from the build (the web edition's address)"
#endif

namespace quillmere::cli {

namespace {

// Profiles are gathered into chunks of this size before each write: large
// enough that writing costs little per profile, small enough that a run of
// any length holds no more than this and one profile.
constexpr std::size_t kChunkSize = 64 * 1024;

// The published web edition, which a document's link to its profile opens.
constexpr std::string_view kSite = QUILLMERE_WEB_ADDRESS;

// The message and status of a sink that failed.
int writeFailed(const OutputSink &out, std::ostream &err)
{
    const std::string why = out.failure();
    err << kProgramName << ": the output could not be written" << (why.empty() ? "" : ": ") << why
        << ".\n";
    return kExitWriteFailed;
}

int finish(OutputSink &out, OutputSink::Result result, std::ostream &err)
{
    if (result == OutputSink::Result::Written)
        result = out.flush();
    if (result != OutputSink::Result::Failed)
        return kExitOk; // Closed: the reader has all it wanted
    return writeFailed(out, err);
}

// Where every profile of a run goes: one file each in a folder, or one
// stream to out, gathered into chunks.
class Destination
{
public:
    Destination(const Options &options, std::uint32_t seed, OutputSink &sink, std::ostream &errors)
        : format(formats::formatRow(options.format))
        , eol(options.crlf ? "\r\n" : "\n")
        , writer(options.format, eol, kSite, options.people)
        , people(options.people)
        , out(sink)
        , err(errors)
        , chunk(kChunkSize + 32 * 1024)
        , town{{}, {}, {seed, 0, options.request}}
    {
        if (options.outputDir)
            folder.emplace(*options.outputDir);
    }

    // Written means go on; anything else ends the run with finish().
    OutputSink::Result take(const Profile &profile, const std::vector<DieRoll> *rolls)
    {
        ++town.link.n;
        if (format.document)
            town.name = formats::townOf(profile.size, town.link).name;
        if (folder)
            return save(profile, rolls);
        writer.append(chunk, profile, town, rolls);
        if (chunk.size() < kChunkSize)
            return OutputSink::Result::Written;
        const OutputSink::Result result = out.write(chunk.view());
        chunk.clear();
        return result;
    }

    // Why the folder cannot take files, said on err; false when it can.
    bool folderRefused()
    {
        const std::optional<std::string> why = folder ? folder->unusable() : std::nullopt;
        if (why)
            err << kProgramName << ": " << *why << '\n';
        return why.has_value();
    }

    int finish(OutputSink::Result result)
    {
        if (result == OutputSink::Result::Written && chunk.size() != 0)
            result = out.write(chunk.view());
        if (result == OutputSink::Result::Written)
            result = out.flush();
        if (result != OutputSink::Result::Failed)
            return kExitOk; // Closed: the reader has all it wanted
        if (!folderFailure.empty()) {
            err << kProgramName << ": " << folderFailure << '\n';
            return kExitWriteFailed;
        }
        return writeFailed(out, err);
    }

private:
    // A file of its own, written by a fresh writer, named as the web page
    // names its downloads.
    OutputSink::Result save(const Profile &profile, const std::vector<DieRoll> *rolls)
    {
        chunk.clear();
        formats::ProfileWriter(format.format, eol, kSite, people)
            .append(chunk, profile, town, rolls);
        const std::optional<std::string> why =
            folder->save(formats::fileNameOf(town.link, format.extension), chunk.view());
        chunk.clear();
        if (!why)
            return OutputSink::Result::Written;
        folderFailure = afterWritten(*why, town.link.n - 1);
        return OutputSink::Result::Failed;
    }

    const formats::FormatRow &format;
    std::string_view eol;
    formats::ProfileWriter writer;
    bool people;
    OutputSink &out;
    std::ostream &err;
    TextBuffer chunk;
    formats::Town town;
    std::optional<OutputFolder> folder;
    std::string folderFailure;
};

// seedShown: say which seed the clock gave, once a profile is made of it.
int generate(const Options &options, std::uint32_t seed, bool seedShown, OutputSink &out,
             std::ostream &err)
{
    // One source for the whole run and a fresh generator per profile: what
    // the dialog does from its opening on, press after press.
    RandomSource source(seed);
    Destination destination(options, seed, out, err);
    std::vector<DieRoll> rolls;
    std::vector<DieRoll> *explained = options.explain ? &rolls : nullptr;
    for (std::uint32_t i = 0; i < options.count; ++i) {
        rolls.clear();
        const Outcome outcome = generateProfile(options.request, source, explained);
        if (const auto *refusal = std::get_if<Refusal>(&outcome)) {
            // The request is the same for every profile: the first is refused
            // before anything is written.
            err << refusal->reason << '\n';
            return kExitRefused;
        }
        if (i == 0 && seedShown)
            err << kProgramName << ": seed " << seed << " (repeat with --seed " << seed << ")\n";
        if (i == 0 && destination.folderRefused())
            return kExitWriteFailed;
        const OutputSink::Result result = destination.take(std::get<Profile>(outcome), explained);
        if (result != OutputSink::Result::Written)
            return destination.finish(result);
    }
    return destination.finish(OutputSink::Result::Written);
}

// A path as the web page shows a file's name in its sentences about it.
std::string quoted(std::string_view path)
{
    std::string text = "\u201C";
    text += path;
    text += "\u201D";
    return text;
}

// Every town of a kept-towns file in the format asked for: one stream or
// document to out, or a file each in the folder. A file that cannot be read,
// or that the reader refuses, is said in one sentence, with the page's own
// words, before anything is written.
int writeTownBook(const Options &options, OutputSink &out, std::ostream &err)
{
    const std::string &path = *options.townBook;
    const std::string name = quoted(path);
    std::string text;
    std::string why;
    if (isFolder(path)) {
        err << kProgramName << ": " << name << " is a folder, not a kept-towns file.\n";
        return kExitUsage;
    }
    // One byte past the largest file the reader takes, so that it refuses it by its size.
    if (!readFile(path, formats::kMaxTownsFileBytes + 1, text, why)) {
        err << kProgramName << ": " << name << " could not be read: " << why << ".\n";
        return kExitUsage;
    }
    const formats::TownsFile book = formats::readTownsFile(text);
    if (!book.refusal.empty()) {
        err << kProgramName << ": " << formats::refusalSentence(name, book.refusal) << '\n';
        return kExitUsage;
    }
    // The page keeps a town of a link once; so does the book, and says so.
    if (book.repeated == 1)
        err << kProgramName << ": " << name
            << ": 1 town is left out: it has the link of a town before it.\n";
    else if (book.repeated > 1)
        err << kProgramName << ": " << name << ": " << book.repeated
            << " towns are left out: each has the link of a town before it.\n";

    const formats::FormatRow &format = formats::formatRow(options.format);
    const std::string_view eol = options.crlf ? "\r\n" : "\n";
    TextBuffer bytes;
    if (!options.outputDir) {
        formats::appendTownBook(bytes, book.towns, format.format, kSite, eol, options.people);
        return finish(
            out, bytes.size() == 0 ? OutputSink::Result::Written : out.write(bytes.view()), err);
    }
    const OutputFolder folder(*options.outputDir);
    if (const std::optional<std::string> unusable = folder.unusable()) {
        err << kProgramName << ": " << *unusable << '\n';
        return kExitWriteFailed;
    }
    const std::vector<std::string> names = formats::townFileNames(book.towns, format.extension);
    for (std::size_t i = 0; i < book.towns.size(); ++i) {
        bytes.clear();
        formats::appendTownFile(bytes, book.towns[i], format.format, kSite, eol, options.people);
        if (const std::optional<std::string> failure = folder.save(names[i], bytes.view())) {
            err << kProgramName << ": " << afterWritten(*failure, i) << '\n';
            return kExitWriteFailed;
        }
    }
    return kExitOk;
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
    if (options.townBook)
        return writeTownBook(options, out, err);
    if (options.seed)
        return generate(options, *options.seed, false, out, err);
    return generate(options, seedClock ? seedClock() : clockSeed(), true, out, err);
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
