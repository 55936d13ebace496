/*
 * Starts the CLI with CreateProcess and gathers its output and exit code. Both public overloads go
 * through run(), which gives the child either a file handle or the write end of a pipe as stdout.
 * Handles reach the child by inheritance, so the ones it needs are made inheritable and the
 * parent's read ends are not. The parent closes its write ends before it reads, or the pipes would
 * never report their end.
 */
#include "childprocess.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::string quoted(const std::string &arg)
{
    std::string text = "\"";
    std::size_t backslashes = 0;
    // Backslashes are held back until the next character is known, because they are special only
    // in front of a quote.
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote itself: one
        // backslash and a quote become three backslashes and a quote.
        if (c == '"')
            backslashes = backslashes * 2 + 1;
        text.append(backslashes, '\\');
        backslashes = 0;
        text += c;
    }
    // The closing quote follows these, so a trailing backslash is doubled too; otherwise it would
    // escape that quote and the argument would run on.
    text.append(backslashes * 2, '\\');
    return text + '"';
}

std::string readAll(HANDLE handle, std::size_t limit = SIZE_MAX)
{
    std::string text;
    char buffer[65536];
    DWORD n = 0;
    // ReadFile fails with a broken pipe once the child's write end is gone, which is the normal
    // end of this loop.
    while (text.size() < limit && ::ReadFile(handle, buffer, sizeof buffer, &n, nullptr) && n > 0)
        text.append(buffer, n);
    return text;
}

// A pipe the child writes and the parent reads: only the write end is inherited.
bool childToParentPipe(HANDLE *readEnd, HANDLE *writeEnd)
{
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    return ::CreatePipe(readEnd, writeEnd, &attributes, 0) &&
           ::SetHandleInformation(*readEnd, HANDLE_FLAG_INHERIT, 0);
}

// With stdoutHandle null the child's stdout is a pipe read up to readLimit bytes.
ProcessRun run(const std::vector<std::string> &args, HANDLE stdoutHandle, std::size_t readLimit)
{
    HANDLE outRead = nullptr;
    HANDLE outWrite = nullptr;
    HANDLE errRead = nullptr;
    HANDLE errWrite = nullptr;
    if (!childToParentPipe(&outRead, &outWrite) || !childToParentPipe(&errRead, &errWrite)) {
        ADD_FAILURE() << "CreatePipe failed: " << ::GetLastError();
        return {};
    }
    std::string commandLine = quoted(QUILLMERE_CLI_PATH);
    for (const std::string &arg : args)
        commandLine += ' ' + quoted(arg);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = stdoutHandle != nullptr ? stdoutHandle : outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessA(QUILLMERE_CLI_PATH, commandLine.data(), nullptr, nullptr,
                                          TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    ProcessRun result;
    if (!started) {
        ADD_FAILURE() << "CreateProcess failed: " << ::GetLastError();
    } else {
        result.out = readAll(outRead, readLimit);
        ::CloseHandle(outRead);
        // Null marks the handle as closed, so the clean-up shared with the failed start does not
        // close it twice.
        outRead = nullptr;
        result.err = readAll(errRead);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code))
            result.exitStatus = static_cast<int>(code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    if (outRead != nullptr)
        ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    return result;
}

} // namespace

ProcessRun runCliProcess(const std::vector<std::string> &args, std::size_t readLimit)
{
    return run(args, nullptr, readLimit);
}

ProcessRun runCliProcess(const std::vector<std::string> &args, const std::string &stdoutPath,
                         FileAccess access)
{
    // The handle must be inheritable, or the child could not use it as its stdout.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    const HANDLE file = ::CreateFileA(stdoutPath.c_str(),
                                      access == FileAccess::ReadOnly ? GENERIC_READ : GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open " << stdoutPath;
        return {};
    }
    ProcessRun result = run(args, file, SIZE_MAX);
    ::CloseHandle(file);
    return result;
}
