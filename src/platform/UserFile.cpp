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
#include "platform/PosixHiddenNames.h"
#include "platform/PosixLockedFile.h"
#include "platform/PosixOldTextCopy.h"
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

// Opens what is not an ordinary file, never waiting (O_NONBLOCK) for a pipe
// that has no writer or a device; -1 for a folder or when it cannot be opened.
int openOther(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info{};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void save(const QString& name, std::string_view bytes)
{
    const WriteSignalsHeld held;
    const Place place = placeOf(targetOf(name));
    // Held until the new text is in place, whichever way it goes in, so that
    // no other Save or Load comes between.
    LockedFile file(place.path(), O_RDWR, LOCK_EX);
    switch (file.state()) {
        case LockedFile::State::Busy:
        case LockedFile::State::CannotOpen:
            throwCannotCreate(name);
        case LockedFile::State::Locked:
            // A file its owner made read-only stays as it is, however many names it has.
            if (file.info().st_uid == ::geteuid() && (file.info().st_mode & S_IWUSR) == 0) throwCannotCreate(name);
            switch (recoverOldText(file.fd(), place)) {
                case Recovery::None:
                case Recovery::Intact:
                    break;
                case Recovery::Restored:
                    throwOldContentRestored(name);
                case Recovery::Failed:
                case Recovery::NotOurs:
                    throwCannotCreate(name);
            }
            break;
        case LockedFile::State::Missing:
            // Gone since a Save in place was cut off: its copy of the old text comes back first.
            switch (recoverMissingFile(place)) {
                case Recovery::None:
                    break;
                case Recovery::Restored:
                    throwOldContentRestored(name);
                default:
                    throwCannotCreate(name);
            }
            break;
        case LockedFile::State::NotOrdinary:
            break;
    }
    if (replaceWhole(name, place, file, bytes)) return;
    rewriteInPlace(name, place, file, bytes);
}

Reader::Reader(const QString& name) : name_(name)
{
    const QByteArray path = QFile::encodeName(name);
    // A second round follows a copy of the old text that was found to hold
    // what the file holds, and removed.
    for (int round = 0; round < 2 && fd_ < 0; ++round) {
        {
            LockedFile file(path, O_RDONLY, LOCK_SH);
            if (file.state() == LockedFile::State::NotOrdinary) {
                fd_ = openOther(path);
                break;
            }
            const Place place = placeOf(targetOf(name));
            if (file.state() == LockedFile::State::Missing && recoverMissingFile(place) == Recovery::Restored)
                throwOldContentRestored(name);
            if (file.state() != LockedFile::State::Locked) throwCannotOpen(name);
            if (!oldTextCopyBeside(place)) {
                fd_ = file.release();
                break;
            }
        }
        // A Save in place was cut off: the old text goes back before anything is read.
        const LockedFile file(path, O_RDWR, LOCK_EX);
        if (file.state() != LockedFile::State::Locked) throwCannotOpen(name);
        const Recovery found = recoverOldText(file.fd(), placeOf(targetOf(name)));
        if (found == Recovery::Restored) throwOldContentRestored(name);
        if (found != Recovery::Intact && found != Recovery::None) throwCannotOpen(name);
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
