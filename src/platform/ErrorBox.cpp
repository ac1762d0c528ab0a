/*
 * Passes a message, punctuated where needed, to the application's dialogs.
 */
#include "platform/ErrorBox.h"

#include "platform/Dialogs.h"

QString errorBoxText(const QString& message)
{
    // An ending such as 'e' gains a stop; ')' and '.' do not sort higher and stay.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void showError(QWidget* parent, const QString& message)
{
    dialogs().errorBox(parent, errorBoxText(message));
}
