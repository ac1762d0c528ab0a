#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QList>
#include <optional>

#include "platform/FileWrites.h"
#include "platform/PosixNewFile.h"

namespace userfile {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// Whether a new file name fits the folder beside the file's own.
bool roomBesideIt(const Place& place)
{
    const long longest = ::pathconf(place.folder.constData(), _PC_NAME_MAX);
    return longest > 0 && newTextName(place).size() <= longest;
}

// Whether a new file put in the file's place would stand for it: when there
// is none yet, or it is an ordinary file of the user's own with no other
// name, and neither it nor its folder is append-only or immutable. Replacing
// anything else would cut a device, a pipe or a second name loose, change
// the file's owner, or leave the new file beside it where nobody can remove
// it. A symbolic link leading nowhere is written through, creating its target.
bool mayReplace(const Place& place)
{
    if (appendOnlyOrImmutable(place.folder)) return false;
    struct stat info{};
    if (::lstat(place.path().constData(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid() &&
           !appendOnlyOrImmutable(place.path());
}

// The bytes that get(buffer, size) gives, called as listxattr and getxattr
// are: first with no buffer for the size, then for the bytes, again while
// they grow meanwhile (ERANGE). nullopt when it fails, with its errno.
template <typename Get>
std::optional<QByteArray> readSized(Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return std::nullopt;
        QByteArray bytes(size, Qt::Uninitialized);
        const ssize_t got = get(bytes.data(), static_cast<std::size_t>(bytes.size()));
        if (got >= 0) return bytes.left(got);
        if (errno != ERANGE) return std::nullopt;
    }
}

bool noneKept(int error)
{
    return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP;
}

// Gives the new file open as fd the access rights of the old one at path,
// whose status is old, but for its mode: its group, every extended attribute
// (its access control list and the user's own attributes among them), and no
// access control list when it had none (a folder's default one would
// otherwise stay). Until giveMode, only the user may read or write it. False
// when one of them cannot be given.
bool giveRights(int fd, const QByteArray& path, const struct stat& old)
{
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
    const std::optional<QByteArray> names =
        readSized([&](char* buffer, std::size_t size) { return ::listxattr(path.constData(), buffer, size); });
    if (!names && !noneKept(errno)) return false;
    bool hadAcl = false;
    for (const QByteArray& name : names ? names->split('\0') : QList<QByteArray>()) {
        if (name.isEmpty()) continue;
        const std::optional<QByteArray> value = readSized([&](char* buffer, std::size_t size) {
            return ::getxattr(path.constData(), name.constData(), buffer, size);
        });
        if (!value || ::fsetxattr(fd, name.constData(), value->constData(), value->size(), 0) != 0) return false;
        hadAcl = hadAcl || name == kAccessAcl;
    }
    if (!hadAcl && ::fremovexattr(fd, kAccessAcl) != 0 && !noneKept(errno)) return false;
    // The access control list's mask follows the group's bits: none until giveMode.
    return ::fchmod(fd, old.st_mode & S_IRWXU) == 0;
}

// Gives the new file the old one's mode, once its content is in: the system
// drops set-user-id and set-group-id at each write by an ordinary user, and
// set-group-id where the user is not of the group. False when the mode does
// not hold.
bool giveMode(int fd, const struct stat& old)
{
    struct stat now{};
    return ::fchmod(fd, old.st_mode & 07777) == 0 && ::fstat(fd, &now) == 0 && now.st_mode == old.st_mode &&
           now.st_gid == old.st_gid;
}

// Whether a failed rename or link only says that it cannot be done here (a
// file mounted onto another, another file system, no right to), so that
// writing in place is the way; any other failure is the disk's.
bool cannotBeDoneHere(int error)
{
    return error == EBUSY || error == EXDEV || error == EPERM || error == EACCES || error == ENOENT;
}

}  // namespace

bool replaceWhole(const QString& name, const Place& place, const LockedFile& old, std::string_view bytes)
{
    const bool existed = old.state() == LockedFile::State::Locked;
    if (!mayReplace(place) || !roomBesideIt(place)) return false;
    removeLeftovers(place);

    NewFile file;
    // Readable by the user alone until it has the old file's rights; a new
    // name gets what any new file in the folder gets.
    if (file.create(place, existed ? 0600 : 0666) != 0) return false;
    if (existed && !giveRights(file.fd(), place.path(), old.info())) return false;
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0) throwWriteError();
    if (existed && !giveMode(file.fd(), old.info())) return false;
    if (const int error = file.moveTo(place, place.path())) {
        if (cannotBeDoneHere(error)) return false;
        throwWriteError();
    }
    if (!flushFolder(place.folder)) throwFolderNotFlushed(name);
    return true;
}

}  // namespace userfile
