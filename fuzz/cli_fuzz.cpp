// Any argument vector: the command-line program must end with 0, 1 or 2,
// write nothing to stdout for 1 and 2, and always say why on stderr.
#include <quillmere/cli/runcli.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Enough for a few profiles of any format; a longer run then ends as if its
// reader had closed the pipe.
constexpr std::size_t kOutputLimit = 256 * 1024;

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

} // namespace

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

    quillmere::cli::StringSink out(kOutputLimit);
    std::ostringstream err;
    const int status = quillmere::cli::runCli(args, out, err, &fixedClock);
    const std::string message = err.str();
    if (status != 0 && status != 1 && status != 2)
        fail("exit status is 0, 1 or 2", status, message);
    if (status != 0 && !out.str().empty())
        fail("nothing on stdout after a refusal or a usage error", status, message);
    if (status != 0 && message.empty())
        fail("a failure says why on stderr", status, message);
    return 0;
}
