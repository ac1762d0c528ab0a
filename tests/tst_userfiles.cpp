// Save and Load against what a real file system holds besides ordinary files:
// devices, named pipes, hard and symbolic links, other users' files, folders
// the user cannot write to, access control lists and extended attributes,
// append-only and immutable files and folders, files mounted onto others,
// names of every valid length, and files that never end; and what goes wrong
// on the way: a full disk, a file-size limit, a folder that hands its group or
// access control list to new files, a file system without unnamed temporary
// files, a Save killed half-way, another program writing while Load reads.
// Each case drives the board's buttons; the file names come through the
// dialog interface.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "FakeDialogs.h"
#include "FileSupport.h"
#include "SystemCallHooks.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"
#include "platform/UserFile.h"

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

// Sets a file's or folder's append-only or immutable flag (none: 0); false
// where that cannot be done (not root, or a file system without them).
bool setInodeFlags(const QString& path, int flags)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int current = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
    current = (current & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | flags;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
    ::close(fd);
    return done;
}

// The value of a file's extended attribute; "<none>" when it has none.
QByteArray attribute(const QString& path, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(encoded(path).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

// Access control lists as the system keeps them in an extended attribute:
// version 2, then tag, rights and id for each entry.
enum AclTag : quint16 { AclOwner = 0x01, AclUser = 0x02, AclGroup = 0x04, AclMask = 0x10, AclOthers = 0x20 };
struct AclEntry {
    AclTag tag;
    quint16 rights;
    quint32 id = ~0u;
};
constexpr char AccessAcl[] = "system.posix_acl_access";
constexpr char DefaultAcl[] = "system.posix_acl_default";

QByteArray aclBytes(std::initializer_list<AclEntry> entries)
{
    QByteArray acl = QByteArray::fromHex("02000000");
    for (const AclEntry& entry : entries) {
        const quint16 tagAndRights[] = {entry.tag, entry.rights};
        acl.append(reinterpret_cast<const char*>(tagAndRights), sizeof tagAndRights);
        acl.append(reinterpret_cast<const char*>(&entry.id), sizeof entry.id);
    }
    return acl;
}

// The rights an access control list's mask gives the named users and groups
// and the group; 0 also when there is no list.
int aclMask(const QByteArray& acl)
{
    constexpr int kHeader = 4;
    constexpr int kEntry = 8;
    for (qsizetype at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
        quint16 tagAndRights[2];
        std::memcpy(tagAndRights, acl.constData() + at, sizeof tagAndRights);
        if (tagAndRights[0] == AclMask) return tagAndRights[1];
    }
    return 0;
}

// The value of the extended attribute of the file open as fd; "<none>" when
// it has none.
QByteArray attributeOf(int fd, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::fgetxattr(fd, name, value.data(), value.size());
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

// The name the descriptor was opened by, as the system tells it.
QString openedName(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(fd));
}

// Every entry of a folder, hidden ones included, by name.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A lower file-size limit (ulimit -f) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        active_ = ::getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit lower = previous_;
        lower.rlim_cur = bytes;
        active_ = active_ && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit()
    {
        if (active_) ::setrlimit(RLIMIT_FSIZE, &previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit previous_{};
    bool active_ = false;
};

// Runs a program with its output discarded; true when it ends with 0.
bool runQuietly(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A small file system in a file, mounted on a folder while it lives: ext4
// (1 MiB, no journal) or btrfs (16 MiB, data and metadata mixed, the
// smallest it makes). Needs root, the file system's mkfs and loop devices;
// whyNot() says what was missing.
class LoopFileSystem {
public:
    LoopFileSystem(const QString& image, const QString& folder, const QString& kind = QStringLiteral("ext4"))
        : folder_(folder)
    {
        const bool btrfs = kind == QLatin1String("btrfs");
        const QString mkfs = QStringLiteral("mkfs.") + kind;
        QFile file(image);
        if (::geteuid() != 0) {
            whyNot_ = QStringLiteral("mounting a file system needs root");
        } else if (!file.open(QIODevice::WriteOnly) || !file.resize(btrfs ? qint64{16} << 20 : qint64{1} << 20)) {
            whyNot_ = QStringLiteral("cannot make the file system's image");
        } else if (!runQuietly(mkfs, btrfs ? QStringList{"-q", "-f", "--mixed", image}
                                           : QStringList{"-q", "-F", "-m", "0", "-O", "^has_journal", image})) {
            whyNot_ = mkfs + (btrfs ? QStringLiteral(" is missing or failed (btrfs-progs)")
                                    : QStringLiteral(" is missing or failed (e2fsprogs)"));
        } else if (!QDir().mkpath(folder) || !runQuietly(QStringLiteral("mount"), {"-o", "loop", image, folder})) {
            whyNot_ = QStringLiteral("cannot mount a loop device here");
        }
    }
    ~LoopFileSystem()
    {
        if (whyNot_.isEmpty()) runQuietly(QStringLiteral("umount"), {folder_});
    }
    LoopFileSystem(const LoopFileSystem&) = delete;
    LoopFileSystem& operator=(const LoopFileSystem&) = delete;
    const QString& whyNot() const { return whyNot_; }

    // Fills it up with one file; false when it does not fill.
    bool fill() const
    {
        const QByteArray filler = encoded(folder_ + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::fsync(fd);
        ::close(fd);
        return full;
    }

private:
    QString folder_;
    QString whyNot_;
};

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
    void saveKeepsAccessRightsAndAttributes();
    void saveOntoAFileMountedOnAnother();
    void saveFlushesTheFolderOnceTheNewFileIsInPlace();
    void saveWaitsForAnotherWriter_data();
    void saveWaitsForAnotherWriter();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failedFlushInPlacePutsTheOldBytesBack_data();
    void failedFlushInPlacePutsTheOldBytesBack();
    void saveInASetgidFolderKeepsTheGroup();
    void newFileIsTheUsersAloneUntilItHasTheOldRights_data();
    void newFileIsTheUsersAloneUntilItHasTheOldRights();
    void saveRemovesOnlyItsOwnLeftovers();

    void saveRefusesAFileItsOwnerMadeReadOnly_data();
    void saveRefusesAFileItsOwnerMadeReadOnly();
    void failedFolderFlushSaysTheNewTextIsInPlace();
    void failedRenameFallsBackOnlyWhereItCannotBeDone_data();
    void failedRenameFallsBackOnlyWhereItCannotBeDone();
    void saveKeepsSetIdBits();
    void longNamesAreReplacedWhole_data();
    void longNamesAreReplacedWhole();
    void saveKilledAtEachStepLeavesTheOldTextOnTheDisk_data();
    void saveKilledAtEachStepLeavesTheOldTextOnTheDisk();
    void aFileGoneSinceACutOffSaveComesBackFromItsCopy_data();
    void aFileGoneSinceACutOffSaveComesBackFromItsCopy();
    void aCopyOfTheOldTextNotTheUsersOwnIsNotTrusted_data();
    void aCopyOfTheOldTextNotTheUsersOwnIsNotTrusted();

    void loadFromWhatHasNothingToRead_data();
    void loadFromWhatHasNothingToRead();
    void loadReadsOnlyTheLinesItNeedsOfAHugeFile();
    void loadWaitsForASaveInPlace_data();
    void loadWaitsForASaveInPlace();

    void runningOutOfMemoryGivesAPlainMessage();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // What Save writes for the board as it is: its bytes in an ordinary file.
    QByteArray freshBytes();
    // Every entry of the folder with its kind, and for files whether they
    // hold the board's bytes ("new"), the bytes that were there ("old") or
    // others; name stands as NAME.
    QString folderState(const QString& name);

    // Whether a Load of name, holding old_ or another text that is no layout,
    // reads it: it stops at the first line with "'the' is not a valid integer
    // value". A Save that left the file locked would make it "Cannot open file".
    bool loadsTheOldText(const QString& name);

    // Sets flags on path until the test ends; false where they cannot be set.
    bool flag(const QString& path, int flags);

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList flagged_;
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
    for (const QString& flagged : std::as_const(flagged_)) setInodeFlags(flagged, 0);
    flagged_.clear();
    board_.reset();
    dir_.reset();
}

bool UserFilesTest::flag(const QString& path, int flags)
{
    if (!setInodeFlags(path, flags)) return false;
    flagged_ << path;
    return true;
}

bool UserFilesTest::loadsTheOldText(const QString& name)
{
    FakeDialogs fake;
    load(board_.get(), fake, name);
    return fake.errors() == QStringList{QStringLiteral("'the' is not a valid integer value.")};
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
        struct stat info{};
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
    // Files that may be neither replaced nor truncated stay as they are;
    // nothing is ever left in a folder where it could not be removed.
    QTest::newRow("append-only file") << "append-only file" << 0 << "Cannot create file NAME."
                                      << "NAME old";
    QTest::newRow("immutable file") << "immutable file" << 0 << "Cannot create file NAME."
                                    << "NAME old";
    QTest::newRow("file in an append-only folder") << "file in append-only folder" << 0 << ""
                                                   << "NAME new";
    QTest::newRow("new file in an append-only folder") << "append-only folder" << 0 << ""
                                                       << "NAME new";
    QTest::newRow("file in an immutable folder") << "file in immutable folder" << 0 << ""
                                                 << "NAME new";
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
    } else if (target.contains(QLatin1String("append-only")) || target.contains(QLatin1String("immutable"))) {
        if (target.startsWith(QLatin1String("file")) || target.endsWith(QLatin1String("file")))
            QVERIFY(writeFile(name, old_));
        const bool onFolder = target.endsWith(QLatin1String("folder"));
        const int flags = target.contains(QLatin1String("append-only")) ? FS_APPEND_FL : FS_IMMUTABLE_FL;
        if (!flag(onFolder ? dir_->path() : name, flags))
            QSKIP("append-only and immutable flags need root and a file system that keeps them");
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
    struct stat info{};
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

void UserFilesTest::saveKeepsAccessRightsAndAttributes()
{
    // The user's own file, shared through its access control list with
    // another user (read and write) and carrying an attribute of its own.
    const QString name = path(QStringLiteral("shared.txt"));
    QVERIFY(writeFile(name, old_));
    const QByteArray file = encoded(name);
    QCOMPARE(::chmod(file.constData(), 02640), 0);
    // Owner rw, nobody rw, the group r, the mask rw, others nothing.
    const QByteArray acl =
        aclBytes({{AclOwner, 6}, {AclUser, 6, NobodyId}, {AclGroup, 4}, {AclMask, 6}, {AclOthers, 0}});
    if (::setxattr(file.constData(), AccessAcl, acl.constData(), acl.size(), 0) != 0)
        QSKIP("this file system keeps no access control lists");
    if (::setxattr(file.constData(), "user.puzzle", "book 3", 6, 0) != 0)
        QSKIP("this file system keeps no attributes of the user's");
    const QByteArray aclBefore = attribute(name, AccessAcl);
    struct stat before{};
    QCOMPARE(::stat(file.constData(), &before), 0);

    FakeDialogs fake;
    save(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(folderState(QStringLiteral("shared.txt")), QStringLiteral("NAME new"));
    struct stat after{};
    QCOMPARE(::stat(file.constData(), &after), 0);
    QVERIFY2(after.st_ino != before.st_ino, "not replaced whole: a failed save could damage the file");
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(attribute(name, AccessAcl), aclBefore);
    QCOMPARE(attribute(name, "user.puzzle"), QByteArray("book 3"));
}

void UserFilesTest::saveOntoAFileMountedOnAnother()
{
    // mounted.txt shows source.txt: it cannot be replaced, but written.
    const QString source = path(QStringLiteral("source.txt"));
    const QString name = path(QStringLiteral("mounted.txt"));
    QVERIFY(writeFile(source, old_));
    QVERIFY(writeFile(name, "the file under the mount\r\n"));
    if (::mount(encoded(source).constData(), encoded(name).constData(), nullptr, MS_BIND, nullptr) != 0)
        QSKIP("cannot mount a file onto another here (needs root)");
    FakeDialogs fake;
    save(board_.get(), fake, name);
    const QByteArray shown = readFile(name);
    ::umount2(encoded(name).constData(), MNT_DETACH);

    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(shown, fresh_);
    QCOMPARE(folderState(QStringLiteral("mounted.txt")), QStringLiteral("NAME other; source.txt new"));
}

void UserFilesTest::saveFlushesTheFolderOnceTheNewFileIsInPlace()
{
    // A power cut after Save must not bring the old file back: the folder
    // goes to the disk once it holds the new file.
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    QStringList folderFlushes;
    hooks::whenFlushed = [&](int fd) {
        struct stat info{};
        if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return;
        const QString flushed = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(fd));
        folderFlushes << flushed + (readFile(name) == fresh_ ? QStringLiteral(": new") : QStringLiteral(": old"));
    };
    FakeDialogs fake;
    save(board_.get(), fake, name);
    hooks::whenFlushed = nullptr;
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(folderFlushes, QStringList{QFileInfo(dir_->path()).canonicalFilePath() + QStringLiteral(": new")});
}

void UserFilesTest::saveWaitsForAnotherWriter_data()
{
    QTest::addColumn<bool>("twoNames");   // written in place, or else replaced whole
    QTest::addColumn<bool>("replacing");  // the other program puts a new file in its place meanwhile
    QTest::addColumn<QString>("after");   // the folder once the other has finished

    QTest::newRow("written in place") << true << false << "NAME new; other.txt new";
    QTest::newRow("replaced whole") << false << false << "NAME new";
    QTest::newRow("written in place, the other replaces it meanwhile") << true << true << "NAME new; other.txt old";
}

void UserFilesTest::saveWaitsForAnotherWriter()
{
    // Another program writing the file holds the lock, and Save gives up
    // rather than mix the two texts or replace the other's; once the other
    // has finished, Save writes the file the name leads to then.
    QFETCH(bool, twoNames);
    QFETCH(bool, replacing);
    QFETCH(QString, after);
    const QString name = path(QStringLiteral("linked.txt"));
    QVERIFY(writeFile(name, old_));
    if (twoNames)
        QCOMPARE(::link(encoded(name).constData(), encoded(path(QStringLiteral("other.txt"))).constData()), 0);
    int other = ::open(encoded(name).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);

    if (!replacing) {
        FakeDialogs fake;
        save(board_.get(), fake, name);
        QCOMPARE(fake.errors(), QStringList{"Cannot create file " + name + '.'});
        QCOMPARE(readFile(name), old_);
        ::close(std::exchange(other, -1));  // the other program has finished
    }
    // The other finishes while Save waits, having put its text in a new file in the file's place.
    hooks::whenPausing = [&] {
        if (other < 0) return;
        const QString theirs = path(QStringLiteral("theirs.txt"));
        if (writeFile(theirs, "the other's text\r\n") &&
            ::rename(encoded(theirs).constData(), encoded(name).constData()) == 0)
            ::close(std::exchange(other, -1));
    };
    FakeDialogs fake;
    save(board_.get(), fake, name);
    hooks::whenPausing = nullptr;
    if (other >= 0) ::close(other);
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(folderState(QStringLiteral("linked.txt")), after);
}

void UserFilesTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("failure");  // "size limit" (ulimit -f 100 bytes), "full disk" (ext4) or "full btrfs"
    QTest::addColumn<QString>("target");   // "file", "hard link" or "append-only folder"
    QTest::addColumn<int>("oldSize");

    // Replaced whole: the new file is given up. Written in place: the new
    // length cannot be reserved, or the write stops part-way and the old
    // bytes go back.
    QTest::newRow("size limit, file replaced whole") << "size limit"
                                                     << "file" << 44;
    QTest::newRow("size limit, hard link, new text longer") << "size limit"
                                                            << "hard link" << 44;
    QTest::newRow("size limit, hard link, old text beyond the limit") << "size limit"
                                                                      << "hard link" << 312;
    QTest::newRow("full disk, file replaced whole") << "full disk"
                                                    << "file" << 44;
    QTest::newRow("full disk, hard link") << "full disk"
                                          << "hard link" << 44;
    QTest::newRow("full disk, file in an append-only folder") << "full disk"
                                                              << "append-only folder" << 44;
    // Copy-on-write: writing over a block needs a new one, and a new text
    // not longer than the old reserves none.
    QTest::newRow("full btrfs, hard link, new text shorter") << "full btrfs"
                                                             << "hard link" << 1032264;
}

void UserFilesTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, target);
    QFETCH(int, oldSize);

    const bool fullDisk = failure != QLatin1String("size limit");
    const bool btrfs = failure == QLatin1String("full btrfs");
    std::optional<LoopFileSystem> disk;
    QString folder = dir_->path();
    if (fullDisk) {
        folder = path(QStringLiteral("disk"));
        disk.emplace(path(QStringLiteral("disk.img")), folder,
                     btrfs ? QStringLiteral("btrfs") : QStringLiteral("ext4"));
        if (!disk->whyNot().isEmpty()) QSKIP(qPrintable(disk->whyNot()));
    }
    const QString name = folder + QStringLiteral("/layout.txt");
    QByteArray old;
    while (old.size() < oldSize) old += "the previous content, line " + QByteArray::number(old.size()) + "\r\n";
    old.truncate(oldSize);
    // A long caption: the new text needs more room on the disk than the old.
    // On btrfs every caption is long, as in a real puzzle's worst case.
    for (TLabel* label : board_->labels()) {
        label->setCaption(QString(btrfs ? 32000 : 3000, u'x'));
        if (!btrfs) break;
    }
    QVERIFY(writeFile(name, old));
    QStringList names{QStringLiteral("layout.txt")};
    if (target == QLatin1String("hard link")) {
        QCOMPARE(::link(encoded(name).constData(), encoded(folder + QStringLiteral("/other.txt")).constData()), 0);
        names << QStringLiteral("other.txt");
    }
    if (fullDisk) {
        names << QStringLiteral("filler");
        if (!btrfs) names << QStringLiteral("lost+found");
        QVERIFY(disk->fill());
    }
    if (target == QLatin1String("append-only folder") && !flag(folder, FS_APPEND_FL))
        QSKIP("append-only flags need root and a file system that keeps them");

    FakeDialogs fake;
    {
        std::optional<FileSizeLimit> limit;
        if (!fullDisk) {
            limit.emplace(100);
            QVERIFY(limit->active());
        }
        save(board_.get(), fake, name);
    }
    QCOMPARE(fake.errors(), QStringList{QStringLiteral("Stream write error.")});
    QCOMPARE(readFile(name), old);
    names.sort();
    QCOMPARE(entriesOf(folder), names);
    setInodeFlags(folder, 0);
    QVERIFY(loadsTheOldText(name));
}

void UserFilesTest::failedFlushInPlacePutsTheOldBytesBack_data()
{
    QTest::addColumn<int>("failingFlushes");  // of the file itself
    QTest::addColumn<bool>("copyBeside");     // whether its folder takes a copy of the old text
    QTest::addColumn<QString>("error");       // NAME for the chosen name, COPY for the copy's

    QTest::newRow("the disk fails once: the old bytes are back") << 1 << true << "Stream write error.";
    QTest::newRow("the disk fails again: the old text is kept beside it")
        << 2 << true << "Cannot write file NAME; its old content is kept in COPY.";
    QTest::newRow("the disk fails again, no copy beside it: the user is told")
        << 2 << false << "Cannot write file NAME; its old content could not be restored.";
}

void UserFilesTest::failedFlushInPlacePutsTheOldBytesBack()
{
    // A file with two names is written in place; the disk reports an error
    // when the new text is flushed to it, and again when the old goes back.
    QFETCH(int, failingFlushes);
    QFETCH(bool, copyBeside);
    QFETCH(QString, error);
    const QString folder = copyBeside ? dir_->path() : path(QStringLiteral("readonly"));
    const QString name = folder + QStringLiteral("/linked.txt");
    if (!copyBeside) QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeFile(name, old_));
    QCOMPARE(::link(encoded(name).constData(), encoded(folder + QStringLiteral("/other.txt")).constData()), 0);
    const bool root = ::geteuid() == 0;
    if (!copyBeside) {
        if (root) {
            QCOMPARE(::chown(encoded(name).constData(), NobodyId, ::getegid()), 0);
            QCOMPARE(::chmod(encoded(dir_->path()).constData(), 0755), 0);
        }
        QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);
    }
    struct stat file{};
    QCOMPARE(::stat(encoded(name).constData(), &file), 0);

    FakeDialogs fake;
    int failing = failingFlushes;
    hooks::flushFails = [&](int fd) {
        struct stat info{};
        return ::fstat(fd, &info) == 0 && info.st_ino == file.st_ino && failing-- > 0;
    };
    {
        std::optional<AsNobody> nobody;
        if (!copyBeside && root) {
            nobody.emplace();
            if (!nobody->active()) QSKIP("cannot act as another user here");
        }
        save(board_.get(), fake, name);
    }
    hooks::flushFails = nullptr;
    ::chmod(encoded(folder).constData(), 0755);
    const QString copy = folder + QStringLiteral("/.linked.txt.logigram-old");
    QCOMPARE(fake.errors(), QStringList{error.replace("NAME", name).replace("COPY", copy)});
    if (failingFlushes == 1) QCOMPARE(readFile(name), old_);
    QCOMPARE(QFileInfo::exists(copy), failingFlushes == 2 && copyBeside);
    // Whatever the disk holds now, the next Load finds the old text, and no copy is left.
    QVERIFY(loadsTheOldText(name));
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(readFile(folder + QStringLiteral("/other.txt")), old_);
}

