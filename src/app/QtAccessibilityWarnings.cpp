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
    const QLatin1String from(category ? category : "");
    if (from.startsWith(QLatin1String("qt.accessibility"))) return true;
    // Qt's item views warn under the default category, their class first.
    return from == QLatin1String("default") && (message.startsWith(QLatin1String("QAccessible")) ||
                                                message.startsWith(QLatin1String("WARNING QAccessible")));
}

void hideAccessibilityWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.*.warning=false"));
    passedOn = qInstallMessageHandler(leaveOutAccessibilityWarnings);
}

}  // namespace qtwarnings
