#include "quillmere/cli/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h> // needs windows.h first

namespace quillmere::cli {

void prepareStandardStreams()
{
    // In text mode the C runtime would write every LF as CR LF: the output
    // would differ from other systems, and --crlf would give CR CR LF.
    // There is no SIGPIPE to ignore: a write to a closed pipe just fails.
    for (std::FILE *stream : {stdout, stderr}) {
        const int fd = _fileno(stream);
        if (fd >= 0) // negative when the process has no such stream
            _setmode(fd, _O_BINARY);
    }
}

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    // argv holds the arguments in the ANSI code page, where a character it
    // lacks becomes '?'; the UTF-16 command line holds them all.
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size > 0 ? size - 1 : 0, '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
}

bool isClosedReader(std::FILE *file, int errorNumber)
{
    // Windows answers a write to a pipe without a reader with ERROR_NO_DATA,
    // which the C runtime reports as EINVAL; Wine gives EPIPE for a Windows
    // pipe and EINVAL for a host pipe. Only a pipe has a reader to lose.
    if (errorNumber != EPIPE && errorNumber != EINVAL)
        return false;
    const intptr_t handle = _get_osfhandle(_fileno(file));
    return handle != -1 && GetFileType(reinterpret_cast<HANDLE>(handle)) == FILE_TYPE_PIPE;
}

} // namespace quillmere::cli
