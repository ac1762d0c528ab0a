// Save and Load of the layout file on the real boards, through their buttons:
// the file a board writes, what a file does to the labels, the messages of a
// bad or missing file, and what the two file dialogs remember.

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>

#include "FakeDialogs.h"
#include "FileSupport.h"
#include "TestSupport.h"
#include "boards/FRMLogiTwee.h"
#include "boards/FRMLogi_vier_vier.h"
#include "platform/TLabel.h"

namespace {

// Line number -> line.
using LinesByNumber = QMap<int, QByteArray>;

// Lines that give every label a place and caption of its own: line n puts its
// label at top 10 + n, left 100 + n, caption "item n".
QList<QByteArray> distinctLines(int count)
{
    // For n = 3 the label gets top 13, left 103 and caption "item 3". A count of 0 gives an empty
    // list, which tooFewLines() uses for its empty file. Up to the 40 lines asked for here, the
    // positions stay within the three characters a field can hold.
    QList<QByteArray> lines;
    for (int n = 1; n <= count; ++n) lines << layoutLine(10 + n, 100 + n, "item " + QByteArray::number(n));
    return lines;
}

// The caption goes in last on purpose: chained arg() calls search the text built so far, so a
// caption holding "%1" would be changed if another arg() followed it.
QString stateOf(const TLabel* label)
{
    return QStringLiteral("%1,%2 '%3'").arg(label->Top()).arg(label->Left()).arg(label->Caption());
}

QStringList labelStates(const TBoard* board)
{
    QStringList states;
    for (const TLabel* label : board->labels()) states << stateOf(label);
    return states;
}

// The label states that distinctLines(count) gives labels 1..count.
QStringList distinctStates(int count)
{
    // This must stay in step with both distinctLines() and the text format of stateOf(); label 1
    // comes out as "11,101 'item 1'".
    QStringList states;
    for (int n = 1; n <= count; ++n) states << QStringLiteral("%1,%2 'item %3'").arg(10 + n).arg(100 + n).arg(n);
    return states;
}

// The history, one record a line: grid, column, row, key.
QStringList historyOf(const TBoard* board)
{
    // Grids are written by object name, so two histories can be compared as plain text. The oldest
    // record comes first, so after one undo the list should equal a shorter front part of the
    // earlier one.
    QStringList records;
    for (const TUndorecord& r : board->UndoList())
        records << QStringLiteral("%1 %2,%3 key %4")
                       .arg(asPuzzleGrid(r.Grid)->objectName())
                       .arg(r.Col)
                       .arg(r.Row)
                       .arg(r.Key);
    return records;
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and around each data row, so no row
// sees a file that another one wrote. A slot ending in _data fills the rows for the slot with the
// same name, which takes them out with QFETCH by column name.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshBoardWritesItsLabelTable_data();
    void freshBoardWritesItsLabelTable();
    void saveThenLoadRestoresEveryLabel_data();
    void saveThenLoadRestoresEveryLabel();
    void positionBeyondThreeCharactersIsCut_data();
    void positionBeyondThreeCharactersIsCut();
    void sixCharacterLineGivesAnEmptyCaption();
    void everyCaptionByteSurvivesLoadAndSave();
    void lineEnds_data();
    void lineEnds();
    void extraLinesAreIgnored();
    void tooFewLines_data();
    void tooFewLines();
    void badPositionField_data();
    void badPositionField();
    void loadOfAMissingFile();
    void saveIntoAMissingFolder();
    void failedWriteKeepsThePreviousFile();
    void saveReplacesAnExistingFileWithoutAsking();
    void fileDialogsOfferTheNameLastChosen();
    void cancellingAFileDialogChangesNothing_data();
    void cancellingAFileDialogChangesNothing();
    void loadLeavesMarksHistoryAndCurrentCell();

private:
    // This needs the folder made by init(). It just joins the names and creates nothing, so the
    // result may well name a file or folder that does not exist.
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void LayoutTest::init()
{
    // A failed check in init() makes Qt Test skip the test function, so the tests can use path()
    // without checking the folder again.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void LayoutTest::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder and what the test left in it. This also runs
    // after a test that returned early on a failed check.
    dir_.reset();
}

void LayoutTest::freshBoardWritesItsLabelTable_data()
{
    // The board column comes first because newBoardRow() fills it before the spot checks are
    // streamed in below.
    addBoardColumn();
    QTest::addColumn<LinesByNumber>("spotChecks");
    // Literal bytes, apart from the shared line formatter: top field, left
    // field, caption.
    auto fields = [](const char* top, const char* left, const char* caption) {
        return QByteArray(top) + left + caption;
    };
    const QHash<QByteArray, LinesByNumber> spotChecks{
        {"four", {{1, fields("76 ", "201", "A")}, {13, fields("17 ", "168", "1")}, {24, fields("335", "168", "4")}}},
        {"eight",
         {{1, fields("76 ", "201", "A")},
          {9, fields("76 ", "447", "A")},
          {17, fields("25 ", "168", "1")},
          {24, fields("216", "169", "8")}}},
    };
    // For a board without an entry, value() returns an empty map; such a row still gets the
    // comparison of the whole file.
    for (const BoardRecord* board : boardList()) newBoardRow(*board) << spotChecks.value(board->name);
}

void LayoutTest::freshBoardWritesItsLabelTable()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(LinesByNumber, spotChecks);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    save(board.get(), fake, path("fresh.txt"));
    QCOMPARE(fake.errors(), QStringList());

    const QByteArray bytes = readFile(path("fresh.txt"));
    QCOMPARE(bytes, freshLayoutFile(*record));
    // Splitting at LF leaves the CR on each line, which is why the expected lines below end in
    // '\r'. The last LF adds one empty piece, so 24 labels give 25 pieces.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), labelTable(*record).size() + 1);  // nothing after the last line end
    for (auto it = spotChecks.cbegin(); it != spotChecks.cend(); ++it) QCOMPARE(lines[it.key() - 1], it.value() + '\r');
}

void LayoutTest::saveThenLoadRestoresEveryLabel_data()
{
    addBoardRows();
}

void LayoutTest::saveThenLoadRestoresEveryLabel()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    const QList<TLabel*>& labels = board->labels();
    const QList<ExpectedLabel>& table = labelTable(*record);
    const int count = int(table.size());
    // These hold indexes into the label table, which serve for labels() too, as both have the same
    // order.
    QList<int> rotated, rows;
    for (int i = 0; i < count; ++i) {
        if (table[i].kind == LabelKind::RotatedItem) rotated << i;
        if (table[i].kind == LabelKind::RowItem) rows << i;
    }
    // The steps below index rotated[1], rows[1] and labels[6], so a smaller board must stop here
    // instead of reading past a list.
    QVERIFY(rotated.size() >= 2 && rows.size() >= 2 && count >= 7);
    const int firstRotated = rotated.first();

