#pragma once
// Seams at the system's own calls, for the tests of Save and Load: each hook
// is called, while set, before the call it names goes to the system.

#include <functional>

namespace hooks {

// At each flush to the disk (fsync), with the descriptor flushed.
inline std::function<void(int fd)> whenFlushed;
// While above 0, each flush fails with EIO (as a failing disk's does) and
// counts it down.
inline int failingFlushes = 0;
// At each write, with the descriptor written to.
inline std::function<void(int fd)> whenWriting;
// At each pause (nanosleep), such as a wait for another program's lock.
inline std::function<void()> whenPausing;
// Before each call that changes a file or folder (a write, flush, cut to
// length, reservation, creating open, link, rename or removal), with its name.
inline std::function<void(const char* call)> beforeChange;
// Whether the flush of the descriptor is to fail with EIO (as a failing
// disk's does), asked at each flush while set.
inline std::function<bool(int fd)> flushFails;
// While not 0, the next rename fails with this error, which goes back to 0.
inline int renameError = 0;
// While true, the file system keeps no unnamed temporary files (O_TMPFILE),
// as FUSE, NFS and SMB do not: creating one fails with EOPNOTSUPP.
inline bool noUnnamedFiles = false;

}  // namespace hooks
