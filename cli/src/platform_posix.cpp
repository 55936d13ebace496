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

bool isClosedReader(std::FILE *, int errorNumber)
{
    return errorNumber == EPIPE;
}

} // namespace quillmere::cli
