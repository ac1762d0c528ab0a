#include "platform/PosixNewFile.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace userfile {

namespace {

// Takes the lock that tells a running Save's temporary file from a leftover;
// true also where the file system keeps no locks.
bool lockNow(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace

NewFile::~NewFile()
{
    if (!named_.isEmpty() && !placed_) static_cast<void>(::unlink(named_.constData()));
    if (fd_ >= 0) ::close(fd_);
}

int NewFile::create(const Place& place, mode_t mode)
{
    fd_ = ::open(place.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) return lockNow(fd_) ? 0 : EWOULDBLOCK;
    constexpr int kTries = 100;
    for (int tries = 0; tries < kTries; ++tries) {
        const QByteArray path = place.beside(newTextName(place));
        const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        // Another Save may have taken it for a leftover in the moment
        // between; then that one removes it, and this one takes another.
        struct stat info{};
        if (lockNow(fd) && ::fstat(fd, &info) == 0 && info.st_nlink == 1) {
            fd_ = fd;
            named_ = path;
            return 0;
        }
        ::close(fd);
    }
    return EEXIST;
}

int NewFile::moveTo(const Place& place, const QByteArray& path)
{
    if (named_.isEmpty()) {
        if (const int error = nameIt(place)) return error;
    }
    if (::rename(named_.constData(), path.constData()) != 0) return errno;
    placed_ = true;
    return 0;
}

int NewFile::nameIt(const Place& place)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    constexpr int kTries = 100;
    for (int tries = 0; tries < kTries; ++tries) {
        const QByteArray path = place.beside(newTextName(place));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
            named_ = path;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

void removeLeftovers(const Place& place)
{
    std::vector<QByteArray> found;
    if (DIR* folder = ::opendir(place.folder.constData())) {
        while (const dirent* entry = ::readdir(folder))
            if (isNewTextNameOf(QByteArray(entry->d_name), place)) found.emplace_back(entry->d_name);
        ::closedir(folder);
    }
    for (const QByteArray& entry : found) {
        const QByteArray path = place.beside(entry);
        // Not even opened unless ordinary: opening a device may act on it.
        struct stat seen{};
        if (::lstat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode)) continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held{};
        struct stat named{};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && held.st_nlink == 1 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            // One that cannot be removed stays; nothing else depends on it.
            static_cast<void>(::unlink(path.constData()));
        }
        ::close(fd);
    }
}

}  // namespace userfile
