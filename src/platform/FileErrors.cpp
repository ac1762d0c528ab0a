#include "platform/FileErrors.h"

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

}  // namespace userfile
