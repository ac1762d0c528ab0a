// What a screen reader hears for a cell, without a window: the marks by
// their meaning, and a cell as the pairing it stands for.

#include <QTest>

#include "core/GridNames.h"
#include "core/KeyCodes.h"
#include "core/Marks.h"

namespace {

// Names as a board's labels give them; "" stands for a label without text.
class Names : public GridNames {
public:
    Names(QStringList rows, QStringList columns) : rows_(std::move(rows)), columns_(std::move(columns)) {}
    QString gridName() const override { return QStringLiteral("grid 1 of 1"); }
    QString rowName(int row) const override
    {
        return rows_.value(row).isEmpty() ? spokencell::rowByPlace(row) : rows_.value(row);
    }
    QString columnName(int column) const override
    {
        return columns_.value(column).isEmpty() ? spokencell::columnByPlace(column) : columns_.value(column);
    }

private:
    QStringList rows_;
    QStringList columns_;
};

}  // namespace

class SpokenCellTest : public QObject {
    Q_OBJECT

private slots:
    void eachKeyWritesItsMarkAndTheMarkIsSaidByItsMeaning_data();
    void eachKeyWritesItsMarkAndTheMarkIsSaidByItsMeaning();
    void otherTextsAreSaidAsTheyRead_data();
    void otherTextsAreSaidAsTheyRead();
    void aCellIsSaidAsThePairingItStandsFor_data();
    void aCellIsSaidAsThePairingItStandsFor();
};

void SpokenCellTest::eachKeyWritesItsMarkAndTheMarkIsSaidByItsMeaning_data()
{
    QTest::addColumn<quint16>("key");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("X: yes") << vk::X << QStringLiteral("+") << QStringLiteral("yes");
    QTest::newRow("slash: no") << vk::Slash << QStringLiteral(" -") << QStringLiteral("no");
    QTest::newRow("keypad divide: nothing") << vk::Divide << QString() << QString();
}

void SpokenCellTest::eachKeyWritesItsMarkAndTheMarkIsSaidByItsMeaning()
{
    QFETCH(quint16, key);
    QFETCH(QString, mark);
    QFETCH(QString, spoken);
    QCOMPARE(marks::ofKey(key), mark);
    QCOMPARE(marks::spoken(marks::ofKey(key)), spoken);
}

void SpokenCellTest::otherTextsAreSaidAsTheyRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // Only the exact marks have a meaning: a yes mark without its blank, or
    // a no mark with one more, is read as the text it is.
    QTest::newRow("minus without the blank") << QStringLiteral("-") << QStringLiteral("-");
    QTest::newRow("plus with a blank") << QStringLiteral(" +") << QStringLiteral("+");
    QTest::newRow("blanks only") << QStringLiteral("  ") << QString();
}

void SpokenCellTest::otherTextsAreSaidAsTheyRead()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(marks::spoken(text), spoken);
}

void SpokenCellTest::aCellIsSaidAsThePairingItStandsFor_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("said");
    const QStringList people{QStringLiteral("Anna"), QStringLiteral("Bert")};
    const QStringList pets{QStringLiteral("cat"), QStringLiteral("dog"), QStringLiteral("fish")};
    QTest::newRow("marked") << people << pets << 2 << 1 << QStringLiteral("yes") << QStringLiteral("Bert, fish: yes");
    QTest::newRow("unmarked") << people << pets << 0 << 0 << QString() << QStringLiteral("Anna, cat: unmarked");
    QTest::newRow("unnamed row and column by their places")
        << QStringList{QString(), QString()} << QStringList{QString(), QString(), QString()} << 2 << 1
        << QStringLiteral("no") << QStringLiteral("row 2, column 3: no");
    // A name is said as typed, even where it looks like a place holder.
    QTest::newRow("names with per cent signs")
        << QStringList{QStringLiteral("%2 off")} << QStringList{QStringLiteral("%1")} << 0 << 0 << QStringLiteral("%3")
        << QStringLiteral("%2 off, %1: %3");
}

void SpokenCellTest::aCellIsSaidAsThePairingItStandsFor()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, columns);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, what);
    QFETCH(QString, said);
    QCOMPARE(spokencell::cell(Names(rows, columns), col, row, what), said);
}

QTEST_GUILESS_MAIN(SpokenCellTest)
#include "tst_spokencell.moc"
