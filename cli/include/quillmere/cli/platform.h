#pragma once

// What differs between operating systems for the command line, in one place:
// platform_posix.cpp or platform_win.cpp is built, never both.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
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

// Files, for OutputFolder and the town book. Paths are UTF-8 on every
// system; why receives what the system said went wrong ("Permission denied").
bool isFolder(const std::string &path);

// The file at path, or its first most bytes where it holds more: a larger
// file is refused by its size, so reading it whole would only cost memory.
// False, with why, when it cannot be read.
bool readFile(const std::string &path, std::size_t most, std::string &bytes, std::string &why);

// The path of the file name in folder, joined as the system writes paths
// (on Windows with the folder's own separator: 'C:\Towns\x.svg').
std::string joinPath(std::string_view folder, std::string_view name);

enum class FileOutcome {
    Done,
    NameTaken, // a file of that name was there already, and is left alone
    Failed
};

// A new file at path holding bytes, forced to the disk; never a file that
// was there before. A file that could not be written whole is removed; one
// written is removed if the run is stopped (removeOnInterrupt) until its
// caller says otherwise.
FileOutcome writeNewFile(const std::string &path, std::string_view bytes, std::string &why);

// Gives the file at from the name to, unless a file already has it.
FileOutcome moveToFreeName(const std::string &from, const std::string &to, std::string &why);

void removeFile(const std::string &path);

// The temporary file being written at path, removed if the run is stopped
// (SIGINT, SIGTERM or SIGHUP; on Windows Ctrl+C, Ctrl+Break or the console
// closed) before the process ends as it would have. Empty: none now.
void removeOnInterrupt(const std::string &path);

// Removes the file at path if it is a temporary file that no run is
// writing now: a leftover of a run that was killed outright (SIGKILL, a
// crash, the power gone). False when it is in use or could not be removed.
bool removeLeftover(const std::string &path);

} // namespace quillmere::cli
