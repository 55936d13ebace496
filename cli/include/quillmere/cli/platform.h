#pragma once

// What differs between operating systems for the command line, in one place:
// platform_posix.cpp or platform_win.cpp is built, never both.
#include <cstdio>
#include <string>
#include <vector>

namespace quillmere::cli {

// Makes stdout and stderr behave alike everywhere: the bytes written are the
// bytes that arrive (no LF to CR LF on Windows), and a reader that goes away
// shows as a failed write, not as a signal. Call once, first thing in main.
void prepareStandardStreams();

// The arguments after the program name, in UTF-8 on every system.
std::vector<std::string> commandLineArguments(int argc, char **argv);

// True when a write to file that failed with this errno failed because the
// reader went away, as when a pipe is closed: the run then ends quietly.
bool isClosedReader(std::FILE *file, int errorNumber);

} // namespace quillmere::cli
