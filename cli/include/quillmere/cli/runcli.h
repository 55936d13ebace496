#pragma once

#include <quillmere/cli/outputsink.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace quillmere::cli {

// Exit statuses of quillmere-cli.
inline constexpr int kExitOk = 0;          // done, or the reader closed the output
inline constexpr int kExitRefused = 1;     // the engine refused the population
inline constexpr int kExitUsage = 2;       // the command line was wrong
inline constexpr int kExitWriteFailed = 3; // the output could not be written

// Seconds since 1970, as the desktop dialog seeds its random source.
std::uint32_t clockSeed();

// The whole program. args are the arguments after the program name. Profiles
// (and --help, --version) go to out, messages to err. Returns the exit status.
//
// Never throws, exits or aborts, whatever args hold. With status 1 or 2
// nothing at all is written to out. When out answers Closed the run ends at
// once with status 0, so a StringSink with a limit bounds any --count.
// seedClock supplies the seed when --seed is absent.
int runCli(std::span<const std::string> args, OutputSink &out, std::ostream &err,
           std::uint32_t (*seedClock)() = &clockSeed) noexcept;

} // namespace quillmere::cli
