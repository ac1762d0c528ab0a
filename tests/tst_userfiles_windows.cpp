// Save and Load on Windows, against what Windows has besides ordinary files:
// read-only files, files another program holds open, folders, devices. Each
// case drives the board's buttons; the file names come through the dialog
// interface. (The POSIX build has its own, larger set: links, owners, full
// disks, crashes half-way.)

#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FakeDialogs.h"
#include "FileSupport.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"
#include "platform/TLabel.h"

namespace {

// The wide string that CreateFileW and the attribute calls take. The callers use c_str() on the
// returned temporary, which lives until the end of that full expression and so outlasts the call.
std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Another program's hold on a file, for as long as it lives.
class Held {
public:
    // The share argument says what others may still do with the file while this handle is open; 0
    // lets them neither read, write nor delete. OPEN_EXISTING never creates the file, so a wrong
    // path shows up as valid() being false.
    Held(const QString& path, DWORD access, DWORD share)
        : handle_(::CreateFileW(native(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~Held()
    {
        // A failed CreateFileW gives INVALID_HANDLE_VALUE, not null.
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    // A copy would close the same handle twice.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Hidden and system entries are asked for because QDir leaves them out by default, and a forgotten
// hidden working file would then go unnoticed.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

class TestUserFilesWindows : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each case and each data row, so every row starts with a fresh
    // board and an empty folder.
    void init();
    void cleanup();

    void saveWritesTheLayoutAndLoadReadsItBack();
    void saveReplacesAFileLeavingNothingBeside();
    void saveRefusesWhatItMayNotReplace_data();
    void saveRefusesWhatItMayNotReplace();
    void loadRefusesAFileAnotherProgramWrites();
    void saveOntoADeviceWritesThrough();

private:
    std::unique_ptr<TFRLogi_vier_vier> board_;
    std::unique_ptr<FakeDialogs> fake_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
};

void TestUserFilesWindows::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    board_ = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board_);
    fake_ = std::make_unique<FakeDialogs>();
}

void TestUserFilesWindows::cleanup()
{
    // The reverse of init(). The folder goes last, and QTemporaryDir deletes it with its contents.
    fake_.reset();
    board_.reset();
    dir_.reset();
}

void TestUserFilesWindows::saveWritesTheLayoutAndLoadReadsItBack()
{
    const QString file = path("week12.txt");
    save(board_.get(), *fake_, file);
    const QByteArray bytes = readFile(file);
    // Counts CR LF pairs, so lines ending in a bare LF would give 0.
    QCOMPARE(bytes.count("\r\n"), 24);
    QVERIFY(bytes.startsWith("76 201A\r\n"));
    // An ordinary file, not hidden like the new text was until it took its name.
    QVERIFY(!(::GetFileAttributesW(native(file).c_str()) & FILE_ATTRIBUTE_HIDDEN));

    // The first label's caption ends the first line: "76 201" and then "A" on a fresh board.
    TLabel* first = board_->labels().first();
    first->setCaption(QStringLiteral("Zo\u00eb"));
    save(board_.get(), *fake_, file);
    QVERIFY(readFile(file).startsWith("76 201Zo\xeb\r\n"));
    // Changed once more, so that the comparison below can pass only if loading really put the
    // saved caption back.
    first->setCaption(QStringLiteral("other"));
    load(board_.get(), *fake_, file);
    QCOMPARE(first->Caption(), QStringLiteral("Zo\u00eb"));
    QCOMPARE(fake_->errors(), QStringList());
}

void TestUserFilesWindows::saveReplacesAFileLeavingNothingBeside()
{
    const QString file = path("layout.txt");
    QVERIFY(writeFile(file, QByteArray(5000, 'o')));
    save(board_.get(), *fake_, file);
    QVERIFY(readFile(file).startsWith("76 201A\r\n"));
    QCOMPARE(entriesOf(dir_->path()), QStringList{QStringLiteral("layout.txt")});
    QCOMPARE(fake_->errors(), QStringList());
}

void TestUserFilesWindows::saveRefusesWhatItMayNotReplace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file made read-only") << "read-only";
    QTest::newRow("a file another program holds without sharing") << "held";
    QTest::newRow("a folder") << "folder";
}

void TestUserFilesWindows::saveRefusesWhatItMayNotReplace()
{
    QFETCH(QString, kind);
    const QString file = path("layout.txt");
    const QByteArray old("old layout\r\n");
    // Declared outside the branch so that the hold lasts through the save.
    std::unique_ptr<Held> held;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("layout.txt")));
    } else {
        QVERIFY(writeFile(file, old));
        // Set only after writeFile(), which could not write to a file that is already read-only.
        if (kind == QLatin1String("read-only"))
            QVERIFY(::SetFileAttributesW(native(file).c_str(), FILE_ATTRIBUTE_READONLY));
        else
            held = std::make_unique<Held>(file, GENERIC_READ, 0);
    }
    if (held) QVERIFY(held->valid());

    save(board_.get(), *fake_, file);
    // All three kinds must give this one message, exactly once.
    QCOMPARE(fake_->errors(), QStringList{QStringLiteral("Cannot create file ") + file});
    // Let go before reading: with a share of 0 the test itself could not open the file either.
    held.reset();
    if (kind != QLatin1String("folder")) QCOMPARE(readFile(file), old);
    QCOMPARE(entriesOf(dir_->path()), QStringList{QStringLiteral("layout.txt")});
    ::SetFileAttributesW(native(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

void TestUserFilesWindows::loadRefusesAFileAnotherProgramWrites()
{
    const QString file = path("layout.txt");
    save(board_.get(), *fake_, file);
    TLabel* first = board_->labels().first();
    first->setCaption(QStringLiteral("kept"));
    {
        // This writer lets others read, but Windows still refuses a reader that does not share
        // writing in its turn. The expected error therefore depends on how loading opens the file.
        const Held writer(file, GENERIC_WRITE, FILE_SHARE_READ);
        QVERIFY(writer.valid());
        load(board_.get(), *fake_, file);
        QCOMPARE(fake_->errors(), QStringList{QStringLiteral("Cannot open file ") + file});
        QCOMPARE(first->Caption(), QStringLiteral("kept"));
    }
    // Once the other program lets go, the file loads.
    load(board_.get(), *fake_, file);
    // The file was saved from a fresh board, hence "A" instead of "kept".
    QCOMPARE(first->Caption(), QStringLiteral("A"));
    // The list still holds the error of the refused load; the second load added none.
    QCOMPARE(fake_->errors().size(), 1);
}

void TestUserFilesWindows::saveOntoADeviceWritesThrough()
{
    // NUL discards what it is given, so there is nothing to read back and only the absence of an
    // error can be checked.
    save(board_.get(), *fake_, QStringLiteral("NUL"));
    QCOMPARE(fake_->errors(), QStringList());
}

QTEST_MAIN(TestUserFilesWindows)
#include "tst_userfiles_windows.moc"
