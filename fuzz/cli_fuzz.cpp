// Any argument vector, every format's writer included: the command-line
// program must end with 0, 1, 2 or 3, write nothing to stdout for 1 and 2,
// and always say why on stderr. With --output-dir, 3 only comes from the
// folder, and a run leaves whole files and never a temporary one: all the
// files of its profiles when it ends with 0.
//
// The arguments may be followed by three NUL bytes and the bytes of a
// kept-towns file, which the run finds as book.json for --town-book: it is
// never written over, a file it refuses leaves nothing written, and a run
// that ends with 0 leaves a file for each of its towns, named after it.
//
// The run writes files only inside a scratch folder of its own, which it
// works in: an --output-dir that would leave it, a --town-book other than
// book.json, or a run of more than a few files or presses is not run.
#include <quillmere/cli/commandline.h>
#include <quillmere/cli/runcli.h>
#include <quillmere/formats/town.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Enough for a few profiles of any format; a longer run then ends as if its
// reader had closed the pipe.
constexpr std::size_t kOutputLimit = 256 * 1024;
constexpr std::uint32_t kMostFiles = 8;
// Presses a town book's links may take between them.
constexpr std::uint64_t kMostPresses = 40;

// What parts the arguments from the kept-towns file, and the file's name.
constexpr std::string_view kBookMark{"\0\0\0", 3};
constexpr std::string_view kBook = "book.json";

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

std::string readBook()
{
    std::ifstream file(std::string(kBook), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// This process's own: -jobs and -workers run several at once, and -fork
// starts a process per run, each of which empties its folder.
fs::path scratchFolder()
{
    static const fs::path folder =
        fs::temp_directory_path() / ("quillmere-cli-fuzz-" + std::to_string(getpid()));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const fs::path scratch = scratchFolder();
    fs::remove_all(scratch); // of an earlier process that had this id
    fs::create_directories(scratch);
    fs::current_path(scratch);
    // Gone at the end, but for the logs libFuzzer's -jobs write into the
    // working folder (fuzz-0.log, ...).
    std::atexit([] {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        for (const fs::directory_entry &entry : fs::directory_iterator(scratchFolder(), ignored)) {
            if (!entry.path().filename().string().starts_with("fuzz-"))
                fs::remove_all(entry.path(), ignored);
        }
        fs::remove(scratchFolder(), ignored); // only when empty
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::optional<std::string_view> bookBytes;
    if (const std::size_t mark = input.find(kBookMark); mark != std::string_view::npos) {
        bookBytes = input.substr(mark + kBookMark.size());
        input = input.substr(0, mark);
    }

    // Arguments are separated by NUL bytes, as in a real argv.
    std::vector<std::string> args(1);
    for (const char c : input) {
        if (c == 0)
            args.emplace_back();
        else
            args.back() += c;
    }
    if (args.size() == 1 && args.front().empty())
        args.clear();

    const quillmere::cli::CommandLine commandLine = quillmere::cli::parseCommandLine(args);
    const quillmere::cli::Options &options = commandLine.options;
    const bool generates = commandLine.action == quillmere::cli::CommandLine::Action::Generate;
    const bool toFolder = generates && options.outputDir;
    const bool townBook = generates && options.townBook;
    if (toFolder && (!staysInside(*options.outputDir) || options.count > kMostFiles))
        return -1; // not run, and not kept in the corpus
    quillmere::formats::TownsFile book;
    if (townBook) {
        if (*options.townBook != kBook)
            return -1; // a path of the system's, a pipe that never ends
        if (bookBytes)
            book = quillmere::formats::readTownsFile(*bookBytes);
        std::uint64_t presses = 0;
        for (const quillmere::formats::Town &town : book.towns)
            presses += town.link.n;
        if (presses > kMostPresses || (toFolder && book.towns.size() > kMostFiles))
            return -1;
    }
    if (bookBytes)
        std::ofstream(std::string(kBook), std::ios::binary) << *bookBytes;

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
    if (townBook && status == 1)
        fail("a town book has no population to refuse", status, message);

    if (toFolder || bookBytes) {
        std::set<std::string> written = filesHere();
        if (bookBytes) {
            if (readBook() != *bookBytes)
                fail("the town book's file is never written over", status, message);
            written.erase(std::string(kBook));
        }
        // A temporary name is hidden (".NAME.part"); no file of a profile or town is.
        for (const std::string &name : written) {
            if (name.starts_with("."))
                fail("no temporary file is left", status, message);
        }
        if (townBook && status == 2 && !written.empty())
            fail("nothing is written of a town book that is refused", status, message);
        if (toFolder && status == 0) {
            std::error_code error;
            if (!fs::equivalent(*options.outputDir, ".", error))
                fail("files go into the folder asked for, the only one there is", status, message);
            const std::string_view extension =
                quillmere::formats::formatRow(options.format).extension;
            std::set<std::string> expected;
            if (townBook) {
                for (const std::string &name :
                     quillmere::formats::townFileNames(book.towns, extension))
                    expected.insert(name);
            } else {
                const std::uint32_t seed = options.seed.value_or(fixedClock());
                for (std::uint32_t n = 1; n <= options.count; ++n)
                    expected.insert(
                        quillmere::formats::fileNameOf({seed, n, options.request}, extension));
            }
            if (written != expected)
                fail(townBook ? "a file for each town, named after it"
                              : "a file for each profile, named by its seed and place",
                     status, message);
        }
        for (const std::string &name : filesHere())
            fs::remove_all(name);
    }
    return 0;
}
