#pragma once
// The messages that reading and writing a user's file fail with, the same on
// every system.

#include <QByteArray>
#include <QString>

namespace userfile {

[[noreturn]] void throwCannotCreate(const QString& name);
[[noreturn]] void throwCannotOpen(const QString& name);
[[noreturn]] void throwWriteError();
// The file was written into and could not be given its old bytes back.
[[noreturn]] void throwCannotRestore(const QString& name);
// As above, but a complete copy of the old content stands beside it.
[[noreturn]] void throwOldContentKept(const QString& name, const QByteArray& copy);
// A Save in place had been cut off half-way; the old content is back.
[[noreturn]] void throwOldContentRestored(const QString& name);
// The new content is in place, but its folder could not be flushed.
[[noreturn]] void throwFolderNotFlushed(const QString& name);

}  // namespace userfile
