#pragma once
// An ordinary file held open under the advisory lock that Save and Load
// share, and that its name still leads to once the lock is had: a Save that
// replaced the file while this one waited is never written past.

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <utility>

namespace userfile {

// Closes the descriptor when the scope ends, unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) static_cast<void>(::close(fd_));
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Closes it now; false when closing reports an error.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }
    // Hands the descriptor over, to be closed by the caller.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

class LockedFile {
public:
    enum class State {
        Locked,       // open and locked; info describes it
        Missing,      // no file of that name
        NotOrdinary,  // a device, pipe or folder: it has no lock to take
        CannotOpen,   // it cannot be opened as asked
        Busy,         // another program holds the lock for more than about a second
    };

    // Opens path with flags (O_RDONLY, O_RDWR) and takes lock (LOCK_SH,
    // LOCK_EX) on it when it is an ordinary file.
    LockedFile(const QByteArray& path, int flags, int lock);

    State state() const { return state_; }
    int fd() const { return fd_.get(); }
    const struct stat& info() const { return info_; }
    // Hands the open file, and with it the lock, over to the caller.
    int release() { return fd_.release(); }

private:
    State state_ = State::Missing;
    Descriptor fd_;
    struct stat info_{};
};

}  // namespace userfile
