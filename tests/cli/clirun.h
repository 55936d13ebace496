/*
 * Runs the command line inside the test process, with strings in place of the standard streams,
 * and cuts such text into lines to compare.
 */
#pragma once

#include <quillmere/cli/runcli.h>

#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

struct CliRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// One in-process run of quillmere-cli; limit caps stdout like a reader that
// stops after that many bytes.
inline CliRun runCli(const std::vector<std::string> &args,
                     std::size_t limit = std::numeric_limits<std::size_t>::max(),
                     std::uint32_t (*seedClock)() = &quillmere::cli::clockSeed)
{
    quillmere::cli::StringSink out(limit);
    std::ostringstream err;
    CliRun run;
    run.status = quillmere::cli::runCli(args, out, err, seedClock);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::vector<std::string> splitLines(const std::string &text, std::string_view eol = "\n")
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(eol, start);
        // Without a further eol the count is huge and substr stops at the end of the text. Text
        // that ends in eol yields a last empty element: "a\nb\n" gives "a", "b" and "".
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + eol.size();
    }
}
