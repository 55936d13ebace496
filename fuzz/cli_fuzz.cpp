// Any argument vector, every format's writer included: the command-line
// program must end with 0, 1, 2 or 3, write nothing to stdout for 1 and 2,
// and always say why on stderr. With --output-dir, 3 only comes from the
// folder, and a run leaves whole files and never a temporary one: all the
// files of its profiles when it ends with 0.
//
// The run writes files only inside a scratch folder of its own, which it
// works in: an --output-dir that would leave it, or ask for more than a few
// files, is not run.
#include <quillmere/cli/commandline.h>
#include <quillmere/cli/runcli.h>
#include <quillmere/formats/town.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Enough for a few profiles of any format; a longer run then ends as if its
// reader had closed the pipe.
constexpr std::size_t kOutputLimit = 256 * 1024;
constexpr std::uint32_t kMostFiles = 8;

std::uint32_t fixedClock()
{
    return 1;
}

void fail(const char *what, int status, const std::string &err)
{
    std::fprintf(stderr, "violated: %s (status %d)\n--- stderr ---\n%s\n", what, status,
                 err.c_str());
    std::abort();
}

// A folder the run may write into: the scratch folder or one inside it.
bool staysInside(const std::string &folder)
{
    const fs::path path(folder);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const fs::path &part : path) {
        if (part == "..")
            return false;
    }
    return true;
}

std::set<std::string> filesHere()
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const fs::path scratch = fs::temp_directory_path() / "quillmere-cli-fuzz";
    fs::create_directories(scratch);
    fs::current_path(scratch);
    for (const fs::directory_entry &entry : fs::directory_iterator("."))
        fs::remove_all(entry.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Arguments are separated by NUL bytes, as in a real argv.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() == 1 && args.front().empty())
        args.clear();

    const quillmere::cli::CommandLine commandLine = quillmere::cli::parseCommandLine(args);
    const quillmere::cli::Options &options = commandLine.options;
    const bool toFolder =
        commandLine.action == quillmere::cli::CommandLine::Action::Generate && options.outputDir;
    if (toFolder && (!staysInside(*options.outputDir) || options.count > kMostFiles))
        return -1; // not run, and not kept in the corpus

    quillmere::cli::StringSink out(kOutputLimit);
    std::ostringstream err;
    const int status = quillmere::cli::runCli(args, out, err, &fixedClock);
    const std::string message = err.str();
    if (status < 0 || status > 3)
        fail("exit status is 0, 1, 2 or 3", status, message);
    if (status != 0 && !out.str().empty())
        fail("nothing on stdout after a refusal, a usage error or a file not written", status,
             message);
    if (status != 0 && message.empty())
        fail("a failure says why on stderr", status, message);
    if (status == 3 && !toFolder)
        fail("only a folder fails to be written", status, message);

    if (toFolder) {
        const std::set<std::string> written = filesHere();
        for (const std::string &name : written) {
            if (name.find(".part") != std::string::npos)
                fail("no temporary file is left", status, message);
        }
        if (status == 0) {
            std::error_code error;
            if (!fs::equivalent(*options.outputDir, ".", error))
                fail("files go into the folder asked for, the only one there is", status, message);
            const std::uint32_t seed = options.seed.value_or(fixedClock());
            const std::string_view extension =
                quillmere::formats::formatRow(options.format).extension;
            std::set<std::string> expected;
            for (std::uint32_t n = 1; n <= options.count; ++n)
                expected.insert(
                    quillmere::formats::fileNameOf({seed, n, options.request}, extension));
            if (written != expected)
                fail("a file for each profile, named by its seed and place", status, message);
        }
        for (const std::string &name : written)
            fs::remove_all(name);
    }
    return 0;
}