    // Renamed through their editors, and moved about.
    fake.inputs << QStringLiteral("  leading") << QStringLiteral("trailing  ") << QStringLiteral("Zo\u00eb \u20ac 5")
                << QStringLiteral(" ");
    // The answers are used up in the order they were queued: the first rotated label becomes "
    // leading", the second "trailing  ", the first row label gets the text with the euro sign, and
    // the last row label a single blank.
    for (int i : {firstRotated, rotated[1], rows.first(), rows.last()}) renameByMouse(*record, labels[i]);
    QCOMPARE(fake.count(QStringLiteral("input")), 4);
    labels[5]->move(40, 5);
    // -99 and 999 are the lowest and highest values that fill a field without being cut, so the
    // two fields touch as "999-99".
    labels[6]->move(-99, 999);
    labels[rows[1]]->setCaption(QStringLiteral("tab\there"));
    // Taken after all renames and moves, because this is the state the second load has to bring
    // back.
    const QStringList edited = labelStates(board.get());

    save(board.get(), fake, path("edited.txt"));
    const QList<QByteArray> written = readFile(path("edited.txt")).split('\n');
    QCOMPARE(written.size(), count + 1);
    // The Top is read from the renamed label as it stands now, while the Left must still be the
    // one in the table.
    QCOMPARE(written[firstRotated],
             layoutLine(labels[firstRotated]->Top(), table[firstRotated].left, "  leading") + '\r');
    QCOMPARE(written[5], "5  40 " + labels[5]->Caption().toLatin1() + '\r');
    QCOMPARE(written[6], "999-99" + labels[6]->Caption().toLatin1() + '\r');

    QVERIFY(writeFile(path("other.txt"), layoutFile(distinctLines(count))));
    // Another layout has to come in between. Loading edited.txt onto labels that already look that
    // way would pass even if the load did nothing.
    load(board.get(), fake, path("other.txt"));
    QCOMPARE(labelStates(board.get()), distinctStates(count));

    load(board.get(), fake, path("edited.txt"));
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(labelStates(board.get()), edited);
}

