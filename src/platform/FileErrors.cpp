/*
 * Builds the texts for failed file operations and throws each as a PlatformError, so control does
 * not come back to the caller and guarded() can show the message. Texts that end without a full
 * stop, such as "Stream write error", get theirs in errorBoxText().
 */
#include "platform/FileErrors.h"

#include <QFile>

#include "platform/ErrorBox.h"

namespace userfile {

void throwCannotCreate(const QString& name)
{
    throw PlatformError(QStringLiteral("Cannot create file ") + name);
}

void throwCannotOpen(const QString& name)
{
    throw PlatformError(QStringLiteral("Cannot open file ") + name);
}

void throwWriteError()
{
    throw PlatformError(QStringLiteral("Stream write error"));
}

void throwCannotRestore(const QString& name)
{
    throw PlatformError(QStringLiteral("Cannot write file ") + name +
                        QStringLiteral("; its old content could not be restored."));
}

void throwOldContentKept(const QString& name, const QByteArray& copy)
{
    // The copy's path is in the file system's byte encoding, so it is decoded before it joins the
    // text.
    throw PlatformError(QStringLiteral("Cannot write file ") + name + QStringLiteral("; its old content is kept in ") +
                        QFile::decodeName(copy) + u'.');
}

void throwOldContentRestored(const QString& name)
{
    // Thrown although the old content is back, so the caller's work stops here too.
    throw PlatformError(QStringLiteral("File ") + name +
                        QStringLiteral(" was left half-written by a Save that was cut off; its old content is back."));
}

void throwFolderNotFlushed(const QString& name)
{
    throw PlatformError(QStringLiteral("File ") + name +
                        QStringLiteral(" holds the new text, but its folder could not be flushed to the disk."));
}

}  // namespace userfile
