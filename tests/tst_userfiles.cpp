// Save and Load against what a real file system holds besides ordinary files:
// devices, named pipes, hard and symbolic links, other users' files, folders
// the user cannot write to, names of every valid length, and files that never
// end. Each case drives the board's buttons; the file names come through the
// dialog interface.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <new>

#include "FakeDialogs.h"
#include "FileSupport.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"

namespace {

constexpr uid_t NobodyId = 65534;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QStringList labelStates(const TBoard* board)
{
    QStringList states;
    for (const TLabel* label : board->labels())
        states << QStringLiteral("%1,%2 '%3'").arg(label->Top()).arg(label->Left()).arg(label->Caption());
    return states;
}

// Runs the rest of a scope with the effective user id of nobody, and goes back
// to the user it was when the scope ends, however it ends.
class AsNobody {
public:
    AsNobody() : previous_(::geteuid()) { active_ = ::seteuid(NobodyId) == 0; }
    ~AsNobody()
    {
        // The rest of the suite must never run as nobody.
        if (active_ && ::seteuid(previous_) != 0) std::abort();
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool active() const { return active_; }

private:
    uid_t previous_;
    bool active_ = false;
};

}  // namespace

class UserFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveOntoEachKindOfTarget_data();
    void saveOntoEachKindOfTarget();
    void saveIntoAPipeThatIsRead();
    void saveKeepsTheOwnerOfAnotherUsersFile();
    void saveIntoAFolderTheUserCannotWriteTo();

    void loadFromWhatHasNothingToRead_data();
    void loadFromWhatHasNothingToRead();
    void loadReadsOnlyTheLinesItNeedsOfAHugeFile();

    void runningOutOfMemoryGivesAPlainMessage();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // What Save writes for the board as it is: its bytes in an ordinary file.
    QByteArray freshBytes();
    // Every entry of the folder with its kind, and for files whether they
    // hold the board's bytes ("new"), the bytes that were there ("old") or
    // others; name stands as NAME.
    QString folderState(const QString& name);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TBoard> board_;
    QByteArray fresh_;
    const QByteArray old_ = "the previous content, longer than any line\r\n";
};

void UserFilesTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    board_ = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board_);
    fresh_ = freshBytes();
    QVERIFY(fresh_.count("\r\n") == 24);
}

void UserFilesTest::cleanup()
{
    board_.reset();
    dir_.reset();
}

QByteArray UserFilesTest::freshBytes()
{
    QTemporaryDir elsewhere;
    FakeDialogs fake;
    save(board_.get(), fake, elsewhere.filePath(QStringLiteral("reference.txt")));
    return fake.errors().isEmpty() ? readFile(elsewhere.filePath(QStringLiteral("reference.txt"))) : QByteArray();
}

QString UserFilesTest::folderState(const QString& name)
{
    QStringList entries;
    const QDir folder(dir_->path());
    for (const QString& entry :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString full = folder.filePath(entry);
        struct stat info {};
        QString kind = QStringLiteral("missing");
        if (::lstat(encoded(full).constData(), &info) == 0) {
            if (S_ISLNK(info.st_mode))
                kind = QStringLiteral("-> ") + QFile::symLinkTarget(full).section(u'/', -1);
            else if (S_ISFIFO(info.st_mode))
                kind = QStringLiteral("fifo");
            else if (S_ISCHR(info.st_mode))
                kind = QStringLiteral("char device");
            else if (S_ISDIR(info.st_mode))
                kind = QStringLiteral("folder");
            else {
                const QByteArray bytes = readFile(full);
                kind = bytes == fresh_ ? QStringLiteral("new") : bytes == old_ ? QStringLiteral("old") : "other";
            }
        }
        entries << (entry == name ? QStringLiteral("NAME") : entry) + u' ' + kind;
    }
    return entries.join(QStringLiteral("; "));
}