void LayoutTest::positionBeyondThreeCharactersIsCut_data()
{
    // Each row gives the position set on the label, the three characters that reach the file, and
    // the number a load makes of them.
    QTest::addColumn<int>("left");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("readBack");
    QTest::newRow("-120") << -120 << QByteArray("-12") << -12;
    QTest::newRow("1234") << 1234 << QByteArray("123") << 123;
}

void LayoutTest::positionBeyondThreeCharactersIsCut()
{
    QFETCH(int, left);
    QFETCH(QByteArray, field);
    QFETCH(int, readBack);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLabel* label17 = board->labels()[12];
    label17->setLeft(left);
    save(board.get(), fake, path("cut.txt"));
    // If the field were not cut, a Left of 1234 would give "17 12341", which reads back as Left
    // 123 with caption "41". The cut loses a digit of the position but keeps the caption whole.
    QCOMPARE(readFile(path("cut.txt")).split('\n')[12], "17 " + field + "1\r");
    load(board.get(), fake, path("cut.txt"));
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(label17->Left(), readBack);
}

void LayoutTest::sixCharacterLineGivesAnEmptyCaption()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    QList<QByteArray> lines = distinctLines(24);
    // The six characters are used up by the two fields, "17 " and "168", so nothing remains for
    // the caption. The line is still a valid one.
    lines[12] = "17 168";
    QVERIFY(writeFile(path("six.txt"), layoutFile(lines)));
    load(board.get(), fake, path("six.txt"));
    QCOMPARE(fake.errors(), QStringList());
    TLabel* label17 = board->labels()[12];
    QCOMPARE(stateOf(label17), QStringLiteral("17,168 ''"));
    // An empty caption measures as one blank.
    TLabel blank;
    // The widths can be compared only when both labels measure with the same font.
    blank.setFont(label17->font());
    blank.setCaption(QStringLiteral(" "));
    QCOMPARE(label17->Width(), blank.Width());
}

void LayoutTest::everyCaptionByteSurvivesLoadAndSave()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    // Every byte but zero and the two that end lines, in a rotated and in a
    // plain label.
    QByteArray allBytes;
    // This gives 253 bytes. A zero byte would end the text of the file, and CR or LF would split
    // the caption over two lines.
    for (int b = 1; b <= 255; ++b)
        if (b != '\r' && b != '\n') allBytes += char(b);
    QList<QByteArray> lines = distinctLines(24);
    lines[0] = layoutLine(3, 201, allBytes);
    lines[12] = layoutLine(17, 168, allBytes);
    const QByteArray original = layoutFile(lines);
    QVERIFY(writeFile(path("bytes.txt"), original));

    load(board.get(), fake, path("bytes.txt"));
    // One character for each byte: a code page that dropped or joined bytes would change the size
    // here, before anything is saved.
    QCOMPARE(board->labels()[0]->Caption().size(), allBytes.size());
    QCOMPARE(board->labels()[12]->Caption().size(), allBytes.size());
    save(board.get(), fake, path("bytes-again.txt"));
    QCOMPARE(fake.errors(), QStringList());
    // Comparing the whole file also covers the places and captions of the other 22 labels, which
    // must come back unchanged.
    QCOMPARE(readFile(path("bytes-again.txt")), original);
}

void LayoutTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF alone") << QByteArray("\n");
    QTest::newRow("CR alone") << QByteArray("\r");
}

void LayoutTest::lineEnds()
{
    QFETCH(QByteArray, end);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    // The lines differ from the other tests just in what ends them, so the labels must come out
    // the same for all three rows.
    QVERIFY(writeFile(path("ends.txt"), layoutFile(distinctLines(24), end)));
    load(board.get(), fake, path("ends.txt"));
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(labelStates(board.get()), distinctStates(24));
}

void LayoutTest::extraLinesAreIgnored()
{
    // A file of the five-item board has 36 lines; its first 24 name the four-item board's labels.
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    QVERIFY(writeFile(path("36.txt"), layoutFile(distinctLines(36))));
    load(board.get(), fake, path("36.txt"));
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(labelStates(board.get()), distinctStates(24));
}

void LayoutTest::tooFewLines_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("message");
    // The number in the message is the zero-based index of the first line that is lacking, which
    // equals the count of lines found: 23 lines have indexes 0 to 22, so 23 fails.
    QTest::newRow("23 lines") << 23 << "List index out of bounds (23)";
    QTest::newRow("empty file") << 0 << "List index out of bounds (0)";
}

