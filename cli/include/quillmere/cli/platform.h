#pragma once

// What differs between operating systems for the command line, in one place:
// platform_posix.cpp or platform_win.cpp is built, never both.
#include <cstdio>

namespace quillmere::cli {

// Makes stdout and stderr behave alike everywhere: the bytes written are the
// bytes that arrive (no LF to CR LF on Windows), and a reader that goes away
// shows as a failed write, not as a signal. Call once, first thing in main.
void prepareStandardStreams();

// True when a write to file that failed with this errno failed because the
// reader went away, as when a pipe is closed: the run then ends quietly.
bool isClosedReader(std::FILE *file, int errorNumber);

} // namespace quillmere::cli