void UserFilesTest::saveOntoEachKindOfTarget_data()
{
    QTest::addColumn<QString>("target");  // what stands under the name first
    QTest::addColumn<int>("nameLength");  // 0: a short name
    QTest::addColumn<QString>("error");   // NAME for the chosen name
    QTest::addColumn<QString>("after");   // the folder afterwards

    QTest::newRow("no file yet") << "none" << 0 << ""
                                 << "NAME new";
    QTest::newRow("ordinary file") << "file" << 0 << ""
                                   << "NAME new";
    QTest::newRow("full device stays a device") << "full device" << 0 << "Stream write error."
                                                << "NAME char device";
    QTest::newRow("pipe with no reader stays a pipe") << "fifo" << 0 << "Cannot create file NAME."
                                                      << "NAME fifo";
    QTest::newRow("folder") << "folder" << 0 << "Cannot create file NAME."
                            << "NAME folder";
    QTest::newRow("hard link: both names see the new text") << "hard link" << 0 << ""
                                                            << "NAME new; other.txt new";
    QTest::newRow("symbolic link to a file: the file is written") << "link to file" << 0 << ""
                                                                  << "NAME -> target.txt; target.txt new";
    QTest::newRow("symbolic link to a pipe: the pipe stays") << "link to fifo" << 0 << "Cannot create file NAME."
                                                             << "NAME -> target.txt; target.txt fifo";
    // The longest names a folder takes, new and existing; the longest is
    // longer than a temporary name beside it could be.
    QTest::newRow("new 255-byte name") << "none" << 255 << ""
                                       << "NAME new";
    QTest::newRow("existing 255-byte name") << "file" << 255 << ""
                                            << "NAME new";
    QTest::newRow("existing 249-byte name") << "file" << 249 << ""
                                            << "NAME new";
    QTest::newRow("256-byte name is refused") << "none" << 256 << "Cannot create file NAME."
                                              << "";
}

void UserFilesTest::saveOntoEachKindOfTarget()
{
    QFETCH(QString, target);
    QFETCH(int, nameLength);
    QFETCH(QString, error);
    QFETCH(QString, after);

    const QString entry = nameLength ? QString(nameLength, u'n') : QStringLiteral("layout.txt");
    const QString name = path(entry);
    const QByteArray bytes = encoded(name);
    const QByteArray target_ = encoded(path(QStringLiteral("target.txt")));
    if (target == QLatin1String("file")) {
        QVERIFY(writeFile(name, old_));
    } else if (target == QLatin1String("full device")) {
        // A copy of the device that is always full.
        if (::mknod(bytes.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) QSKIP("cannot make a device node here");
        const int fd = ::open(bytes.constData(), O_WRONLY);
        if (fd < 0) QSKIP("devices cannot be opened in this folder");
        ::close(fd);
    } else if (target == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(bytes.constData(), 0666), 0);
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(name));
    } else if (target == QLatin1String("hard link")) {
        QVERIFY(writeFile(name, old_));
        QCOMPARE(::link(bytes.constData(), encoded(path(QStringLiteral("other.txt"))).constData()), 0);
    } else if (target == QLatin1String("link to file")) {
        QVERIFY(writeFile(path(QStringLiteral("target.txt")), old_));
        QVERIFY(QFile::link(QStringLiteral("target.txt"), name));
    } else if (target == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(target_.constData(), 0666), 0);
        QVERIFY(QFile::link(QStringLiteral("target.txt"), name));
    }

    FakeDialogs fake;
    save(board_.get(), fake, name);
    const QStringList expectedErrors =
        error.isEmpty() ? QStringList() : QStringList{QString(error).replace("NAME", name)};
    QCOMPARE(fake.errors(), expectedErrors);
    QCOMPARE(folderState(entry), after);
}

void UserFilesTest::saveIntoAPipeThatIsRead()
{
    const QByteArray fifo = encoded(path(QStringLiteral("pipe")));
    QCOMPARE(::mkfifo(fifo.constData(), 0666), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);

    FakeDialogs fake;
    save(board_.get(), fake, path(QStringLiteral("pipe")));
    QCOMPARE(fake.errors(), QStringList());
    QByteArray received(fresh_.size() + 1, '\0');
    const ssize_t got = ::read(reader, received.data(), static_cast<std::size_t>(received.size()));
    ::close(reader);
    QCOMPARE(received.left(got), fresh_);
}