void UserFilesTest::saveInASetgidFolderKeepsTheGroup()
{
    // A folder whose new files take its group: the user's own file in it
    // keeps its group, and with it who may read it, at every Save.
    gid_t shared = NobodyId;
    if (::geteuid() != 0) {
        gid_t groups[NGROUPS_MAX];
        const int count = ::getgroups(NGROUPS_MAX, groups);
        const auto other = std::find_if(groups, groups + std::max(count, 0), [](gid_t g) { return g != ::getegid(); });
        if (other == groups + std::max(count, 0)) QSKIP("the user is in no second group to give the folder");
        shared = *other;
    }
    const QString folder = path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chown(encoded(folder).constData(), static_cast<uid_t>(-1), shared), 0);
    QCOMPARE(::chmod(encoded(folder).constData(), 02775), 0);
    const QString name = folder + QStringLiteral("/layout.txt");
    QVERIFY(writeFile(name, old_));
    QCOMPARE(::chown(encoded(name).constData(), static_cast<uid_t>(-1), ::getegid()), 0);
    QCOMPARE(::chmod(encoded(name).constData(), 0640), 0);

    for (int round = 1; round <= 2; ++round) {
        struct stat before{};
        QCOMPARE(::stat(encoded(name).constData(), &before), 0);
        FakeDialogs fake;
        save(board_.get(), fake, name);
        QCOMPARE(fake.errors(), QStringList());
        struct stat after{};
        QCOMPARE(::stat(encoded(name).constData(), &after), 0);
        QCOMPARE(after.st_gid, ::getegid());
        QCOMPARE(after.st_mode, mode_t{S_IFREG | 0640});
        QVERIFY2(after.st_ino != before.st_ino, "not replaced whole: a failed save could damage the file");
        QCOMPARE(readFile(name), fresh_);
    }
    QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("layout.txt")});
}

