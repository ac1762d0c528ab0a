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

namespace {

// Opens the copy beside the file at place when it is the user's own, an
// ordinary file with one name: only such a copy is trusted with the file.
// None when nothing stands there.
Recovery openOwnCopy(const Place& place, Descriptor& copy, struct stat& held)
{
    const QByteArray path = oldTextPath(place);
    struct stat seen{};
    if (::lstat(path.constData(), &seen) != 0) return errno == ENOENT ? Recovery::None : Recovery::Failed;
    // Not even opened unless ordinary: opening a device may act on it.
    if (!S_ISREG(seen.st_mode)) return Recovery::NotOurs;
    copy = Descriptor(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (copy.get() < 0 || ::fstat(copy.get(), &held) != 0) return Recovery::Failed;
    if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid() || held.st_nlink != 1 || held.st_ino != seen.st_ino ||
        held.st_dev != seen.st_dev || held.st_size > kKeptMost)
        return Recovery::NotOurs;
    return Recovery::Intact;
}

}  // namespace

Recovery recoverOldText(int fd, const Place& place)
{
    Descriptor copy;
    struct stat held{};
    if (const Recovery found = openOwnCopy(place, copy, held); found != Recovery::Intact) return found;
    const std::optional<QByteArray> old = readWhole(copy.get(), held.st_size);
    if (!old) return Recovery::Failed;

    struct stat now{};
    const bool intact = ::fstat(fd, &now) == 0 && now.st_size == held.st_size && readWhole(fd, now.st_size) == old;
    if (!intact && !putBack(fd, std::string_view(*old), held.st_size)) return Recovery::Failed;
    // With the old text back on the disk the copy is not needed; one that
    // stays holds what the file holds, and the next Save removes it.
    const bool removed = ::unlink(oldTextPath(place).constData()) == 0 && flushFolder(place.folder);
    if (!intact) return Recovery::Restored;
    return removed ? Recovery::Intact : Recovery::Failed;
}

Recovery recoverMissingFile(const Place& place)
{
    Descriptor copy;
    struct stat held{};
    if (const Recovery found = openOwnCopy(place, copy, held); found != Recovery::Intact) return found;
    // A second name, then the first one gone: never in place of a file made meanwhile.
    const QByteArray path = oldTextPath(place);
    if (::link(path.constData(), place.path().constData()) != 0) return Recovery::Failed;
    return ::unlink(path.constData()) == 0 && flushFolder(place.folder) ? Recovery::Restored : Recovery::Failed;
}

}  // namespace userfile
