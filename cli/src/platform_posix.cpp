#include "quillmere/cli/platform.h"

#include <cerrno>
#include <csignal>

namespace quillmere::cli {

void prepareStandardStreams()
{
    // A reader that stops early (| head) must end the run quietly: with
    // SIGPIPE ignored the write reports EPIPE instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

bool isClosedReader(std::FILE *, int errorNumber)
{
    return errorNumber == EPIPE;
}

} // namespace quillmere::cli