void UserFilesTest::newFileIsTheUsersAloneUntilItHasTheOldRights_data()
{
    QTest::addColumn<bool>("unnamedFiles");  // whether the file system keeps unnamed temporary files
    QTest::addColumn<bool>("folderAcl");     // the folder gives its new files an ACL granting nobody rw
    QTest::addColumn<bool>("fileAcl");       // the file's own ACL shuts nobody out

    QTest::newRow("no ACL, in a folder with a default ACL") << true << true << false;
    QTest::newRow("no ACL, in a folder with a default ACL, no unnamed files") << false << true << false;
    QTest::newRow("an ACL that shuts a user out") << true << false << true;
    QTest::newRow("an ACL that shuts a user out, no unnamed files") << false << false << true;
}

void UserFilesTest::newFileIsTheUsersAloneUntilItHasTheOldRights()
{
    QFETCH(bool, unnamedFiles);
    QFETCH(bool, folderAcl);
    QFETCH(bool, fileAcl);

    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    const QByteArray file = encoded(name);
    QCOMPARE(::chmod(file.constData(), fileAcl ? 0660 : 0640), 0);
    if (fileAcl) {
        const QByteArray acl =
            aclBytes({{AclOwner, 6}, {AclUser, 0, NobodyId}, {AclGroup, 6}, {AclMask, 6}, {AclOthers, 0}});
        if (::setxattr(file.constData(), AccessAcl, acl.constData(), acl.size(), 0) != 0)
            QSKIP("this file system keeps no access control lists");
    }
    if (folderAcl) {
        const QByteArray acl =
            aclBytes({{AclOwner, 7}, {AclUser, 6, NobodyId}, {AclGroup, 5}, {AclMask, 7}, {AclOthers, 5}});
        if (::setxattr(encoded(dir_->path()).constData(), DefaultAcl, acl.constData(), acl.size(), 0) != 0)
            QSKIP("this file system keeps no access control lists");
    }
    struct stat before{};
    QCOMPARE(::stat(file.constData(), &before), 0);
    const QByteArray aclBefore = attribute(name, AccessAcl);

    // What the new file allowed when the first byte of it was written.
    struct Seen {
        bool written = false;
        bool named = false;
        mode_t mode = 0;
        QByteArray acl;
    } seen;
    const QString folder = QFileInfo(dir_->path()).canonicalFilePath() + u'/';
    hooks::noUnnamedFiles = !unnamedFiles;
    hooks::whenWriting = [&](int fd) {
        struct stat info{};
        const QString opened = openedName(fd);
        if (seen.written || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_ino == before.st_ino ||
            !opened.startsWith(folder))
            return;
        seen = {true, !opened.endsWith(QLatin1String(" (deleted)")), info.st_mode, attributeOf(fd, AccessAcl)};
    };
    FakeDialogs fake;
    save(board_.get(), fake, name);
    hooks::whenWriting = nullptr;
    hooks::noUnnamedFiles = false;

    QCOMPARE(fake.errors(), QStringList());
    QVERIFY(seen.written);
    QCOMPARE(seen.named, !unnamedFiles);
    QCOMPARE(seen.mode, S_IFREG | (before.st_mode & S_IRWXU));
    QCOMPARE(aclMask(seen.acl), 0);
    struct stat after{};
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(attribute(name, AccessAcl), aclBefore);
    QCOMPARE(folderState(QStringLiteral("layout.txt")), QStringLiteral("NAME new"));
}

