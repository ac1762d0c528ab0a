#include "platform/UserFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <optional>

#include "platform/ErrorBox.h"

namespace userfile {

namespace {

[[noreturn]] void throwCannotCreate(const QString& name)
{
    throw PlatformError(QStringLiteral("Cannot create file ") + name);
}

[[noreturn]] void throwWriteError()
{
    throw PlatformError(QStringLiteral("Stream write error"));
}

[[noreturn]] void throwCannotOpen(const QString& name)
{
    throw PlatformError(QStringLiteral("Cannot open file ") + name);
}

// Whether the file system keeps the file or folder append-only or immutable:
// nothing in it may then be removed or renamed, or it may not be replaced.
bool appendOnlyOrImmutable(const QByteArray& path)
{
    struct statx info {};
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_BASIC_STATS, &info) != 0) return false;
    return (info.stx_attributes & info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
}

// The file that a name leads to, its symbolic links followed.
QFileInfo targetOf(const QString& name)
{
    const QFileInfo given(name);
    return QFileInfo(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
}

// Whether the file may be replaced by a new one put in its place: when it
// does not exist yet, or is an ordinary file with no other name whose owner
// and group a new file would have as well, and neither it nor its folder is
// append-only or immutable. Replacing anything else would cut a device, a
// pipe or a second name loose, change the file's owner, or leave the new
// file beside it where nobody can remove it.
bool mayReplace(const QFileInfo& target)
{
    const QByteArray path = QFile::encodeName(target.absoluteFilePath());
    if (appendOnlyOrImmutable(QFile::encodeName(target.absolutePath()))) return false;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid() && info.st_gid == ::getegid() &&
           !appendOnlyOrImmutable(path);
}

// Whether a name 7 bytes longer than the file's fits its folder: QSaveFile
// gives the new content that name until it is complete, and an existing name
// too long for that ends in a failed commit.
bool roomBesideIt(const QFileInfo& target)
{
    constexpr qsizetype kTemporarySuffix = 7;  // ".XXXXXX"
    const long longest = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    return longest > 0 && QFile::encodeName(target.fileName()).size() + kTemporarySuffix <= longest;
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

// Gives the file open as fd the access rights of the file at path, if any:
// its mode (set-group-id included) and every extended attribute, its access
// control list (system.posix_acl_access) and the user's own attributes among
// them. False when one of them cannot be read or given.
bool copyAccess(const QByteArray& path, int fd)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return errno == ENOENT;
    if (::fchmod(fd, info.st_mode & 07777) != 0) return false;
    const std::optional<QByteArray> names =
        readSized([&](char* buffer, std::size_t size) { return ::listxattr(path.constData(), buffer, size); });
    if (!names) return errno == ENOTSUP;  // a file system that keeps none
    for (const QByteArray& name : names->split('\0')) {
        if (name.isEmpty()) continue;
        const std::optional<QByteArray> value = readSized([&](char* buffer, std::size_t size) {
            return ::getxattr(path.constData(), name.constData(), buffer, size);
        });
        if (!value || ::fsetxattr(fd, name.constData(), value->constData(), value->size(), 0) != 0) return false;
    }
    return true;
}

// Flushes the folder to the disk, so that the new file's place in it
// survives a power cut. A folder that cannot be opened for that (no read
// right) is left to the system, as databases do.
void flushFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system with nothing to flush
    ::close(fd);
    if (!flushed) throwWriteError();
}

// Writes the new content into a file beside the old one, gives it the old
// one's access rights and attributes, puts it in the old one's place once
// complete and flushes the folder, so that a failed write keeps the old file;
// nothing is left beside it either way. False when that cannot be done but
// writing in place can: no file can be made beside it (a folder the user
// cannot write to), the attributes cannot be given to it, or it cannot take
// the old one's place (a file mounted onto another): nothing is touched then.
bool replaceWhole(const QString& name, const QFileInfo& target, std::string_view bytes)
{
    if (!roomBesideIt(target)) return false;
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    // commit() does not notice a failed flush of its own buffer (it would put
    // the short file in place), so the flush is checked first; without a
    // commit the unfinished file is discarded.
    if (file.write(bytes.data(), size) != size || !file.flush()) throwWriteError();
    if (!copyAccess(QFile::encodeName(target.absoluteFilePath()), file.handle())) return false;
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError) return false;
        throwWriteError();
    }
    flushFolder(target.absolutePath());
    return true;
}

// While it lives, a reader that goes away in the middle of a write gives the
// write an error instead of ending the program with SIGPIPE.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    ~SigpipeHeld()
    {
        // Takes back a SIGPIPE that our own write raised, then unblocks.
        if (!wasPending_) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{};
            while (sigtimedwait(&pipe, nullptr, &now) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t previous_{};
    bool wasPending_ = false;
};

bool writeAll(int fd, std::string_view bytes)
{
    const SigpipeHeld held;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Takes the advisory lock that keeps two programs from writing one file in
// place at once, waiting up to about a second for another writer to finish.
// False when the other still holds it; true also where the file system keeps
// no locks.
bool lockForWriting(int fd)
{
    constexpr int kTries = 50;
    constexpr timespec kPause{0, 20'000'000};
    for (int tries = 0;; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (tries == kTries) return false;
        ::nanosleep(&kPause, nullptr);
    }
}

// Opens the file as it is, locks, truncates and writes it: every write, the
// flush to the disk and the close are checked, so that a failure is never
// taken for success. A file that may not be truncated (append-only) or is
// being written by another program is not written at all.
void writeInPlace(const QString& name, std::string_view bytes)
{
    // O_NONBLOCK: a pipe that nobody reads refuses at once instead of
    // waiting for a reader for ever.
    const int fd =
        ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) throwCannotCreate(name);
    struct stat info {};
    const bool ordinary = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ordinary && (!lockForWriting(fd) || ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        throwCannotCreate(name);
    }
    // Once open, a write waits for a slow reader as any program's would.
    const int flags = ::fcntl(fd, F_GETFL);
    bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, bytes);
    if (written && ordinary) written = ::fsync(fd) == 0;
    if (::close(fd) != 0) written = false;
    if (!written) throwWriteError();
}

}  // namespace

void save(const QString& name, std::string_view bytes)
{
    const QFileInfo target = targetOf(name);
    if (mayReplace(target) && replaceWhole(name, target, bytes)) return;
    writeInPlace(name, bytes);
}

Reader::Reader(const QString& name) : name_(name)
{
    // O_NONBLOCK: opening a pipe that has no writer, or a device, never waits.
    fd_ = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) throwCannotOpen(name);
}

Reader::~Reader()
{
    ::close(fd_);
}

std::size_t Reader::read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        // Nothing there now: a pipe or device whose writer has sent nothing
        // ends here instead of holding the program until it does.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        throwCannotOpen(name_);
    }
}

}  // namespace userfile
