// A run of --output-dir stopped by a signal leaves no temporary file: each
// signal that stops a run from a terminal or a service manager, sent while
// it writes.
#include "outputdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// How many files the run has written, and whether a temporary one is among
// what is there.
struct Written
{
    std::size_t files = 0;
    bool temporary = false;
};

class Interrupted : public OutputDir, public testing::WithParamInterface<int>
{
protected:
    Written written() const
    {
        Written seen;
        for (const std::string &name : files()) {
            ++seen.files;
            seen.temporary = seen.temporary || name.find(".part") != std::string::npos;
        }
        return seen;
    }
};

TEST_P(Interrupted, LeavesNoTemporaryFile)
{
    const int stop = GetParam();
    const std::string dir = folder.string();
    // Many large files, each synced to the disk: the run is still writing
    // when the signal comes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(stop, SIG_DFL); // a test runner may have it ignored
        ::execl(QUILLMERE_CLI_PATH, QUILLMERE_CLI_PATH, "--seed", "1", "--count", "100000",
                "--population", "999999", "--format", "html", "--explain", "--output-dir",
                dir.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // Wait for it to be writing (a bound, not a guess at its speed).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (written().files < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(written().files, 3u);
    ASSERT_EQ(::kill(child, stop), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ended by the signal, as without the clean-up.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), stop);
    EXPECT_FALSE(written().temporary);
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int> &signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

} // namespace
