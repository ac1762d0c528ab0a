#pragma once
// The messages that reading and writing a user's file fail with, the same on
// every system.

#include <QString>

namespace userfile {

[[noreturn]] void throwCannotCreate(const QString& name);
[[noreturn]] void throwCannotOpen(const QString& name);
[[noreturn]] void throwWriteError();
// The file was written into and could not be given its old bytes back.
[[noreturn]] void throwCannotRestore(const QString& name);

}  // namespace userfile