void LayoutTest::tooFewLines()
{
    QFETCH(int, lineCount);
    QFETCH(QString, message);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    // Taken before the load, since the labels that the file does not reach must keep exactly this
    // state.
    const QStringList fresh = labelStates(board.get());
    QVERIFY(writeFile(path("short.txt"), layoutFile(distinctLines(lineCount))));
    load(board.get(), fake, path("short.txt"));
    // The message ends in ')', below the full stop: none is added.
    QCOMPARE(fake.errors(), QStringList{message});
    // A load that fails is not rolled back. With 23 lines, labels 1 to 23 have their new state and
    // label 24 its old one.
    QCOMPARE(labelStates(board.get()), distinctStates(lineCount) + fresh.mid(lineCount));
}

void LayoutTest::badPositionField_data()
{
    QTest::addColumn<QByteArray>("line5");
    QTest::addColumn<QString>("label5");  // label 5 afterwards
    // A line is applied field by field. With "7a " as top nothing of label 5 changes; in the next
    // row the top 33 is set first, then "7a " fails as left, so Left and caption stay as they
    // were.
    QTest::newRow("bad top field: label unchanged") << QByteArray("7a 325Vijf") << "76,325 'A'";
    QTest::newRow("bad left field: only Top set") << QByteArray("33 7a Vijf") << "33,325 'A'";
}

void LayoutTest::badPositionField()
{
    QFETCH(QByteArray, line5);
    QFETCH(QString, label5);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    const QStringList fresh = labelStates(board.get());
    QList<QByteArray> lines = distinctLines(24);
    lines[4] = line5;
    QVERIFY(writeFile(path("bad.txt"), layoutFile(lines)));
    load(board.get(), fake, path("bad.txt"));
    // The parser's message has no full stop at its end; here it ends in a letter, and the text
    // shown to the user gets one.
    QCOMPARE(fake.errors(), QStringList{"'7a' is not a valid integer value."});
    // Labels 1 to 4 are loaded, and labels 6 to 24 stay fresh although their lines are good:
    // reading stops at the first bad field.
    QCOMPARE(labelStates(board.get()), distinctStates(4) + QStringList{label5} + fresh.mid(5));
}

void LayoutTest::loadOfAMissingFile()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    const QStringList fresh = labelStates(board.get());
    load(board.get(), fake, path("missing.lay"));
    // The message names the full path that was chosen. Nothing has been read at this point, so no
    // label may have moved.
    QCOMPARE(fake.errors(), QStringList{"Cannot open file " + path("missing.lay") + '.'});
    QCOMPARE(labelStates(board.get()), fresh);
}

void LayoutTest::saveIntoAMissingFolder()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    const QStringList fresh = labelStates(board.get());
    // The folder is missing, not just the file, so creating the file has to fail; saving is not
    // expected to make the folder.
    const QString name = path("no such folder/layout.lay");
    save(board.get(), fake, name);
    QCOMPARE(fake.errors(), QStringList{"Cannot create file " + name + '.'});
    QVERIFY(!QFile::exists(name));
    QCOMPARE(labelStates(board.get()), fresh);
}

void LayoutTest::failedWriteKeepsThePreviousFile()
{
    // The disk fills up while the file is written. (File size limit rather
    // than permissions: the tests may run as root.)
#ifdef Q_OS_WIN
    QSKIP("Windows has no file-size limit to make a write fail (tst_userfiles has Windows' own cases)");
#else
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    const QByteArray previous = layoutFile(distinctLines(3));
    QVERIFY(writeFile(path("kept.txt"), previous));

    // The old limit is kept because it belongs to the whole process and has to be put back for the
    // tests that follow.
    rlimit oldLimit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // A fresh board writes 24 lines of at least eight bytes each, at least 192 in all, so the
    // write must run into 64. Just the soft limit is lowered: a process without special rights can
    // raise that again, but not the hard one.
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
    // this must come before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    save(board.get(), fake, path("kept.txt"));
    // Limit and handler go back before the checks: a failed check returns at once, and the low
    // limit would also hold for a log file the test run writes.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(fake.errors(), QStringList{"Stream write error."});
    // The old content must still be there in full, so a save may not empty the target before the
    // new text is completely written.
    QCOMPARE(readFile(path("kept.txt")), previous);
    // Nothing is left beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
#endif
}

void LayoutTest::saveReplacesAnExistingFileWithoutAsking()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    // Longer than the new text, so that a left-over tail would show.
    QVERIFY(writeFile(path("old.txt"), layoutFile(distinctLines(40))));
    save(board.get(), fake, path("old.txt"));
    QCOMPARE(readFile(path("old.txt")), freshLayoutFile(fourItemBoard()));
    // One question in all means that neither an overwrite prompt nor an error followed the save
    // dialog.
    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(fake.asked[0].kind, QStringLiteral("save"));
}

