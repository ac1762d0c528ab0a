#include "platform/PosixLockedFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWrites.h"

namespace userfile {

LockedFile::LockedFile(const QByteArray& path, int flags, int lock)
{
    // Each round waits for the lock; the name leads elsewhere after one only
    // when another Save put a new file in its place meanwhile.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        struct stat named{};
        if (::stat(path.constData(), &named) != 0) {
            state_ = errno == ENOENT ? State::Missing : State::CannotOpen;
            return;
        }
        if (!S_ISREG(named.st_mode)) {
            state_ = State::NotOrdinary;
            return;
        }
        // O_NONBLOCK: should it have become a pipe meanwhile, opening it never waits.
        fd_ = Descriptor(::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd_.get() < 0) {
            state_ = errno == ENOENT ? State::Missing : State::CannotOpen;
            if (errno == ENOENT) continue;
            return;
        }
        if (::fstat(fd_.get(), &info_) != 0) {
            state_ = State::CannotOpen;
            return;
        }
        if (!S_ISREG(info_.st_mode)) {
            fd_ = Descriptor();
            state_ = State::NotOrdinary;
            return;
        }
        if (!lockWaiting(fd_.get(), lock)) {
            state_ = State::Busy;
            return;
        }
        if (::stat(path.constData(), &named) == 0 && named.st_dev == info_.st_dev && named.st_ino == info_.st_ino) {
            state_ = State::Locked;
            return;
        }
        fd_ = Descriptor();
        state_ = State::Busy;
    }
}

}  // namespace userfile
