// Qt's accessibility warnings stay off standard error; the program's own
// messages and Qt's other warnings still go out.

#include <QLoggingCategory>
#include <QTest>

#include "app/QtAccessibilityWarnings.h"

namespace {

// A message handler is a plain function pointer and can carry no state, so the messages are
// gathered here. Nothing clears the list; it is compared whole in the one test that fills it.
QStringList written;

void record(QtMsgType, const QMessageLogContext&, const QString& message)
{
    written << message;
}

// Two different accessibility categories are used, so that hiding one by name would not be enough.
Q_LOGGING_CATEGORY(atspiCategory, "qt.accessibility.atspi")
Q_LOGGING_CATEGORY(cacheCategory, "qt.accessibility.cache")
Q_LOGGING_CATEGORY(otherQtCategory, "qt.qpa.xcb")

}  // namespace

class tst_QtWarnings : public QObject {
    Q_OBJECT

private slots:
    void tellsQtsAccessibilityWarnings_data();
    void tellsQtsAccessibilityWarnings();
    void onlyThoseAreLeftOut();
};

// Messages logged without a category arrive under the name default, so there the text must decide.
// The last row keeps a message that mentions QAccessible but comes from another category.
void tst_QtWarnings::tellsQtsAccessibilityWarnings_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("AT-SPI path") << "qt.accessibility.atspi"
                                 << "Could not find accessible on path: \"/org/a11y/atspi/accessible/2147483700\""
                                 << true;
    QTest::newRow("item view's children") << "default"
                                          << "WARNING QAccessibleTable::indexOfChild Fix my children... 0 \"\"" << true;
    QTest::newRow("item view's child") << "default" << "QAccessibleTable::child: Invalid index at:  7 7" << true;
    QTest::newRow("key event unanswered")
        << "default"
        << "QSpiApplication::keyEventError \"org.freedesktop.DBus.Error.NoReply\" \"Did not receive a reply.\"" << true;
    QTest::newRow("our own") << "default" << "the five-item board's record and window disagree: Label3" << false;
    QTest::newRow("another Qt warning") << "qt.qpa.xcb" << "QXcbConnection: XCB error: 3 (BadWindow)" << false;
    QTest::newRow("named like it, other category") << "qt.qpa.xcb" << "QAccessible is off" << false;
}

void tst_QtWarnings::tellsQtsAccessibilityWarnings()
{
    QFETCH(QString, category);
    QFETCH(QString, message);
    QFETCH(bool, hidden);
    QCOMPARE(qtwarnings::isAccessibilityWarning(category.toLatin1().constData(), message), hidden);
}

void tst_QtWarnings::onlyThoseAreLeftOut()
{
    // The order matters: record must be in place before the filter is installed, so that what the
    // filter lets through ends up in the list.
    const QtMessageHandler before = qInstallMessageHandler(record);
    qtwarnings::hideAccessibilityWarnings();
    qCWarning(atspiCategory) << "Could not find accessible on path:" << 7;
    // Nothing in this text points to accessibility; the category alone must hide it.
    qCWarning(cacheCategory, "a cache warning");
    qWarning() << "WARNING QAccessibleTable::indexOfChild Fix my children..." << 0;
    qWarning("our own warning");
    qCWarning(otherQtCategory, "another Qt warning");
    // A critical message goes out even though its text starts with QAccessible.
    qCritical("QAccessible critical stays");
    // The handler is global to the process. It is put back before the comparison, so that the
    // messages of a failure go to Qt Test's own handler.
    qInstallMessageHandler(before);
    QCOMPARE(written, (QStringList{"our own warning", "another Qt warning", "QAccessible critical stays"}));
}

// No windows are opened, so the guiless main with its QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(tst_QtWarnings)
#include "tst_qtwarnings.moc"
