#pragma once

// The real quillmere-cli in a child process, for what only a process has:
// its standard streams as the system sets them up. childprocess_posix.cpp or
// childprocess_win.cpp is built, never both.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ProcessRun
{
    int exitStatus = -1; // -1 when the process did not exit normally
    int signal = 0;      // the signal that ended it (POSIX only)
    std::string out;
    std::string err;
};

// stdout is a pipe, read up to readLimit bytes and then closed.
ProcessRun runCliProcess(const std::vector<std::string> &args, std::size_t readLimit = SIZE_MAX);

enum class FileAccess { ReadOnly, WriteOnly };

// stdout is the file at path, opened for reading only or for writing only.
ProcessRun runCliProcess(const std::vector<std::string> &args, const std::string &stdoutPath,
                         FileAccess access);