void UserFilesTest::saveKeepsTheOwnerOfAnotherUsersFile()
{
    if (::geteuid() != 0) QSKIP("only root can give a file to another user");
    const QString name = path(QStringLiteral("theirs.txt"));
    QVERIFY(writeFile(name, old_));
    QCOMPARE(::chown(encoded(name).constData(), NobodyId, NobodyId), 0);

    FakeDialogs fake;
    save(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(readFile(name), fresh_);
    struct stat info {};
    QCOMPARE(::stat(encoded(name).constData(), &info), 0);
    QCOMPARE(info.st_uid, NobodyId);
    QCOMPARE(info.st_gid, gid_t{NobodyId});
}

void UserFilesTest::saveIntoAFolderTheUserCannotWriteTo()
{
    // A file the user may write, in a folder the user may not: the file can
    // be written, no new file can be made there.
    const QString folder = path(QStringLiteral("readonly"));
    const QString name = folder + QStringLiteral("/mine.txt");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeFile(name, old_));
    const bool root = ::geteuid() == 0;
    if (root) {
        QCOMPARE(::chown(encoded(name).constData(), NobodyId, ::getegid()), 0);
        QCOMPARE(::chmod(encoded(dir_->path()).constData(), 0755), 0);
    }
    QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);

    FakeDialogs fake;
    {
        std::optional<AsNobody> nobody;
        if (root) {
            nobody.emplace();
            if (!nobody->active()) QSKIP("cannot act as another user here");
        }
        save(board_.get(), fake, name);
        save(board_.get(), fake, folder + QStringLiteral("/new.txt"));
    }
    ::chmod(encoded(folder).constData(), 0755);
    QCOMPARE(fake.errors(), QStringList{"Cannot create file " + folder + "/new.txt."});
    QCOMPARE(readFile(name), fresh_);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.txt"});
}

void UserFilesTest::loadFromWhatHasNothingToRead_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");  // NAME for the chosen name

    QTest::newRow("pipe with no writer") << "fifo"
                                         << "List index out of bounds (0)";
    QTest::newRow("endless zero bytes") << "/dev/zero"
                                        << "List index out of bounds (0)";
    QTest::newRow("folder") << "folder"
                            << "Cannot open file NAME.";
}

void UserFilesTest::loadFromWhatHasNothingToRead()
{
    QFETCH(QString, source);
    QFETCH(QString, error);

    QString name = source;
    if (source == QLatin1String("fifo")) {
        name = path(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(encoded(name).constData(), 0666), 0);
    } else if (source == QLatin1String("folder")) {
        name = dir_->path();
    }
    const QStringList before = labelStates(board_.get());
    FakeDialogs fake;
    load(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList{error.replace("NAME", name)});
    QCOMPARE(labelStates(board_.get()), before);
}

void UserFilesTest::loadReadsOnlyTheLinesItNeedsOfAHugeFile()
{
    // The board's 24 lines with new captions, then a hole of 64 GiB: loading
    // reads what the labels need, not the whole file.
    QByteArray lines = fresh_;
    lines.replace("A\r\n", "first\r\n");
    const QString name = path(QStringLiteral("huge.txt"));
    QVERIFY(writeFile(name, lines));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (!file.resize(qint64{64} << 30)) QSKIP("this file system takes no sparse file that large");
    file.close();

    FakeDialogs fake;
    load(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList());
    QVERIFY(labelStates(board_.get()).join(u'|').contains(QLatin1String("'first'")));
}

void UserFilesTest::runningOutOfMemoryGivesAPlainMessage()
{
    FakeDialogs fake;
    guarded(board_.get(), [] { throw std::bad_alloc(); });
    QCOMPARE(fake.errors(), QStringList{"Out of memory."});
}

QTEST_MAIN(UserFilesTest)
#include "tst_userfiles.moc"
