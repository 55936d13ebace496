// quillmere-cli: community profiles on the command line.
#include <quillmere/cli/platform.h>
#include <quillmere/cli/runcli.h>

#include <cstdio>
#include <iostream>

int main(int argc, char **argv)
{
    quillmere::cli::prepareStandardStreams();
    // The generator writes 64 KiB chunks itself; no second buffer below them.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const std::vector<std::string> args = quillmere::cli::commandLineArguments(argc, argv);
    quillmere::cli::FileSink out(stdout);
    return quillmere::cli::runCli(args, out, std::cerr);
}
