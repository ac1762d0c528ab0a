#include "platform/RewriteInPlace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/FileWrites.h"

namespace userfile {

namespace {

// The largest file whose bytes are kept while it is written over.
constexpr off_t kKeptMost = off_t{256} << 20;

// Closes the descriptor when the scope ends, unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when closing reports an error.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The first size bytes of the file; nullopt when they cannot be read.
std::optional<QByteArray> readWhole(int fd, off_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    off_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<std::size_t>(size - done), done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += got;
    }
    return bytes;
}

// Allocates the file's blocks up to size, growing it, so that writing up to
// there cannot run out of room or past a file-size limit. False when the file
// system refuses (no room, over the limit); true when done or where the file
// system cannot reserve at all, which leaves it to the writes.
bool reserve(int fd, off_t size)
{
    for (;;) {
        if (::fallocate(fd, 0, 0, size) == 0) return true;
        if (errno == EINTR) continue;
        return errno == EOPNOTSUPP || errno == ENOSYS;
    }
}

// Writes bytes over the ordinary file open as fd, locked for writing: the old
// bytes are kept and the new length reserved first; then the new bytes go
// over the old ones, the file is cut to the new length and flushed. Any
// failure writes back the old bytes that may have changed, restores the old
// length and flushes again.
void rewriteOrdinary(Descriptor& fd, const QString& name, std::string_view bytes)
{
    if (!lockWaiting(fd.get(), LOCK_EX)) throwCannotCreate(name);
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0 || info.st_size > kKeptMost) throwCannotCreate(name);
    const off_t oldSize = info.st_size;
    const std::optional<QByteArray> old = readWhole(fd.get(), oldSize);
    if (!old) throwCannotCreate(name);

    const auto newSize = static_cast<off_t>(bytes.size());
    off_t changed = 0;  // the old bytes before this may have been written over
    bool written = newSize <= oldSize || reserve(fd.get(), newSize);
    if (written) written = writeAllAt(fd.get(), bytes, changed);
    if (written && newSize < oldSize) {
        changed = oldSize;
        written = ::ftruncate(fd.get(), newSize) == 0;
    }
    written = written && ::fsync(fd.get()) == 0;
    if (!written) {
        off_t at = 0;
        const bool restored = writeAllAt(fd.get(), std::string_view(*old).substr(0, std::min(changed, oldSize)), at) &&
                              ::ftruncate(fd.get(), oldSize) == 0 && ::fsync(fd.get()) == 0;
        if (!restored) throwCannotRestore(name);
        throwWriteError();
    }
    if (!fd.close()) throwWriteError();
}

// Writes bytes into what is not an ordinary file: a device or a pipe, whose
// old content there is nothing to keep of.
void writeStream(const QString& name, std::string_view bytes)
{
    // O_NONBLOCK: a pipe that nobody reads refuses at once instead of
    // waiting for a reader for ever.
    Descriptor fd(::open(QFile::encodeName(name).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info{};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || S_ISREG(info.st_mode)) throwCannotCreate(name);
    // Once open, a write waits for a slow reader as any program's would.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    const bool written =
        flags >= 0 && ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd.get(), bytes);
    if (!fd.close() || !written) throwWriteError();
}

}  // namespace

void rewriteInPlace(const QString& name, std::string_view bytes)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat info{};
    const bool ordinaryOrNew = ::stat(path.constData(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
    if (ordinaryOrNew) {
        Descriptor fd(::open(path.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (fd.get() < 0) throwCannotCreate(name);
        if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode)) return rewriteOrdinary(fd, name, bytes);
        // It became something else in the meantime: written as that below.
    }
    writeStream(name, bytes);
}

}  // namespace userfile
