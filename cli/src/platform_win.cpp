#include "quillmere/cli/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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
