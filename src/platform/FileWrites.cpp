/*
 * Provides the low-level steps for changing a file in place and undoing a failed change. The
 * offset that writeAllAt() has reached when it fails is what putBack() needs as changed, together
 * with the old bytes that readWhole() can supply. The read and write loops retry interrupted calls
 * and carry on after partial transfers, and failures are told by the return value.
 */
#include "platform/FileWrites.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace userfile {

bool lockWaiting(int fd, int operation)
{
    constexpr int kTries = 50;
    constexpr timespec kPause{0, 20'000'000};
    for (int tries = 0;; ++tries) {
        // LOCK_NB makes flock() return at once, so the waiting is done here: 50 pauses of 20 ms
        // come to about one second.
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (tries == kTries) return false;
        ::nanosleep(&kPause, nullptr);
    }
}

bool appendOnlyOrImmutable(const QByteArray& path)
{
    struct statx info{};
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_BASIC_STATS, &info) != 0) return false;
    // The mask tells which attributes the file system supports; a bit outside it carries no
    // information and is dropped.
    return (info.stx_attributes & info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
}

bool flushFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    // Worked out before close(), which may change errno.
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system with nothing to flush
    ::close(fd);
    return flushed;
}

std::optional<QByteArray> readWhole(int fd, off_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    off_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<std::size_t>(size - done), done);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before size bytes, so a shortened file gives nullopt, not a
        // partial result.
        if (got <= 0) return std::nullopt;
        done += got;
    }
    return bytes;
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

bool putBack(int fd, std::string_view old, off_t changed)
{
    off_t at = 0;
    const auto size = static_cast<off_t>(old.size());
    // With 100 old bytes and changed at 40, 40 bytes are rewritten; with changed at 150, 100 are,
    // and ftruncate() cuts off the rest. fsync() comes last so that it covers both steps.
    return writeAllAt(fd, old.substr(0, static_cast<std::size_t>(std::min(changed, size))), at) &&
           ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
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
        // A signal that was already pending is not ours, so the destructor must leave it pending.
        if (sigismember(&pending, signal) != 1) sigaddset(&ours_, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

WriteSignalsHeld::~WriteSignalsHeld()
{
    const timespec now{};
    for (;;) {
        // The zero timeout makes this a poll. Our signals must be drained before the old mask
        // returns, or unblocking would deliver them.
        if (sigtimedwait(&ours_, nullptr, &now) > 0 || errno == EINTR) continue;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace userfile
