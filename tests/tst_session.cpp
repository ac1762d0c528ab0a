// What a whole session leaves behind and takes in: the user's home and
// config folders stay as they were (the file dialogs keep no history and
// read none back), and the program takes no command line.
//
// Home and config point at folders of the test's own, set before the
// application exists; they are checked once more after it has gone.

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"

namespace {

// Every file and folder under root, with a digest of each file's bytes.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = path.mid(root.size());
        QFile file(path);
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            entry += u' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        entries << entry;
    }
    entries.sort();
    return entries;
}

// The folders the session must leave alone, made before the application.
struct UserFolders {
    QTemporaryDir root;
    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString config() const { return root.filePath(QStringLiteral("config")); }
    // A folder an earlier run of the file dialog would have remembered.
    QString earlier() const { return root.filePath(QStringLiteral("home/earlier")); }
};

UserFolders* folders = nullptr;
QStringList before;

// Answers the next modal dialog that opens with step, once.
void answerNextDialog(std::function<void(QWidget*)> step)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            step(modal);
        }
    });
    timer->start(10);
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void sessionLeavesHomeAndConfigAsTheyWere();
    void programTakesNoCommandLine();
};

void SessionTest::sessionLeavesHomeAndConfigAsTheyWere()
{
    RealDialogs real;
    QTemporaryDir files;
    const QString saved = files.filePath(QStringLiteral("names.lay"));
    {
        auto board = showBoard<TFRLogi_vier_vier>();
        QVERIFY(board);
        QStringList history{QStringLiteral("not seen")};
        int viewMode = -1;
        answerNextDialog([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                history = dialog->history();
                viewMode = dialog->viewMode();
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);
        // Nothing read back from an earlier run: Qt's own view, no history.
        QCOMPARE(viewMode, int(QFileDialog::Detail));
        QVERIFY2(!history.contains(folders->earlier()), qPrintable(history.join(u' ')));
        answerNextDialog([&](QWidget* modal) {
            if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(saved);
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
        });
        QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QVERIFY(QFile::exists(saved));
    }
    QApplication::processEvents();
    QCOMPARE(snapshot(folders->root.path()), before);
}

void SessionTest::programTakesNoCommandLine()
{
    // The toolkit's environment asks for a platform that does not exist; the
    // command line offers one that does. A program that takes its command line
    // would start and wait; this one must end at once, as the environment says.
    QTemporaryDir dir;
    QFile style(dir.filePath(QStringLiteral("style.qss")));
    QVERIFY(style.open(QIODevice::WriteOnly));
    style.write("* { background: red; }");
    style.close();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LOGIGRAM_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
                   QStringLiteral("-title"), QStringLiteral("Hacked"), QStringLiteral("-geometry"),
                   QStringLiteral("300x120+10+10"), QStringLiteral("-stylesheet=") + style.fileName()});
    const bool ended = program.waitForFinished(60'000);
    if (!ended) program.kill();
    program.waitForFinished();
    QVERIFY2(ended, "the program took -platform from its command line");
    QVERIFY2(program.readAllStandardError().contains("nosuchplatform"), "the program did not ask for the platform");
}

int main(int argc, char* argv[])
{
    UserFolders userFolders;
    folders = &userFolders;
    QDir().mkpath(userFolders.earlier());
    QDir().mkpath(userFolders.config());
    qputenv("HOME", QFile::encodeName(userFolders.home()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFolders.config()));
    // The file dialog's settings as an earlier run would have left them.
    QFile earlierSettings(userFolders.config() + QStringLiteral("/QtProject.conf"));
    if (!earlierSettings.open(QIODevice::WriteOnly)) return 1;
    earlierSettings.write("[FileDialog]\nhistory=file://" + QFile::encodeName(userFolders.earlier()) +
                          "\nlastVisited=file://" + QFile::encodeName(userFolders.earlier()) + "\nviewMode=List\n");
    earlierSettings.close();
    before = snapshot(userFolders.root.path());

    int result = 0;
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication app(argc, argv);
        SessionTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    const QStringList after = snapshot(userFolders.root.path());
    if (after != before) {
        std::fprintf(stderr, "FAIL: the program's end changed the user's folders:\n%s\n",
                     qPrintable(after.join(u'\n')));
        return 1;
    }
    return result;
}

#include "tst_session.moc"
