/*
 * Runs the CLI by fork and execv and gathers what it printed and how it ended. Both public
 * overloads go through run(), which takes either a descriptor for the child's stdout or -1 for a
 * pipe. The parent closes its copies of the write ends before it reads, since a pipe reports end
 * of file only when no writer is left; then it reads stdout, then stderr, and reaps the child
 * last.
 */
#include "childprocess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string readAll(int fd, std::size_t limit = SIZE_MAX)
{
    std::string text;
    char buffer[65536];
    while (text.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// With stdoutFd < 0 the child's stdout is a pipe read up to readLimit bytes.
ProcessRun run(const std::vector<std::string> &args, int stdoutFd, std::size_t readLimit)
{
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(stdoutFd >= 0 ? stdoutFd : outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        std::vector<char *> argv{const_cast<char *>(QUILLMERE_CLI_PATH)};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMERE_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ProcessRun result;
    // The read end is closed right after this, so a child that goes on writing past the limit
    // meets a broken pipe, as with a reader that stops early.
    result.out = readAll(outPipe[0], readLimit);
    ::close(outPipe[0]);
    result.err = readAll(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A failed execv shows up here as exit status 127; a child ended by a signal keeps exitStatus
    // at -1.
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

} // namespace

ProcessRun runCliProcess(const std::vector<std::string> &args, std::size_t readLimit)
{
    return run(args, -1, readLimit);
}

ProcessRun runCliProcess(const std::vector<std::string> &args, const std::string &stdoutPath,
                         FileAccess access)
{
    const int fd = ::open(stdoutPath.c_str(), access == FileAccess::ReadOnly ? O_RDONLY : O_WRONLY);
    if (fd < 0) {
        ADD_FAILURE() << "cannot open " << stdoutPath;
        return {};
    }
    ProcessRun result = run(args, fd, SIZE_MAX);
    ::close(fd);
    return result;
}
