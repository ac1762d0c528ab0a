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

// A grid whose rows are people and whose columns are pets, as a board's grid
// names them; or unnamed.
class NamedGrid : public TextGrid, public GridNames {
public:
    NamedGrid(const QString& notation, bool named) : TextGrid(notation), named_(named) {}
    const GridNames* names() const override { return named_ ? this : nullptr; }
    QString gridName() const override { return QStringLiteral("grid 2 of 6, People and Pets"); }
    QString rowName(int row) const override { return people.value(row); }
    QString columnName(int column) const override { return pets.value(column); }

private:
    bool named_;
};

}  // namespace

class tst_ReadBack : public QObject {
    Q_OBJECT

private slots:
    void rowAndColumnAreReadAsPairingsByMark_data();
    void rowAndColumnAreReadAsPairingsByMark();
    void gridIsReadInShort_data();
    void gridIsReadInShort();
    void whereXMarksNamesTheCurrentCell_data();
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

void tst_ReadBack::whereXMarksNamesTheCurrentCell_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("words");
    QTest::newRow("unmarked") << true << 2 << 3 << "X marks grid 2 of 6, People and Pets; Dirk, fish: unmarked";
    QTest::newRow("yes") << true << 0 << 0 << "X marks grid 2 of 6, People and Pets; Anna, cat: yes";
    QTest::newRow("no") << true << 0 << 1 << "X marks grid 2 of 6, People and Pets; Bert, cat: no";
    QTest::newRow("a grid without names") << false << 2 << 3 << "X marks row 4, column 3: unmarked";
}

void tst_ReadBack::whereXMarksNamesTheCurrentCell()
{
    QFETCH(bool, named);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, words);
    const NamedGrid grid("+---/-.../-.../-...", named);
    QCOMPARE(readback::whereXMarksText(&grid, col, row), words);
    // Before any cell was selected.
    QCOMPARE(readback::whereXMarksText(nullptr, 0, 0),
             QStringLiteral("X marks nothing yet: select a cell with the arrow keys first"));
}

QTEST_GUILESS_MAIN(tst_ReadBack)
#include "tst_readback.moc"
