// The real executable, for what only a process has: a reader that closes the
// pipe, stdout on a full device, and the run without arguments.
#include "clirun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProcessRun
{
    int exitStatus = -1; // -1 when the process did not exit normally
    int signal = 0;
    std::string out;
    std::string err;
};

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

// Runs quillmere-cli. With stdoutPath its stdout is that file; otherwise a
// pipe that is read up to readLimit bytes and then closed.
ProcessRun runProcess(const std::vector<std::string> &args, const char *stdoutPath = nullptr,
                      std::size_t readLimit = SIZE_MAX)
{
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        int outFd = outPipe[1];
        if (stdoutPath)
            outFd = ::open(stdoutPath, O_WRONLY);
        ::dup2(outFd, STDOUT_FILENO);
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
    ProcessRun run;
    run.out = readAll(outPipe[0], readLimit);
    ::close(outPipe[0]);
    run.err = readAll(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

} // namespace

TEST(Process, AReaderThatClosesThePipeEndsTheRunQuietly)
{
    const ProcessRun run = runProcess({"--seed", "1", "--count", "1000000"}, nullptr, 1);
    EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Village\n", 0), 0u);
}

TEST(Process, AFullDeviceIsAnErrorNotSuccess)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--seed", "1"},
          std::vector<std::string>{"--seed", "1", "--count", "1000", "--format", "json"},
          std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ProcessRun run = runProcess(args, "/dev/full");
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(run.err,
                  "quillmere-cli: the output could not be written: No space left on device.\n");
    }
}

TEST(Process, WithoutArgumentsPrintsOneProfileAndItsSeed)
{
    const ProcessRun run = runProcess({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        run.err, m, std::regex(R"(quillmere-cli: seed (\d+) \(repeat with --seed \1\)\n)")))
        << run.err;
    const ProcessRun again = runProcess({"--seed", m[1]});
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(run.out, again.out);
    EXPECT_NE(run.out.find("\nGuards: "), std::string::npos);
    EXPECT_EQ(run.out.find("\n\n", run.out.find("Guards")), std::string::npos) << "one profile";
}
