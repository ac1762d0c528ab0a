#include "platform/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/FileWrites.h"

namespace userfile {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// A file's folder and its name in it, as the system spells them.
struct Place {
    QByteArray folder;
    QByteArray file;
    QByteArray path() const { return folder + '/' + file; }
    QByteArray beside(const QByteArray& entry) const { return folder + '/' + entry; }
};

// The new content's name until it takes the old one's place: hidden, and
// telling whose it is, so that the next Save of the same file knows a
// leftover of its own: ".<name>.logigram-" and six letters or digits.
constexpr char kTemporaryTag[] = ".logigram-";
constexpr int kTemporaryRandom = 6;

QByteArray temporaryPrefix(const QByteArray& file)
{
    return '.' + file + kTemporaryTag;
}

QByteArray temporaryName(const QByteArray& file)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = temporaryPrefix(file);
    for (int i = 0; i < kTemporaryRandom; ++i)
        name += kAlphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kAlphabet - 1))];
    return name;
}

bool isTemporaryNameOf(const QByteArray& entry, const QByteArray& file)
{
    const QByteArray prefix = temporaryPrefix(file);
    if (entry.size() != prefix.size() + kTemporaryRandom || !entry.startsWith(prefix)) return false;
    return std::all_of(entry.begin() + prefix.size(), entry.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Whether a temporary name fits the folder beside the file's own.
bool roomBesideIt(const Place& place)
{
    const long longest = ::pathconf(place.folder.constData(), _PC_NAME_MAX);
    return longest > 0 && temporaryPrefix(place.file).size() + kTemporaryRandom <= longest;
}

// Whether the file system keeps the file or folder append-only or immutable:
// nothing in it may then be removed or renamed, or it may not be replaced.
bool appendOnlyOrImmutable(const QByteArray& path)
{
    struct statx info{};
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_BASIC_STATS, &info) != 0) return false;
    return (info.stx_attributes & info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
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

// Takes the lock that tells a running Save's temporary file from a leftover;
// true also where the file system keeps no locks.
bool lockNow(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
}

// Removes the leftovers of earlier Saves of this file that were killed before
// their new content took the old one's place: only names of the temporary
// pattern for this file, only ordinary files of the user's own with one name,
// and only while no running Save holds them.
void removeLeftovers(const Place& place)
{
    std::vector<QByteArray> found;
    if (DIR* folder = ::opendir(place.folder.constData())) {
        while (const dirent* entry = ::readdir(folder))
            if (isTemporaryNameOf(QByteArray(entry->d_name), place.file)) found.emplace_back(entry->d_name);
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

// Gives the new file open as fd exactly the access rights of the old one at
// path, whose status is old: its group, every extended attribute (its access
// control list and the user's own attributes among them), no access control
// list when it had none (a folder's default one would otherwise stay), and
// its mode, set-group-id included. False when one of them cannot be given.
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
    if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
    // The system drops set-group-id where the user is not of the group.
    struct stat now{};
    return ::fstat(fd, &now) == 0 && now.st_mode == old.st_mode && now.st_gid == old.st_gid;
}

// The new file while its content goes in: unnamed where the file system
// allows it, so that a killed program leaves nothing; else under a temporary
// name beside the file, locked while in use so that no other Save takes it
// for a leftover. Removed unless it takes the old one's place.
class NewFile {
public:
    NewFile() = default;
    ~NewFile()
    {
        if (!named_.isEmpty() && !placed_) static_cast<void>(::unlink(named_.constData()));
        if (fd_ >= 0) ::close(fd_);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates it with mode (less the umask); false when it cannot be made.
    bool create(const Place& place, mode_t mode)
    {
        fd_ = ::open(place.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) return lockNow(fd_);
        constexpr int kTries = 100;
        for (int tries = 0; tries < kTries; ++tries) {
            const QByteArray path = place.beside(temporaryName(place.file));
            const int fd =
                ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return false;
            // Another Save may have taken it for a leftover in the moment
            // between; then that one removes it, and this one takes another.
            struct stat info{};
            if (lockNow(fd) && ::fstat(fd, &info) == 0 && info.st_nlink == 1) {
                fd_ = fd;
                named_ = path;
                return true;
            }
            ::close(fd);
        }
        return false;
    }

    int fd() const { return fd_; }

    // Puts it in place of the file; false when that cannot be done.
    bool replace(const Place& place)
    {
        if (named_.isEmpty()) nameIt(place);
        if (named_.isEmpty() || ::rename(named_.constData(), place.path().constData()) != 0) return false;
        placed_ = true;
        return true;
    }

private:
    // An unnamed file gets a name just before the rename: a program killed
    // between the two leaves it, for the next Save to remove.
    void nameIt(const Place& place)
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        constexpr int kTries = 100;
        for (int tries = 0; tries < kTries; ++tries) {
            const QByteArray path = place.beside(temporaryName(place.file));
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = path;
                return;
            }
            if (errno != EEXIST) return;
        }
    }

    int fd_ = -1;
    QByteArray named_;
    bool placed_ = false;
};

// Flushes the folder to the disk, so that the new file's place in it
// survives a power cut. A folder that cannot be opened for that (no read
// right) is left to the system, as databases do.
void flushFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system with nothing to flush
    ::close(fd);
    if (!flushed) throwWriteError();
}

}  // namespace

bool replaceWhole(const QString& path, std::string_view bytes)
{
    const QFileInfo info(path);
    const Place place{QFile::encodeName(info.absolutePath()), QFile::encodeName(info.fileName())};
    if (!mayReplace(place) || !roomBesideIt(place)) return false;
    removeLeftovers(place);

    struct stat old{};
    const bool existed = ::stat(place.path().constData(), &old) == 0;
    NewFile file;
    // Readable by the user alone until it has the old file's rights; a new
    // name gets what any new file in the folder gets.
    if (!file.create(place, existed ? 0600 : 0666)) return false;
    if (existed && !giveRights(file.fd(), place.path(), old)) return false;
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0) throwWriteError();
    if (!file.replace(place)) return false;
    flushFolder(place.folder);
    return true;
}

}  // namespace userfile
