#include "platform/PosixOldTextCopy.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWrites.h"
#include "platform/PosixLockedFile.h"
#include "platform/PosixNewFile.h"

namespace userfile {

OldTextCopy::OldTextCopy(const Place& place, std::string_view old, const QString& name) : path_(oldTextPath(place))
{
    if (appendOnlyOrImmutable(place.folder)) return;
    // The user's own copy was dealt with before (recoverOldText): this is another's.
    struct stat seen{};
    if (::lstat(path_.constData(), &seen) == 0) throwCannotCreate(name);
    removeLeftovers(place);
    // A folder the user cannot write to takes no copy: the old text is kept in memory alone.
    const auto noCopyHere = [](int error) { return error == EACCES || error == EPERM || error == EROFS; };
    NewFile copy;
    if (const int error = copy.create(place, 0600)) {
        if (noCopyHere(error)) return;
        throwWriteError();
    }
    // The copy is complete and on the disk before it gets its name, so that
    // a copy under that name is always whole, and its name is on the disk
    // before the first old byte is written over.
    if (!writeAll(copy.fd(), old) || ::fsync(copy.fd()) != 0) throwWriteError();
    if (const int error = copy.moveTo(place, path_)) {
        if (noCopyHere(error)) return;
        throwWriteError();
    }
    kept_ = true;
    if (!flushFolder(place.folder)) {
        remove();
        throwWriteError();
    }
}

bool OldTextCopy::remove()
{
    if (!kept_) return true;
    if (::unlink(path_.constData()) != 0 && errno != ENOENT) return false;
    kept_ = false;
    return true;
}

bool oldTextCopyBeside(const Place& place)
{
    struct stat seen{};
    return ::lstat(oldTextPath(place).constData(), &seen) == 0;
}

Recovery recoverOldText(int fd, const Place& place)
{
    const QByteArray path = oldTextPath(place);
    struct stat seen{};
    if (::lstat(path.constData(), &seen) != 0) return errno == ENOENT ? Recovery::None : Recovery::Failed;
    // Not even opened unless ordinary: opening a device may act on it.
    if (!S_ISREG(seen.st_mode)) return Recovery::NotOurs;
    const Descriptor copy(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held{};
    if (copy.get() < 0 || ::fstat(copy.get(), &held) != 0) return Recovery::Failed;
    // Only the user's own copy, with no other name, is trusted with the file.
    if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid() || held.st_nlink != 1 || held.st_ino != seen.st_ino ||
        held.st_dev != seen.st_dev || held.st_size > kKeptMost)
        return Recovery::NotOurs;
    const std::optional<QByteArray> old = readWhole(copy.get(), held.st_size);
    if (!old) return Recovery::Failed;

    struct stat now{};
    const bool intact = ::fstat(fd, &now) == 0 && now.st_size == held.st_size && readWhole(fd, now.st_size) == old;
    if (!intact && !putBack(fd, std::string_view(*old), held.st_size)) return Recovery::Failed;
    // With the old text back on the disk the copy is not needed; one that
    // stays holds what the file holds, and the next Save removes it.
    const bool removed = ::unlink(path.constData()) == 0 && flushFolder(place.folder);
    if (!intact) return Recovery::Restored;
    return removed ? Recovery::Intact : Recovery::Failed;
}

}  // namespace userfile