void LayoutTest::fileDialogsOfferTheNameLastChosen()
{
    // One fake serves both boards, so its list of questions runs on from the first board to the
    // second.
    FakeDialogs fake;
    QVERIFY(writeFile(path("in.txt"), layoutFile(distinctLines(24))));
    const QString out = path("out.txt");
    const QString in = path("in.txt");
    const QString missing = path("missing.txt");
    {
        auto board = showBoard<TFRLogi_vier_vier>();
        QVERIFY(board);
        save(board.get(), fake, out);
        load(board.get(), fake, in);
        // An empty optional stands for a cancelled dialog; one is queued for each of the two
        // buttons pressed next.
        fake.files << std::nullopt << std::nullopt;  // cancelled: the name stays
        clickButton(board.get(), "Button2");
        clickButton(board.get(), "Button3");
        load(board.get(), fake, missing);  // chosen, even though it cannot be opened
        save(board.get(), fake, out);
        load(board.get(), fake, in);
    }
    // The first board is gone by now. This one must start with empty names, which shows that the
    // names are not handed on from board to board.
    auto fresh = showBoard<TFRLogiTwee>();
    QVERIFY(fresh);
    fake.files << std::nullopt << std::nullopt;
    clickButton(fresh.get(), "Button2");
    clickButton(fresh.get(), "Button3");

    // Loading the missing file also records an error among the questions. It is left out, so that
    // just the names offered by the dialogs remain.
    QStringList presets;
    for (const FakeDialogs::Question& q : std::as_const(fake.asked))
        if (q.kind != QLatin1String("error")) presets << q.kind + u' ' + q.preset;
    // Each entry is the name offered before the choice was made, so it shows the choice before it.
    // Save and Load remember separately: after out.txt was saved and in.txt loaded, Save offers
    // out.txt and Load in.txt. The last two entries belong to the second board.
    QCOMPARE(presets, (QStringList{"save ", "open ", "save " + out, "open " + in, "open " + in, "save " + out,
                                   "open " + missing, "save ", "open "}));
    QCOMPARE(fake.unexpected, 0);
}

void LayoutTest::cancellingAFileDialogChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("save") << "Button2";
    QTest::newRow("load") << "Button3";
}

void LayoutTest::cancellingAFileDialogChangesNothing()
{
    QFETCH(QString, button);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    const QStringList fresh = labelStates(board.get());
    fake.files << std::nullopt;
    clickButton(board.get(), button.toLatin1().constData());
    // Just the file dialog itself was shown: cancelling is not reported as an error.
    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(labelStates(board.get()), fresh);
    // The folder starts out empty for each row, so a cancelled save that still created a file,
    // even a hidden one, would show here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void LayoutTest::loadLeavesMarksHistoryAndCurrentCell()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* box1 = gridNamed(board.get(), "box1");
    TLogigram* box5 = gridNamed(board.get(), "Box5");
    mark(box1, 0, 0, 'x');
    // This text is what box1 must return to once the last mark is undone at the end.
    const QString box1AfterFirstMark = gridText(box1);
    mark(box5, 2, 1, '/');
    // The last mark goes in box1 again, so that box1 with cell 3,3 is current when the file is
    // loaded, and the undo has to take back this mark and not the one in Box5.
    mark(box1, 3, 3, 'x');
    const QString box1Marked = gridText(box1);
    const QString box5Marked = gridText(box5);
    const QStringList history = historyOf(board.get());

    QVERIFY(writeFile(path("in.txt"), layoutFile(distinctLines(24))));
    // The file changes the state of all 24 labels, so the load surely did its work while the marks
    // stayed.
    load(board.get(), fake, path("in.txt"));
    QCOMPARE(labelStates(board.get()), distinctStates(24));
    QCOMPARE(gridText(box1), box1Marked);
    QCOMPARE(gridText(box5), box5Marked);
    QCOMPARE(historyOf(board.get()), history);
    QCOMPARE(board->CurrentGrid(), box1);
    QCOMPARE(board->CurrentCol(), 3);
    QCOMPARE(board->CurrentRow(), 3);

    // Undo after the load shows that the history is still usable, not just equal as text: the last
    // mark in box1 goes, the first one and that in Box5 stay, and two records remain.
    clickButton(board.get(), "Button1");
    QCOMPARE(gridText(box1), box1AfterFirstMark);
    QCOMPARE(gridText(box5), box5Marked);
    QCOMPARE(historyOf(board.get()), history.mid(0, 2));
}

// The boards are widgets and need an application object, which QTEST_MAIN creates before the tests
// run.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
