// The program started where its display does not answer says so in one line
// and ends with a failure status, instead of Qt's abort.

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstddef>
#include <cstring>

#ifndef Q_OS_WIN
namespace {

// Whether an X server listens on display number's abstract socket, which a
// server in another file system view (a chroot, a container sharing the
// network) holds without a lock file in this /tmp.
bool abstractSocketAnswers(int number)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
    std::memcpy(address.sun_path + 1, name.constData(), std::size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return answered;
}

// An X display number that no server on this machine holds.
QString freeXDisplay()
{
    for (int number = 99;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && !abstractSocketAnswers(number))
            return QStringLiteral(":%1").arg(number);
    }
}

}  // namespace
#endif

class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void saysWhatIsWrongInOneLine_data();
    void saysWhatIsWrongInOneLine();
};

void NoDisplayTest::saysWhatIsWrongInOneLine_data()
{
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, empty: unset
    QTest::addColumn<bool>("xDisplay");     // DISPLAY points at no server
    QTest::addColumn<bool>("wayland");      // WAYLAND_DISPLAY names no socket
    QTest::addColumn<QString>("named");     // what the line must name

    QTest::newRow("X, platform left to Qt") << QString() << true << false << QStringLiteral("DISPLAY");
    QTest::newRow("X, platform xcb") << QStringLiteral("xcb") << true << false << QStringLiteral("DISPLAY");
    QTest::newRow("Wayland, platform wayland")
        << QStringLiteral("wayland") << false << true << QStringLiteral("WAYLAND_DISPLAY");
    QTest::newRow("both, platform left to Qt") << QString() << true << true << QStringLiteral("WAYLAND_DISPLAY");
    QTest::newRow("both, fallback list") << QStringLiteral("wayland;xcb") << true << true
                                         << QStringLiteral("(DISPLAY)");
    QTest::newRow("no display at all") << QString() << false << false << QStringLiteral("DISPLAY");
}

void NoDisplayTest::saysWhatIsWrongInOneLine()
{
#ifdef Q_OS_WIN
    QSKIP("Windows always has its desktop: there is no X11 or Wayland display to find first");
#else
    QFETCH(QString, platform);
    QFETCH(bool, xDisplay);
    QFETCH(bool, wayland);
    QFETCH(QString, named);
    QTemporaryDir runtime;  // a runtime folder holding no compositor's socket
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const QString display = freeXDisplay();
    if (xDisplay) env.insert(QStringLiteral("DISPLAY"), display);
    if (wayland) env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("logigram-nowhere"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LOGIGRAM_PROGRAM), {});
    const bool ended = program.waitForFinished(60'000);
    if (!ended) program.kill();
    program.waitForFinished();
    QVERIFY2(ended, "the program kept running without a display");

    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // not Qt's abort
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(said.count(u'\n'), 1);
    QVERIFY2(said.endsWith(u'\n'), qPrintable(said));
    QVERIFY2(said.startsWith(QStringLiteral("logigram: ")), qPrintable(said));
    QVERIFY2(said.contains(named), qPrintable(said));
    if (xDisplay) QVERIFY2(said.contains(display), qPrintable(said));
    if (wayland) QVERIFY2(said.contains(QStringLiteral("logigram-nowhere")), qPrintable(said));
    // What to do: a desktop session, or a virtual screen.
    QVERIFY2(said.contains(QStringLiteral("xvfb-run")), qPrintable(said));
    QVERIFY(program.readAllStandardOutput().isEmpty());
#endif
}

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "tst_nodisplay.moc"
