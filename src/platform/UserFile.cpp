#include "platform/UserFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/FileErrors.h"
#include "platform/FileWrites.h"
#include "platform/ReplaceFile.h"
#include "platform/RewriteInPlace.h"

namespace userfile {

namespace {

// The file that a name leads to, its symbolic links followed.
QString targetOf(const QString& name)
{
    const QFileInfo given(name);
    return given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
}

}  // namespace

void save(const QString& name, std::string_view bytes)
{
    const WriteSignalsHeld held;
    if (replaceWhole(targetOf(name), bytes)) return;
    rewriteInPlace(name, bytes);
}

Reader::Reader(const QString& name) : name_(name)
{
    // O_NONBLOCK: opening a pipe that has no writer, or a device, never waits.
    fd_ = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info{};
    // An ordinary file is read whole before or after another program's
    // Save in place, never in the middle of one.
    if (fd_ >= 0 &&
        (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && !lockWaiting(fd_, LOCK_SH)))) {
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
