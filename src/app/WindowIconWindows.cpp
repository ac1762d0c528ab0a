#include "app/WindowIcon.h"

// The program's icon, in the sizes Windows asks for, from the same .ico file
// that the executable's resources carry for Explorer and the Start menu.
QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/logigram/window-icon.ico"));
}
