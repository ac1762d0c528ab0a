#include "platform/RewriteInPlace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/FileWrites.h"
#include "platform/PosixOldTextCopy.h"

namespace userfile {

namespace {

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
// text is read, copied beside it where it existed before, and the new length
// reserved; then the new bytes go over the old ones, the file is cut to the
// new length and flushed, and the copy removed. Any failure writes back the
// old bytes that may have changed, restores the old length and flushes again.
void rewriteOrdinary(int fd, const Place& place, const QString& name, std::string_view bytes, bool existed)
{
    struct stat info{};
    if (::fstat(fd, &info) != 0 || info.st_size > kKeptMost) throwCannotCreate(name);
    const off_t oldSize = info.st_size;
    const std::optional<QByteArray> old = readWhole(fd, oldSize);
    if (!old) throwCannotCreate(name);
    std::optional<OldTextCopy> copy;
    if (existed) copy.emplace(place, std::string_view(*old), name);
    const bool copied = copy && copy->kept();

    const auto newSize = static_cast<off_t>(bytes.size());
    off_t changed = 0;  // the old bytes before this may have been written over
    bool written = newSize <= oldSize || reserve(fd, newSize);
    if (written) written = writeAllAt(fd, bytes, changed);
    if (written && newSize < oldSize) {
        changed = oldSize;
        written = ::ftruncate(fd, newSize) == 0;
    }
    written = written && ::fsync(fd) == 0;
    // A copy that cannot be removed would put the old text back at the next
    // Save or Load: the file gets it now.
    if (written && copy && !copy->remove()) {
        written = false;
        changed = oldSize;
    }
    if (!written) {
        if (!putBack(fd, std::string_view(*old), changed)) {
            if (copied) throwOldContentKept(name, copy->path());
            throwCannotRestore(name);
        }
        // One that stays holds what the file holds; the next Save removes it.
        if (copy) copy->remove();
        throwWriteError();
    }
    if (copied && !flushFolder(place.folder)) throwFolderNotFlushed(name);
}

// Writes bytes into what is not an ordinary file: a device or a pipe, whose
// old content there is nothing to keep of.
void writeStream(const QString& name, const QByteArray& path, std::string_view bytes)
{
    // O_NONBLOCK: a pipe that nobody reads refuses at once instead of
    // waiting for a reader for ever.
    Descriptor fd(::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info{};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || S_ISREG(info.st_mode)) throwCannotCreate(name);
    // Once open, a write waits for a slow reader as any program's would.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    const bool written =
        flags >= 0 && ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd.get(), bytes);
    if (!fd.close() || !written) throwWriteError();
}

}  // namespace

void rewriteInPlace(const QString& name, const Place& place, LockedFile& file, std::string_view bytes)
{
    const QByteArray path = place.path();
    if (file.state() == LockedFile::State::Locked) return rewriteOrdinary(file.fd(), place, name, bytes, true);
    if (file.state() == LockedFile::State::Missing) {
        const Descriptor fd(::open(path.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        struct stat info{};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) throwCannotCreate(name);
        // Made by another program in the moment between: written as what it is.
        if (S_ISREG(info.st_mode)) {
            if (!lockWaiting(fd.get(), LOCK_EX)) throwCannotCreate(name);
            return rewriteOrdinary(fd.get(), place, name, bytes, info.st_size > 0);
        }
    }
    writeStream(name, path, bytes);
}

}  // namespace userfile
