// quillmere-cli: community profiles on the command line.
#include <quillmere/cli/runcli.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // A reader that stops early (| head) must end the run quietly: with
    // SIGPIPE ignored the write reports EPIPE, which the sink treats as done.
    std::signal(SIGPIPE, SIG_IGN);
    // The generator writes 64 KiB chunks itself; no second buffer below them.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    quillmere::cli::FileSink out(stdout);
    return quillmere::cli::runCli(args, out, std::cerr);
}