void UserFilesTest::saveRemovesOnlyItsOwnLeftovers()
{
    // A Save killed before its new text took the old one's place leaves it
    // under a temporary name; the next Save of that file removes it, and
    // nothing that only looks like one.
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    QVERIFY(writeFile(path(QStringLiteral(".layout.txt.logigram-Ab12Cd")), "half a text"));
    QStringList kept{QStringLiteral("layout.txt")};
    const auto keep = [&](const QString& entry, const QByteArray& bytes) {
        kept << entry;
        return writeFile(path(entry), bytes);
    };
    QVERIFY(keep(QStringLiteral(".layout.txt.logigram-Ab12C"), "not the pattern"));
    QVERIFY(keep(QStringLiteral(".layout.txt.logigram-Ab12Cd~"), "not the pattern"));
    QVERIFY(keep(QStringLiteral("layout.txt.Ab12Cd"), "another program's"));
    QVERIFY(keep(QStringLiteral(".other.txt.logigram-Ab12Cd"), "another file's"));
    QVERIFY(keep(QStringLiteral(".layout.txt.logigram-TwoNam"), "a file with a second name"));
    kept << QStringLiteral("second name");
    QCOMPARE(::link(encoded(path(QStringLiteral(".layout.txt.logigram-TwoNam"))).constData(),
                    encoded(path(QStringLiteral("second name"))).constData()),
             0);
    kept << QStringLiteral(".layout.txt.logigram-Symlnk");
    QVERIFY(QFile::link(QStringLiteral(".other.txt.logigram-Ab12Cd"), path(kept.last())));
    kept << QStringLiteral(".layout.txt.logigram-Pipe00");
    QCOMPARE(::mkfifo(encoded(path(kept.last())).constData(), 0600), 0);
    QVERIFY(keep(QStringLiteral(".layout.txt.logigram-Runnin"), "a Save still writing"));
    const int running = ::open(encoded(path(kept.last())).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(running >= 0);
    QCOMPARE(::flock(running, LOCK_EX), 0);
    if (::geteuid() == 0) {
        QVERIFY(keep(QStringLiteral(".layout.txt.logigram-Nobody"), "another user's"));
        QCOMPARE(::chown(encoded(path(kept.last())).constData(), NobodyId, NobodyId), 0);
    }

    FakeDialogs fake;
    save(board_.get(), fake, name);
    ::close(running);
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(readFile(name), fresh_);
    kept.sort();
    QCOMPARE(entriesOf(dir_->path()), kept);
}

void UserFilesTest::saveRefusesAFileItsOwnerMadeReadOnly_data()
{
    QTest::addColumn<bool>("twoNames");

    QTest::newRow("one name") << false;
    QTest::newRow("a second name") << true;
}

void UserFilesTest::saveRefusesAFileItsOwnerMadeReadOnly()
{
    QFETCH(bool, twoNames);
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    if (twoNames)
        QCOMPARE(::link(encoded(name).constData(), encoded(path(QStringLiteral("other.txt"))).constData()), 0);
    QCOMPARE(::chmod(encoded(name).constData(), 0444), 0);
    struct stat before{};
    QCOMPARE(::stat(encoded(name).constData(), &before), 0);

    FakeDialogs fake;
    save(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList{"Cannot create file " + name + '.'});
    struct stat after{};
    QCOMPARE(::stat(encoded(name).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(folderState(QStringLiteral("layout.txt")),
             twoNames ? QStringLiteral("NAME old; other.txt old") : QStringLiteral("NAME old"));
}

void UserFilesTest::failedFolderFlushSaysTheNewTextIsInPlace()
{
    // The new file has taken the old one's place when the folder's flush
    // fails: the message says so, not that writing failed.
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    hooks::flushFails = [](int fd) {
        struct stat info{};
        return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    };
    FakeDialogs fake;
    save(board_.get(), fake, name);
    hooks::flushFails = nullptr;
    QCOMPARE(fake.errors(),
             QStringList{"File " + name + " holds the new text, but its folder could not be flushed to the disk."});
    QCOMPARE(folderState(QStringLiteral("layout.txt")), QStringLiteral("NAME new"));
}

void UserFilesTest::failedRenameFallsBackOnlyWhereItCannotBeDone_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    QTest::newRow("an I/O error: the old file stays") << EIO << "Stream write error."
                                                      << "NAME old";
    QTest::newRow("a mount point: written in place") << EBUSY << ""
                                                     << "NAME new";
}

void UserFilesTest::failedRenameFallsBackOnlyWhereItCannotBeDone()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, after);
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    struct stat before{};
    QCOMPARE(::stat(encoded(name).constData(), &before), 0);

    FakeDialogs fake;
    hooks::renameError = error;
    save(board_.get(), fake, name);
    hooks::renameError = 0;
    QCOMPARE(fake.errors(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(folderState(QStringLiteral("layout.txt")), after);
    struct stat now{};
    QCOMPARE(::stat(encoded(name).constData(), &now), 0);
    QCOMPARE(now.st_ino, before.st_ino);
}

void UserFilesTest::saveKeepsSetIdBits()
{
    // The system drops set-user-id and set-group-id when an ordinary user
    // writes a file: the new file gets its mode after its content.
    const QString folder = path(QStringLiteral("own"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/layout.txt");
    QVERIFY(writeFile(name, old_));
    const bool root = ::geteuid() == 0;
    if (root) {
        QCOMPARE(::chmod(encoded(dir_->path()).constData(), 0755), 0);
        QCOMPARE(::chown(encoded(folder).constData(), NobodyId, ::getegid()), 0);
        QCOMPARE(::chown(encoded(name).constData(), NobodyId, ::getegid()), 0);
    }
    QCOMPARE(::chmod(encoded(name).constData(), 06750), 0);
    struct stat before{};
    QCOMPARE(::stat(encoded(name).constData(), &before), 0);

    FakeDialogs fake;
    {
        std::optional<AsNobody> nobody;
        if (root) {
            nobody.emplace();
            if (!nobody->active()) QSKIP("cannot act as another user here");
        }
        // Named throughout: an ordinary user may not name a file through /proc/self/fd after seteuid.
        hooks::noUnnamedFiles = true;
        save(board_.get(), fake, name);
        hooks::noUnnamedFiles = false;
    }
    QCOMPARE(fake.errors(), QStringList());
    struct stat after{};
    QCOMPARE(::stat(encoded(name).constData(), &after), 0);
    QVERIFY2(after.st_ino != before.st_ino, "not replaced whole");
    QCOMPARE(after.st_mode, mode_t{S_IFREG | 06750});
    QCOMPARE(readFile(name), fresh_);
}

void UserFilesTest::longNamesAreReplacedWhole_data()
{
    QTest::addColumn<int>("nameLength");

    // The longest whose new file's name could hold it, the shortest that could not, the longest there is.
    QTest::newRow("238 bytes") << 238;
    QTest::newRow("239 bytes") << 239;
    QTest::newRow("255 bytes") << 255;
}

void UserFilesTest::longNamesAreReplacedWhole()
{
    QFETCH(int, nameLength);
    const QString entry(nameLength, u'n');
    const QString name = path(entry);
    QVERIFY(writeFile(name, old_));
    struct stat before{};
    QCOMPARE(::stat(encoded(name).constData(), &before), 0);
    // Also where the file system keeps no unnamed files, and the new file has a name all along.
    for (const bool unnamed : {true, false}) {
        FakeDialogs fake;
        hooks::noUnnamedFiles = !unnamed;
        save(board_.get(), fake, name);
        hooks::noUnnamedFiles = false;
        QCOMPARE(fake.errors(), QStringList());
        struct stat after{};
        QCOMPARE(::stat(encoded(name).constData(), &after), 0);
        QVERIFY2(after.st_ino != before.st_ino, "not replaced whole: a failed save could damage the file");
        QCOMPARE(folderState(entry), QStringLiteral("NAME new"));
        before = after;
    }
}

void UserFilesTest::saveKilledAtEachStepLeavesTheOldTextOnTheDisk_data()
{
    QTest::addColumn<QString>("fileSystem");  // "here" (the test's folder), or "ext4" or "btrfs" from a file
    QTest::addColumn<bool>("twoNames");       // written in place, or else replaced whole
    QTest::addColumn<int>("nameLength");      // 0: a short name

    QTest::newRow("written in place") << "here" << true << 0;
    QTest::newRow("written in place, 250-byte name") << "here" << true << 250;
    QTest::newRow("replaced whole") << "here" << false << 0;
    QTest::newRow("written in place on ext4") << "ext4" << true << 0;
    QTest::newRow("written in place on btrfs") << "btrfs" << true << 0;
    QTest::newRow("replaced whole on btrfs") << "btrfs" << false << 0;
}

void UserFilesTest::saveKilledAtEachStepLeavesTheOldTextOnTheDisk()
{
    // A Save in a child process, killed (SIGKILL) before its first change to
    // the disk, then before its second, and so on until it finishes. After
    // each, the disk holds the old text or the new one, or else a copy of
    // the old beside the file; the next Save or Load (in turn) puts the old
    // text back from it and says so.
    QFETCH(QString, fileSystem);
    QFETCH(bool, twoNames);
    QFETCH(int, nameLength);
    std::optional<LoopFileSystem> disk;
    QString folder = dir_->path();
    if (fileSystem != QLatin1String("here")) {
        folder = path(QStringLiteral("disk"));
        disk.emplace(path(QStringLiteral("disk.img")), folder, fileSystem);
        if (!disk->whyNot().isEmpty()) QSKIP(qPrintable(disk->whyNot()));
    }
    const QString entry = nameLength ? QString(nameLength, u'n') : QStringLiteral("layout.txt");
    const QString name = folder + u'/' + entry;
    const QString other = folder + QStringLiteral("/other.txt");
    // Longer captions than the new text's: the file is cut to length too.
    const QByteArray old = QByteArray(fresh_).replace("\r\n", " (old)\r\n");
    const QStringList restored{"File " + name +
                               " was left half-written by a Save that was cut off; its old content is back."};

    bool finished = false;
    for (int step = 1; !finished; ++step) {
        QVERIFY2(step < 40, "the Save never finished");
        for (const QString& left : entriesOf(folder))
            if (left != QLatin1String("lost+found")) QVERIFY(QFile::remove(folder + u'/' + left));
        QVERIFY(writeFile(name, old));
        if (twoNames) QCOMPARE(::link(encoded(name).constData(), encoded(other).constData()), 0);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int changes = 0;
            hooks::beforeChange = [&](const char*) {
                if (++changes == step) ::kill(::getpid(), SIGKILL);
            };
            try {
                userfile::save(name, std::string_view(fresh_.constData(), static_cast<std::size_t>(fresh_.size())));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        finished = !WIFSIGNALED(status);
        if (finished) QCOMPARE(status, 0);

        const QByteArray left = readFile(name);
        const QStringList hidden = entriesOf(folder).filter(QRegularExpression(QStringLiteral("^\\.")));
        const bool copied = hidden.filter(QStringLiteral(".logigram-old")).size() == 1;
        const bool restores = copied && left != old;
        QVERIFY2(restores || left == old || left == fresh_,
                 qPrintable(QStringLiteral("step %1: neither text, and no copy of the old beside it").arg(step)));

        const bool bySave = step % 2 == 0;
        const QByteArray saved = freshBytes();  // what the board, as the last Load left it, saves
        FakeDialogs fake;
        bySave ? save(board_.get(), fake, name) : load(board_.get(), fake, name);
        QVERIFY2(fake.errors() == (restores ? restored : QStringList()),
                 qPrintable(QStringLiteral("step %1: ").arg(step) + fake.errors().join(u'|')));
        QCOMPARE(readFile(name), restores ? old : bySave ? saved : left);
        if (twoNames) QCOMPARE(readFile(other), readFile(name));
        // The copy is gone; a Save also removes the new text that a Save
        // replacing the file whole had named.
        const QStringList hiddenAfter = entriesOf(folder).filter(QRegularExpression(QStringLiteral("^\\.")));
        QVERIFY2(hiddenAfter.filter(QStringLiteral(".logigram-old")).isEmpty(), qPrintable(hiddenAfter.join(u' ')));
        if (bySave && !restores) QCOMPARE(hiddenAfter, QStringList());
    }
}

void UserFilesTest::aFileGoneSinceACutOffSaveComesBackFromItsCopy_data()
{
    QTest::addColumn<bool>("bySave");

    QTest::newRow("Save") << true;
    QTest::newRow("Load") << false;
}

void UserFilesTest::aFileGoneSinceACutOffSaveComesBackFromItsCopy()
{
    // A Save in place was cut off, and the file removed since: its copy of
    // the old text is all there is of it, and never left for a later Load to
    // put over a new file.
    QFETCH(bool, bySave);
    const QString name = path(QStringLiteral("layout.txt"));
    const QString copy = path(QStringLiteral(".layout.txt.logigram-old"));
    QVERIFY(writeFile(copy, old_));
    QCOMPARE(::chmod(encoded(copy).constData(), 0600), 0);

    {
        FakeDialogs fake;
        bySave ? save(board_.get(), fake, name) : load(board_.get(), fake, name);
        QCOMPARE(fake.errors(),
                 QStringList{"File " + name +
                             " was left half-written by a Save that was cut off; its old content is back."});
        QCOMPARE(folderState(QStringLiteral("layout.txt")), QStringLiteral("NAME old"));
    }
    FakeDialogs fake;
    save(board_.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(folderState(QStringLiteral("layout.txt")), QStringLiteral("NAME new"));
}

void UserFilesTest::aCopyOfTheOldTextNotTheUsersOwnIsNotTrusted_data()
{
    QTest::addColumn<QString>("copy");  // what stands under the copy's name

    QTest::newRow("another user's file") << "another user's";
    QTest::newRow("a symbolic link") << "link";
    QTest::newRow("a file with a second name") << "second name";
}

void UserFilesTest::aCopyOfTheOldTextNotTheUsersOwnIsNotTrusted()
{
    // Someone who may write in the folder puts a text of theirs where a
    // cut-off Save leaves its copy: it never goes into the file, and the
    // file is neither written nor read while it stands there.
    QFETCH(QString, copy);
    const QString name = path(QStringLiteral("layout.txt"));
    QVERIFY(writeFile(name, old_));
    const QString planted = path(QStringLiteral(".layout.txt.logigram-old"));
    const QString theirs = path(QStringLiteral("theirs.txt"));
    QVERIFY(writeFile(theirs, "their text\r\n"));
    if (copy == QLatin1String("another user's")) {
        if (::geteuid() != 0) QSKIP("only root can give a file to another user");
        QVERIFY(QFile::rename(theirs, planted));
        QCOMPARE(::chown(encoded(planted).constData(), NobodyId, NobodyId), 0);
    } else if (copy == QLatin1String("link")) {
        QVERIFY(QFile::link(QStringLiteral("theirs.txt"), planted));
    } else {
        QCOMPARE(::link(encoded(theirs).constData(), encoded(planted).constData()), 0);
    }

    FakeDialogs fake;
    save(board_.get(), fake, name);
    load(board_.get(), fake, name);
    QCOMPARE(fake.errors(), (QStringList{"Cannot create file " + name + '.', "Cannot open file " + name + '.'}));
    QCOMPARE(readFile(name), old_);
    QVERIFY(QFileInfo::exists(planted) || QFileInfo(planted).isSymLink());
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

void UserFilesTest::loadWaitsForASaveInPlace_data()
{
    QTest::addColumn<bool>("finishes");  // whether the other Save finishes within Load's wait

    QTest::newRow("the other Save finishes: the whole new file is read") << true;
    QTest::newRow("the other Save goes on: nothing is read") << false;
}

void UserFilesTest::loadWaitsForASaveInPlace()
{
    // Another program writes the file in place under its lock: half the new
    // lines are in when Load begins.
    QFETCH(bool, finishes);
    QByteArray lines = fresh_;
    lines.replace("A\r\n", "first\r\n");
    const QByteArray firstHalf = lines.left(lines.indexOf("\r\n", lines.size() / 2) + 2);
    const QString name = path(QStringLiteral("layout.txt"));
    int other = ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    QCOMPARE(::write(other, firstHalf.constData(), firstHalf.size()), ssize_t(firstHalf.size()));

    // The other program finishes while Load waits for the first time.
    hooks::whenPausing = [&] {
        if (!finishes || other < 0) return;
        const QByteArray rest = lines.mid(firstHalf.size());
        if (::write(other, rest.constData(), rest.size()) == ssize_t(rest.size())) {
            ::close(other);
            other = -1;
        }
    };
    const QStringList before = labelStates(board_.get());
    FakeDialogs fake;
    load(board_.get(), fake, name);
    hooks::whenPausing = nullptr;
    if (other >= 0) ::close(other);

    if (finishes) {
        QCOMPARE(fake.errors(), QStringList());
        QCOMPARE(labelStates(board_.get()).join(u'|').count(QLatin1String("'first'")), lines.count("first\r\n"));
    } else {
        QCOMPARE(fake.errors(), QStringList{"Cannot open file " + name + '.'});
        QCOMPARE(labelStates(board_.get()), before);
    }
}

void UserFilesTest::runningOutOfMemoryGivesAPlainMessage()
{
    FakeDialogs fake;
    guarded(board_.get(), [] { throw std::bad_alloc(); });
    QCOMPARE(fake.errors(), QStringList{"Out of memory."});
}

QTEST_MAIN(UserFilesTest)
#include "tst_userfiles.moc"
