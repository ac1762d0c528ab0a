#include "platform/UserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <ctime>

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

// Whether the file may be replaced by a new one put in its place: when it
// does not exist yet, or is an ordinary file with no other name whose owner
// and group a new file would have as well. Replacing anything else would cut
// a device, a pipe or a second name loose, or change the file's owner.
bool mayReplace(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid() && info.st_gid == ::getegid();
}

// Whether a name 7 bytes longer than the file's (after its symbolic links)
// fits its folder: QSaveFile gives the new content that name until it is
// complete, and an existing name too long for that ends in a failed commit.
bool roomBesideIt(const QString& name)
{
    constexpr qsizetype kTemporarySuffix = 7;  // ".XXXXXX"
    const QFileInfo given(name);
    const QFileInfo target(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const long longest = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    return longest > 0 && QFile::encodeName(target.fileName()).size() + kTemporarySuffix <= longest;
}

// Writes the new content into a file beside the old one and puts it in the
// old one's place once complete, so a failed write keeps the old file; nothing
// is left beside it either way. False when no file can be made beside it (a
// folder the user cannot write to, a name with no room for the longer name of
// that file): nothing is touched then.
bool replaceWhole(const QString& name, std::string_view bytes)
{
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    // commit() does not notice a failed flush of its own buffer (it would put
    // the short file in place), so the flush is checked first; without a
    // commit the unfinished file is discarded.
    if (file.write(bytes.data(), size) != size || !file.flush() || !file.commit()) throwWriteError();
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

// Opens the file as it is, truncates it and writes into it: every write, the
// flush to the disk and the close are checked, so that a failure is never
// taken for success.
void writeInPlace(const QString& name, const QByteArray& path, std::string_view bytes)
{
    // O_NONBLOCK: a pipe that nobody reads refuses at once instead of
    // waiting for a reader for ever.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) throwCannotCreate(name);
    // Once open, a write waits for a slow reader as any program's would.
    const int flags = ::fcntl(fd, F_GETFL);
    bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, bytes);
    struct stat info {};
    if (written && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) written = ::fsync(fd) == 0;
    if (::close(fd) != 0) written = false;
    if (!written) throwWriteError();
}

}  // namespace

void save(const QString& name, std::string_view bytes)
{
    const QByteArray path = QFile::encodeName(name);
    if (mayReplace(path) && roomBesideIt(name) && replaceWhole(name, bytes)) return;
    writeInPlace(name, path, bytes);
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
