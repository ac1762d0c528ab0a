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
// While true, the file system keeps no unnamed temporary files (O_TMPFILE),
// as FUSE, NFS and SMB do not: creating one fails with EOPNOTSUPP.
inline bool noUnnamedFiles = false;

}  // namespace hooks
