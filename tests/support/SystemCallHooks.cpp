// The system's calls with the hooks of SystemCallHooks.h in front. This file
// includes none of the system's declarations of them (which may be inline
// wrappers), only what it takes to pass each call on.

#include "SystemCallHooks.h"

#include <errno.h>
#include <linux/fcntl.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {

// Wrappers that change files call this before anything else, so beforeChange also sees attempts
// that a hook then makes fail.
void changing(const char* call)
{
    if (hooks::beforeChange) hooks::beforeChange(call);
}

int openHooked(const char* path, int flags, mode_t mode)
{
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; testing for a nonzero
    // result would also match an open of a plain folder.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) changing("open");
    if (hooks::noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

mode_t modeOf(int flags, va_list arguments)
{
    // The mode is passed only where a file may be made.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int fsync(int fd)
{
    changing("fsync");
    if (hooks::whenFlushed) hooks::whenFlushed(fd);
    // While the count is above 0, flushFails is not asked. With failingFlushes at 2, two flushes
    // fail without reaching the disk and the third goes through, unless flushFails refuses it.
    if (hooks::failingFlushes > 0 || (hooks::flushFails && hooks::flushFails(fd))) {
        if (hooks::failingFlushes > 0) --hooks::failingFlushes;
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    changing("write");
    if (hooks::whenWriting) hooks::whenWriting(fd);
    // Calling write by name here would enter this function again, so the call goes through
    // syscall, which also sets errno on failure.
    return ::syscall(SYS_write, fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    changing("pwrite");
    if (hooks::whenWriting) hooks::whenWriting(fd);
    return ::syscall(SYS_pwrite64, fd, buffer, size, offset);
}

int ftruncate(int fd, off_t size)
{
    changing("ftruncate");
    return static_cast<int>(::syscall(SYS_ftruncate, fd, size));
}

int fallocate(int fd, int mode, off_t offset, off_t size)
{
    changing("fallocate");
    return static_cast<int>(::syscall(SYS_fallocate, fd, mode, offset, size));
}

int unlink(const char* path)
{
    changing("unlink");
    // Flags of 0 remove a file but not a folder, and AT_FDCWD resolves a relative path from the
    // working folder, as unlink does.
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int rename(const char* from, const char* to)
{
    changing("rename");
    if (hooks::renameError != 0) {
        // The error is copied before the reset, which would otherwise leave errno at 0. Only one
        // rename fails; the next reaches the system.
        errno = hooks::renameError;
        hooks::renameError = 0;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    changing("linkat");
    return static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int nanosleep(const timespec* duration, timespec* remaining)
{
    // The hook does not replace the pause: the thread still sleeps afterwards.
    if (hooks::whenPausing) hooks::whenPausing();
    return static_cast<int>(::syscall(SYS_nanosleep, duration, remaining));
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    // Variable arguments cannot be passed on as they are, so the mode is taken out here.
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openHooked(path, flags, mode);
}

// The same calls under the names that programs built for large files use.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
// An alias is the same function under a second name, so beforeChange hears "pwrite" for this call
// too.
ssize_t pwrite64(int fd, const void* buffer, size_t size, off_t offset) __attribute__((alias("pwrite")));
int ftruncate64(int fd, off_t size) __attribute__((alias("ftruncate")));
int fallocate64(int fd, int mode, off_t offset, off_t size) __attribute__((alias("fallocate")));

}  // extern "C"
