#include "platform/FileWrites.h"

#include <errno.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace userfile {

bool lockWaiting(int fd, int operation)
{
    constexpr int kTries = 50;
    constexpr timespec kPause{0, 20'000'000};
    for (int tries = 0;; ++tries) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (tries == kTries) return false;
        ::nanosleep(&kPause, nullptr);
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAllAt(int fd, std::string_view bytes, off_t& offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

WriteSignalsHeld::WriteSignalsHeld()
{
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    sigemptyset(&ours_);
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        sigaddset(&held, signal);
        if (sigismember(&pending, signal) != 1) sigaddset(&ours_, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

WriteSignalsHeld::~WriteSignalsHeld()
{
    const timespec now{};
    for (;;) {
        if (sigtimedwait(&ours_, nullptr, &now) > 0 || errno == EINTR) continue;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace userfile
