#include "quillmere/cli/platform.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <string>
#include <string_view>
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

namespace {

std::wstring wide(const std::string &utf8)
{
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// The system's sentence for an error, in UTF-8, without its closing full
// stop: the caller's sentence goes on.
std::string systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string message;
    if (length > 0) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                             nullptr, nullptr);
        message.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), size,
                            nullptr, nullptr);
    }
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

FileOutcome failed(std::string &why)
{
    const DWORD code = GetLastError();
    why = systemMessage(code);
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? FileOutcome::NameTaken
                                                                     : FileOutcome::Failed;
}

} // namespace

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += path.find('/') != std::string::npos && path.find('\\') == std::string::npos ? '/'
                                                                                            : '\\';
    path += name;
    return path;
}

bool isFolder(const std::string &path)
{
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool readFile(const std::string &path, std::size_t most, std::string &bytes, std::string &why)
{
    const HANDLE file =
        CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return false;
    }
    bytes.clear();
    constexpr std::size_t kBlock = 64 * 1024;
    DWORD error = 0;
    while (bytes.size() < most && error == 0) {
        const std::size_t done = bytes.size();
        bytes.resize(done + std::min(kBlock, most - done));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read,
                      nullptr))
            error = GetLastError();
        bytes.resize(done + read);
        if (read == 0)
            break;
    }
    CloseHandle(file);
    // A pipe whose writer has closed it ends so, as a file ends.
    if (error == ERROR_BROKEN_PIPE)
        error = 0;
    if (error != 0)
        why = systemMessage(error);
    return error == 0;
}

FileOutcome writeNewFile(const std::string &path, std::string_view bytes, std::string &why)
{
    const std::wstring name = wide(path);
    // Shared for deleting only, so that an interrupted run can remove it
    // while it is open, and removeLeftover() cannot open it.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return failed(why);
    removeOnInterrupt(path);
    DWORD error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
            error = GetLastError();
        else if (written == 0)
            error = ERROR_WRITE_FAULT;
        done += written;
    }
    // On the disk before it takes its name, as on other systems.
    if (error == 0 && !FlushFileBuffers(file))
        error = GetLastError();
    if (!CloseHandle(file) && error == 0)
        error = GetLastError();
    if (error != 0) {
        why = systemMessage(error);
        DeleteFileW(name.c_str());
        removeOnInterrupt({});
        return FileOutcome::Failed;
    }
    return FileOutcome::Done;
}

FileOutcome moveToFreeName(const std::string &from, const std::string &to, std::string &why)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return FileOutcome::Done;
    return failed(why);
}

void removeFile(const std::string &path)
{
    DeleteFileW(wide(path).c_str());
}

namespace {

// What the console's handler removes; it runs on a thread of its own.
wchar_t interruptedPath[32768];
volatile LONG pathSet = 0;

BOOL WINAPI removeAndStop(DWORD)
{
    if (pathSet)
        DeleteFileW(interruptedPath);
    return FALSE; // and the process ends as it would have
}

} // namespace

void removeOnInterrupt(const std::string &path)
{
    static const bool installed = SetConsoleCtrlHandler(removeAndStop, TRUE) != 0;
    (void)installed;
    InterlockedExchange(&pathSet, 0);
    const std::wstring name = wide(path);
    if (name.empty() || name.size() >= std::size(interruptedPath))
        return;
    std::copy(name.c_str(), name.c_str() + name.size() + 1, interruptedPath);
    InterlockedExchange(&pathSet, 1);
}

bool removeLeftover(const std::string &path)
{
    // Opened without sharing writes, which fails while a run writes it; the
    // file goes when this handle closes.
    const HANDLE file =
        CreateFileW(wide(path).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace quillmere::cli
