#pragma once
// What the ways of writing a user's file share on POSIX systems: the messages,
// the advisory lock that keeps a writer and a reader apart, and writes that
// fail with an error where a signal would end the program.

#include <signal.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/FileErrors.h"

namespace userfile {

// Takes the advisory lock operation (LOCK_EX or LOCK_SH) on fd, waiting up to
// about a second for another program to let go of it. False when the other
// still holds it then; true also where the file system keeps no locks.
bool lockWaiting(int fd, int operation);

// Whether the file system keeps the file or folder append-only or immutable:
// nothing in it may then be removed or renamed, or it may not be replaced.
bool appendOnlyOrImmutable(const QByteArray& path);

// Flushes the folder to the disk, so that the names in it survive a power
// cut; false when the disk reports an error. A folder that cannot be opened
// for that (no read right) is left to the system, as databases do.
bool flushFolder(const QByteArray& folder);

// The first size bytes of the file open as fd; nullopt when they cannot be read.
std::optional<QByteArray> readWhole(int fd, off_t size);

// Writes all of bytes at the file's offset. False when a write fails.
bool writeAll(int fd, std::string_view bytes);

// Writes all of bytes from offset on, which it moves past every byte written,
// so that after a failure it tells how far the file was changed.
bool writeAllAt(int fd, std::string_view bytes, off_t& offset);

// Writes the first changed bytes of old back over the file open as fd and
// gives it the old length again, on the disk; false when that fails.
bool putBack(int fd, std::string_view old, off_t changed);

// While it lives, a pipe whose reader went away and a file-size limit
// (ulimit -f) make a write fail (EPIPE, EFBIG) instead of ending the program
// by SIGPIPE or SIGXFSZ; the signals our own writes raised are taken back.
class WriteSignalsHeld {
public:
    WriteSignalsHeld();
    ~WriteSignalsHeld();
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

private:
    sigset_t previous_{};
    sigset_t ours_{};  // the held signals that were not pending before
};

}  // namespace userfile
