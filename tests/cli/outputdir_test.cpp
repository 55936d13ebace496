// --output-dir: a file per profile, named as the web page names its
// downloads, each written whole, never over a file that was there.
#include "clirun.h"
#include "outputdir.h"

#include <quillmere/cli/outputfolder.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/generate.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quillmere;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kRun{"--seed", "9", "--count", "3", "--size", "village"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string> &more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The document of the n-th profile of kRun, as the writer lays it out.
std::string document(const formats::FormatRow &format, std::uint32_t n)
{
    RandomSource source(9);
    const GenerationRequest request{.nSize = 3};
    Outcome outcome;
    for (std::uint32_t i = 0; i < n; ++i)
        outcome = generateProfile(request, source);
    const auto &profile = std::get<Profile>(outcome);
    TextBuffer out;
    formats::ProfileWriter(format.format, "\n", QUILLMERE_WEB_ADDRESS)
        .append(out, profile, formats::townOf(profile.size, {9, n, request}));
    return out.str();
}

} // namespace

TEST_F(OutputDir, EveryFormatWritesAFilePerProfileNamedAsThePageNamesDownloads)
{
    for (const formats::FormatRow &format : formats::kFormats) {
        SCOPED_TRACE(format.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string name(format.name);
        const CliRun run = runCli(with(kRun, {"--format", name, "--output-dir", folder.string()}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        const std::string extension(format.extension);
        EXPECT_EQ(files(),
                  (std::set<std::string>{"quillmere-9-1." + extension, "quillmere-9-2." + extension,
                                         "quillmere-9-3." + extension}));
        const auto file = [&](int n) {
            return read("quillmere-9-" + std::to_string(n) + "." + extension);
        };
        if (format.document) {
            for (std::uint32_t n = 1; n <= 3; ++n)
                EXPECT_EQ(file(static_cast<int>(n)), document(format, n)) << n;
            // One profile alone goes to stdout, the same bytes as its file.
            EXPECT_EQ(runCli({"--seed", "9", "--size", "village", "--format", name}).out, file(1));
        } else {
            // A stream's files, one after another, are the stream: each file
            // starts with the stream's header, which the stream holds once.
            const formats::ProfileWriter writer(format.format, "\n");
            TextBuffer header;
            TextBuffer between;
            writer.appendHeader(header);
            writer.appendSeparator(between);
            const auto body = [&](int n) {
                const std::string whole = file(n);
                EXPECT_TRUE(whole.starts_with(header.view())) << n;
                return whole.substr(std::min(header.size(), whole.size()));
            };
            EXPECT_EQ(header.str() + body(1) + between.str() + body(2) + between.str() + body(3),
                      runCli(with(kRun, {"--format", name})).out);
        }
    }
}

TEST_F(OutputDir, LinesEndWithCrLfWhenAsked)
{
    const CliRun run =
        runCli(with(kRun, {"--format", "note", "--crlf", "--output-dir", folder.string() + "/"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string note = read("quillmere-9-2.md");
    std::string lf;
    for (std::size_t i = 0; i < note.size(); ++i) {
        if (note[i] == '\n') {
            ASSERT_EQ(note[i - 1], '\r') << i;
        }
        if (note[i] != '\r')
            lf += note[i];
    }
    EXPECT_EQ(lf, document(formats::formatRow(formats::Format::Note), 2));
}

TEST_F(OutputDir, AFileAlreadyThereIsLeftAsItIsAndTheRunStops)
{
    write("quillmere-9-2.svg", "the game master's own picture");
    const CliRun run = runCli(with(kRun, {"--format", "svg", "--output-dir", folder.string()}));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    const std::string taken = (folder / "quillmere-9-2.svg").string();
    EXPECT_EQ(run.err, "quillmere-cli: '" + taken +
                           "' already exists and was left as it is; the file before it was "
                           "written whole.\n");
    EXPECT_EQ(read("quillmere-9-2.svg"), "the game master's own picture");
    EXPECT_EQ(read("quillmere-9-1.svg"), document(formats::formatRow(formats::Format::Svg), 1));
    // No third file, and no temporary one left beside them.
    EXPECT_EQ(files(), (std::set<std::string>{"quillmere-9-1.svg", "quillmere-9-2.svg"}));
}

TEST_F(OutputDir, ATemporaryFileOfAKilledRunIsReusedAndOneInUseLeftAlone)
{
    // Nobody has it open: a run killed outright left it.
    write(".quillmere-9-1.html.part", "left by a run that was killed");
    const cli::OutputFolder output(folder.string());
    EXPECT_EQ(output.save("quillmere-9-1.html", "<!doctype html>"), std::nullopt);
    EXPECT_EQ(read("quillmere-9-1.html"), "<!doctype html>");
    EXPECT_EQ(files(), (std::set<std::string>{"quillmere-9-1.html"}));

    // Another run is writing it now: it holds it open (and locked, as a run
    // holds its own on POSIX systems).
    const std::string inUse = ".quillmere-9-2.html.part";
    std::ofstream held(folder / inUse, std::ios::binary);
    held << "being written by another run";
    held.flush();
#ifndef _WIN32
    const int lock = ::open((folder / inUse).c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
#endif
    EXPECT_EQ(output.save("quillmere-9-2.html", "<!doctype html>"), std::nullopt);
    EXPECT_EQ(read(inUse), "being written by another run");
    EXPECT_EQ(read("quillmere-9-2.html"), "<!doctype html>");
    EXPECT_EQ(files(), (std::set<std::string>{"quillmere-9-1.html", "quillmere-9-2.html", inUse}));
#ifndef _WIN32
    ::close(lock);
#endif
}

TEST_F(OutputDir, AFolderThatCannotTakeFilesIsOneSentenceAndStatus3)
{
    write("a-file", "");
    std::vector<std::pair<std::string, std::string>> folders{
        {(folder / "missing").string(),
         "there is no folder '" + (folder / "missing").string() + "' to write the files into.\n"},
        {(folder / "a-file").string(),
         "there is no folder '" + (folder / "a-file").string() + "' to write the files into.\n"},
    };
#ifdef __linux__
    // Nothing can be created here, not even by root.
    folders.emplace_back("/proc", "'/proc/quillmere-9-1.json' could not be written: ");
#endif
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
#ifndef _WIN32
    ::chmod(locked.string().c_str(), 0500);
    if (::geteuid() != 0) // root writes into it all the same
        folders.emplace_back(locked.string(), "'" + (locked / "quillmere-9-1.json").string() +
                                                  "' could not be written: Permission denied.\n");
#endif
    for (const auto &[path, message] : folders) {
        SCOPED_TRACE(path);
        const CliRun run = runCli(with(kRun, {"--format", "json", "--output-dir", path}));
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("quillmere-cli: " + message, 0), 0u) << run.err;
        EXPECT_EQ(splitLines(run.err).size(), 2u) << "one line";
    }
    EXPECT_EQ(files(), (std::set<std::string>{"a-file", "locked"}));
}
