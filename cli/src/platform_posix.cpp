#include "quillmere/cli/platform.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere::cli {

void prepareStandardStreams()
{
    // A reader that stops early (| head) must end the run quietly: with
    // SIGPIPE ignored the write reports EPIPE instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

bool isClosedReader(std::FILE *, int errorNumber)
{
    return errorNumber == EPIPE;
}

bool isFolder(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

namespace {

FileOutcome failed(std::string &why)
{
    why = std::strerror(errno);
    return errno == EEXIST ? FileOutcome::NameTaken : FileOutcome::Failed;
}

} // namespace

bool readFile(const std::string &path, std::size_t most, std::string &bytes, std::string &why)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bytes.clear();
    constexpr std::size_t kBlock = 64 * 1024;
    int error = 0;
    while (bytes.size() < most && error == 0) {
        const std::size_t done = bytes.size();
        bytes.resize(done + std::min(kBlock, most - done));
        const ssize_t read = ::read(fd, bytes.data() + done, bytes.size() - done);
        bytes.resize(done + static_cast<std::size_t>(read > 0 ? read : 0));
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR)
            error = errno;
    }
    ::close(fd);
    if (error != 0)
        why = std::strerror(error);
    return error == 0;
}

namespace {

// SIGINT, SIGTERM and SIGHUP held back while a file is made and named for
// removal: one that came between would leave it.
class StopSignalsHeld
{
public:
    StopSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &before);
    }
    ~StopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
    StopSignalsHeld(const StopSignalsHeld &) = delete;
    StopSignalsHeld &operator=(const StopSignalsHeld &) = delete;

private:
    sigset_t before;
};

// A new file at path, open, locked and named for removal on a stop; -1
// (errno set) when it cannot be made.
int createTemporary(const std::string &path)
{
    const StopSignalsHeld held;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // Locked while it is written, so that removeLeftover() knows it is in
    // use; still at path once locked, or another run took it for a leftover.
    struct stat opened;
    struct stat named;
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &opened) != 0 ||
        ::stat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    removeOnInterrupt(path);
    return fd;
}

} // namespace

FileOutcome writeNewFile(const std::string &path, std::string_view bytes, std::string &why)
{
    const int fd = createTemporary(path);
    if (fd < 0)
        return failed(why);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    // On the disk before it takes its name: a crash then leaves the whole
    // file or none, never an empty one under the name.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        why = std::strerror(error);
        ::unlink(path.c_str());
        removeOnInterrupt({});
        return FileOutcome::Failed;
    }
    return FileOutcome::Done;
}

FileOutcome moveToFreeName(const std::string &from, const std::string &to, std::string &why)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return FileOutcome::Done;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return failed(why);
#endif
    // A file system without that rename: a second name for the file, which
    // link() never takes from another file, then the first name gone.
    if (::link(from.c_str(), to.c_str()) != 0)
        return failed(why);
    ::unlink(from.c_str());
    return FileOutcome::Done;
}

void removeFile(const std::string &path)
{
    ::unlink(path.c_str());
}

namespace {

// What the signal handler removes: a copy it reads without allocating.
char interruptedPath[4096];
volatile std::sig_atomic_t pathSet = 0;

extern "C" void removeAndStop(int signal)
{
    if (pathSet)
        ::unlink(interruptedPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void removeOnInterrupt(const std::string &path)
{
    static const bool installed = [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction action
            {
            };
            // A signal ignored when the run began (nohup, a background job)
            // stays ignored.
            if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
                continue;
            action = {};
            action.sa_handler = removeAndStop;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
    pathSet = 0;
    if (path.empty() || path.size() >= sizeof interruptedPath)
        return;
    std::memcpy(interruptedPath, path.c_str(), path.size() + 1);
    pathSet = 1;
}

bool removeLeftover(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    // Unlocked: no run has it open to write.
    const bool leftover = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                          ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return leftover;
}

} // namespace quillmere::cli
