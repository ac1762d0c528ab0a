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

int openHooked(const char* path, int flags, mode_t mode)
{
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
    if (hooks::whenFlushed) hooks::whenFlushed(fd);
    if (hooks::failingFlushes > 0) {
        --hooks::failingFlushes;
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    if (hooks::whenWriting) hooks::whenWriting(fd);
    return ::syscall(SYS_write, fd, buffer, size);
}

int nanosleep(const timespec* duration, timespec* remaining)
{
    if (hooks::whenPausing) hooks::whenPausing();
    return static_cast<int>(::syscall(SYS_nanosleep, duration, remaining));
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openHooked(path, flags, mode);
}

// The same call under the name that programs built for large files use.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

}  // extern "C"
