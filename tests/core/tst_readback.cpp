// The board read back in words, without a window: a row and a column as
// pairings, a grid in short, and where X marks, over small grids written in
// the text notation of TextGrid.h.

#include <QTest>

#include "TextGrid.h"
#include "core/ReadBack.h"

using readback::SpokenGrid;

namespace {

const QStringList people{"Anna", "Bert", "Carl", "Dirk", "Eve"};
const QStringList pets{"cat", "dog", "fish", "bird", "frog"};

SpokenGrid spokenGrid(const TextGrid& grid)
{
    return {grid, QStringLiteral("grid 2 of 6, People and Pets"), people.mid(0, grid.RowCount()),
            pets.mid(0, grid.ColCount())};
}

}  // namespace

class tst_ReadBack : public QObject {
    Q_OBJECT

private slots:
    void rowAndColumnAreReadAsPairingsByMark_data();
    void rowAndColumnAreReadAsPairingsByMark();
    void gridIsReadInShort_data();
    void gridIsReadInShort();
    void whereXMarksNamesTheCurrentCell();
};

void tst_ReadBack::rowAndColumnAreReadAsPairingsByMark_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    // The example a user asked for: one yes, one no, three open, in the
    // order yes, no, open whatever the order of the columns.
    QTest::newRow("yes, no, open") << "+-.../...../...../...../....." << 0
                                   << "Anna: cat yes; dog no; fish, bird, frog open"
                                   << "cat: Anna yes; Bert, Carl, Dirk, Eve open";
    QTest::newRow("no before yes") << "-+---/-..../-..../-..../-...." << 0 << "Anna: dog yes; cat, fish, bird, frog no"
                                   << "cat: Anna, Bert, Carl, Dirk, Eve no";
    QTest::newRow("all open") << "...../...../...../...../....." << 4 << "Eve: cat, dog, fish, bird, frog open"
                              << "frog: Anna, Bert, Carl, Dirk, Eve open";
    // Two yes marks in one row: the board never forbids it (a confirmed
    // overwrite can leave one), and the reading says what is there.
    QTest::newRow("two yes") << "..../+.+./..../...." << 1 << "Bert: cat, fish yes; dog, bird open"
                             << "dog: Anna, Bert, Carl, Dirk open";
}

void tst_ReadBack::rowAndColumnAreReadAsPairingsByMark()
{
    QFETCH(QString, grid);
    QFETCH(int, line);
    QFETCH(QString, row);
    QFETCH(QString, column);
    const TextGrid cells(grid);
    const QString before = cells.notation();
    QCOMPARE(readback::rowText(spokenGrid(cells), line), row);
    QCOMPARE(readback::columnText(spokenGrid(cells), line), column);
    // Reading writes nothing.
    QCOMPARE(cells.notation(), before);
    QCOMPARE(cells.writes, 0);
}

void tst_ReadBack::gridIsReadInShort_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("words");
    QTest::newRow("empty") << "..../..../..../...."
                           << "grid 2 of 6, People and Pets: 0 yes; 0 no; 16 open";
    QTest::newRow("one yes crossed out") << "+---/-.../-.../-..."
                                         << "grid 2 of 6, People and Pets: 1 yes: Anna with cat; 6 no; 9 open";
    QTest::newRow("yes pairings in reading order")
        << "-+--/+---/--.-/-.-."
        << "grid 2 of 6, People and Pets: 2 yes: Anna with dog, Bert with cat; 11 no; 3 open";
}

void tst_ReadBack::gridIsReadInShort()
{
    QFETCH(QString, grid);
    QFETCH(QString, words);
    const TextGrid cells(grid);
    QCOMPARE(readback::gridText(spokenGrid(cells)), words);
}

void tst_ReadBack::whereXMarksNamesTheCurrentCell()
{
    QCOMPARE(readback::whereXMarksText(nullptr, 0, 0),
             QStringLiteral("X marks nothing yet: select a cell with the arrow keys first"));
    const TextGrid cells("+---/-.../-.../-...");
    const SpokenGrid grid = spokenGrid(cells);
    QCOMPARE(readback::whereXMarksText(&grid, 2, 3),
             QStringLiteral("X marks grid 2 of 6, People and Pets; Dirk, fish: unmarked"));
    QCOMPARE(readback::whereXMarksText(&grid, 0, 0),
             QStringLiteral("X marks grid 2 of 6, People and Pets; Anna, cat: yes"));
    QCOMPARE(readback::whereXMarksText(&grid, 0, 1),
             QStringLiteral("X marks grid 2 of 6, People and Pets; Bert, cat: no"));
}

QTEST_GUILESS_MAIN(tst_ReadBack)
#include "tst_readback.moc"
