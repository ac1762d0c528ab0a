/*
 * Puts a filter in front of the current Qt message handler: accessibility warnings stop there, and
 * everything else goes on to the handler kept in passedOn.
 */
#include "app/QtAccessibilityWarnings.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace qtwarnings {

namespace {

QtMessageHandler passedOn = nullptr;

void leaveOutAccessibilityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && isAccessibilityWarning(context.category, message)) return;
    if (passedOn) passedOn(type, context, message);
}

}  // namespace

bool isAccessibilityWarning(const char* category, const QString& message)
{
    // A null category counts as empty and matches neither test, so its message is kept.
    const QLatin1String from(category ? category : "");
    if (from.startsWith(QLatin1String("qt.accessibility"))) return true;
    // Qt's item views and its AT-SPI bridge warn under the default category,
    // their class first.
    if (from != QLatin1String("default")) return false;
    for (const char* start : {"QAccessible", "WARNING QAccessible", "QSpi"})
        if (message.startsWith(QLatin1String(start))) return true;
    return false;
}

void hideAccessibilityWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.*.warning=false"));
    // Call this once: a second call would store the filter in passedOn, and it would call itself
    // endlessly.
    passedOn = qInstallMessageHandler(leaveOutAccessibilityWarnings);
}

}  // namespace qtwarnings
