// The marks and their history without a window: the model over small grids
// of cell texts written in a text notation, "+" yes mark, "-" no mark, "."
// empty, rows separated by "/" (e.g. "+---/-.../-.../-...").

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "TextGrid.h"
#include "core/KeyCodes.h"
#include "core/MarkModel.h"

namespace {

// The answers a board that asks gives, in turn; a question beyond them is
// answered no and counted, so a test sees every question asked.
struct Answers {
    // Consumed from the front, one entry per question: {true, false} says yes to the first
    // question and no to the second. Left empty, it answers no throughout.
    QList<bool> script;
    int asked = 0;
    QList<MarkModel::Question> questions = {};  // what each was about

    // The returned function holds a pointer to this object, so the Answers must stay in place and
    // outlive the model that calls it. The tests get this by declaring it before the model, as
    // locals are destroyed in reverse order.
    MarkModel::Confirm confirm()
    {
        return [this](const MarkModel::Question& question) {
            questions.append(question);
            // The counter goes up even past the end of the script, where value() falls back to
            // false. With one scripted answer, a second question gets no and leaves asked at 2.
            return script.value(asked++, false);
        };
    }
};

enum class Board { NeverAsks, Asks };

// Builds the model over the caller's grids and answers, which stay owned by the test and have to
// outlive the model. The order of the list is the order in which the model receives the grids.
std::unique_ptr<MarkModel> modelOver(QList<TextGrid*> grids, Board board, Answers& answers)
{
    // The list is rebuilt element by element because a QList of TextGrid pointers does not convert
    // to one of CellGrid pointers. A default-constructed Confirm is what makes a board that never
    // asks; the answers then go unused.
    return std::make_unique<MarkModel>(QList<CellGrid*>(grids.begin(), grids.end()),
                                       board == Board::Asks ? answers.confirm() : MarkModel::Confirm());
}

}  // namespace

// Qt Test stores table values by meta type, so types used in addColumn and QFETCH are declared
// here. The macro has to stand at global scope, hence outside the unnamed namespace above.
Q_DECLARE_METATYPE(Board)
Q_DECLARE_METATYPE(MarkReport::Outcome)
Q_DECLARE_METATYPE(UndoReport::Outcome)

class MarksTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: it runs the _data slot first
    // to fill the table, then the test once per row. Renaming one without the other breaks the
    // pair.
    void keyOnTheCurrentCell_data();
    void keyOnTheCurrentCell();
    void noKeyMarksBeforeACellIsSelected();
    void keyPressesAreReportedAndReplaysAreNot();
    void undoReplaysTheHistoryWithoutItsNewestRecord();
    void undoWithNothingToUndo_data();
    void undoWithNothingToUndo();
    void declinedUndoChangesNothing();
    void undoBringsBackAYesMarkThatANewerOneCrossedOut();
    void replayAsksAgainAndACancelDropsTheRecord();
    void undoOfTheOnlyRecordKeepsTheSelectedCell();
    void undoShowsTheGridsEmptyBeforeReplaying();
    void repeatedUndoTakesMarksBackNewestFirst();
};

void MarksTest::keyOnTheCurrentCell_data()
{
    // The values of each row are streamed in the order of these columns, and the test fetches them
    // by these names. A changed name, type or position must be changed in the rows and in the
    // QFETCH lines too.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<quint16>("key");
    QTest::addColumn<Board>("board");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<MarkReport::Outcome>("outcome");
    QTest::addColumn<int>("crossedOut");
    QTest::addColumn<int>("asked");

    using O = MarkReport::Outcome;
    // A named, typed empty list, since a streamed value must have exactly the type of its column.
    const QList<bool> none;
    // n columns and m rows: one "+" and n + m - 2 no marks.
    QTest::newRow("X crosses out its row and column") << "...../...../....." << 1 << 2 << vk::X << Board::NeverAsks
                                                      << none << ".-.../.-.../-+---" << O::Written << 6 << 0;
    QTest::newRow("X at the top-left corner") << "..../..../..../...." << 0 << 0 << vk::X << Board::NeverAsks << none
                                              << "+---/-.../-.../-..." << O::Written << 6 << 0;
    // The old yes mark at column 0 is counted with the two empty cells of the row and the three of
    // the column, giving 6. The rest of column 0 stays empty: turning a yes mark into a no mark
    // crosses out nothing further.
    QTest::newRow("X turns other yes marks in its row into no marks")
        << "+.../..../..../...." << 2 << 0 << vk::X << Board::NeverAsks << none << "--+-/..-./..-./..-." << O::Written
        << 6 << 0;
    // The board could ask here, but the cell is empty, so the expected number of questions is 0.
    QTest::newRow("slash writes the no mark alone") << "..../..../..../...." << 3 << 1 << vk::Slash << Board::Asks
                                                    << none << "..../...-/..../...." << O::Written << 0 << 0;
    QTest::newRow("other key") << "..../...." << 0 << 0 << vk::Divide << Board::Asks << none << "..../...."
                               << O::NotAMarkKey << 0 << 0;
    // Without a way to ask, a marked cell is left as it is: the key is refused and the grid keeps
    // its text.
    QTest::newRow("X on a no mark, never asks") << "+---/-.../-.../-..." << 0 << 1 << vk::X << Board::NeverAsks << none
                                                << "+---/-.../-.../-..." << O::Refused << 0 << 0;
    QTest::newRow("slash on a yes mark, never asks") << "+---/-.../-.../-..." << 0 << 0 << vk::Slash << Board::NeverAsks
                                                     << none << "+---/-.../-.../-..." << O::Refused << 0 << 0;
    // Three empty cells in row 1 and the old yes mark above make 4. The two no marks further down
    // column 0 are there already and do not count.
    QTest::newRow("X on a no mark, asked, yes") << "+---/-.../-.../-..." << 0 << 1 << vk::X << Board::Asks
                                                << QList<bool>{true} << "----/+---/-.../-..." << O::Written << 4 << 1;
    // Same outcome as on a board that never asks; the 1 in the last column is what tells the two
    // cases apart.
    QTest::newRow("X on a no mark, asked, no") << "+---/-.../-.../-..." << 0 << 1 << vk::X << Board::Asks
                                               << QList<bool>{false} << "+---/-.../-.../-..." << O::Refused << 0 << 1;
    // The six no marks written around the former yes mark are not taken back, so the grid ends up
    // with seven no marks and no yes mark.
    QTest::newRow("slash on a yes mark, asked, yes: its cross-out stays")
        << "+---/-.../-.../-..." << 0 << 0 << vk::Slash << Board::Asks << QList<bool>{true} << "----/-.../-.../-..."
        << O::Written << 0 << 1;
    // Written means the key was accepted, not that a cell looks different. The test below
    // therefore expects one record in the history for this row as well.
    QTest::newRow("X on a yes mark, asked, yes: nothing changes but is recorded")
        << "+---/-.../-.../-..." << 0 << 0 << vk::X << Board::Asks << QList<bool>{true} << "+---/-.../-.../-..."
        << O::Written << 0 << 1;
    // Only the cells that change count: not the row, crossed out already,
    // but the column's other yes mark and its two empty cells.
    QTest::newRow("X counts the cells it changed") << "-.--/..../.+../...." << 1 << 0 << vk::X << Board::NeverAsks
                                                   << none << "-+--/.-../.-../.-.." << O::Written << 3 << 0;
}

void MarksTest::keyOnTheCurrentCell()
{
    QFETCH(QString, before);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(quint16, key);
    QFETCH(Board, board);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, after);
    QFETCH(MarkReport::Outcome, outcome);
    QFETCH(int, crossedOut);
    QFETCH(int, asked);

    // Placed ahead of the grid under test, so a model that marked its first grid instead of the
    // selected one would be caught.
    TextGrid other(QStringLiteral("..../...."));
    TextGrid grid(before);
    Answers script{answers};
    const auto model = modelOver({&other, &grid}, board, script);
    // pressKey takes no position: it acts on the cell selected here, so the selection has to come
    // first.
    model->selectCell(&grid, col, row);
    const MarkReport report = model->pressKey(key);

    QCOMPARE(grid.notation(), after);
    QCOMPARE(other.notation(), QStringLiteral("..../...."));  // no other grid changes
    QCOMPARE(script.asked, asked);
    // The question names the cell and the key about to mark it.
    for (const MarkModel::Question& q : std::as_const(script.questions)) {
        // In rows that expect no question the list is empty and this loop checks nothing; the
        // count compared above covers them.
        QCOMPARE(q.about, MarkModel::Question::About::Mark);
        QCOMPARE(q.record.Grid, &grid);
        QCOMPARE(QPoint(q.record.Col, q.record.Row), QPoint(col, row));
        QCOMPARE(q.record.Key, key);
    }
    QCOMPARE(report.outcome, outcome);
    QCOMPARE(report.key, key);
    // Grid, cell and key are filled in for refused keys and for keys that are no marks too, as
    // long as a cell is selected.
    QCOMPARE(report.grid, &grid);
    QCOMPARE(QPoint(report.col, report.row), QPoint(col, row));
    // The text is what the cell holds after the key press: the new mark if written, the old one if
    // refused.
    QCOMPARE(report.text, grid.Cells(col, row));
    QCOMPARE(report.crossedOut, crossedOut);
    // A written mark is one record of its key and cell; anything else none.
    QCOMPARE(model->UndoList().size(), std::size_t(report.written() ? 1 : 0));
    // Guards back(), which must not be called on an empty history.
    if (report.written()) {
        const TUndorecord& r = model->UndoList().back();
        QCOMPARE(r.Grid, &grid);
        QCOMPARE(QPoint(r.Col, r.Row), QPoint(col, row));
        QCOMPARE(r.Key, key);
    }
}

void MarksTest::noKeyMarksBeforeACellIsSelected()
{
    TextGrid grid(QStringLiteral("..../...."));
    Answers script;
    const auto model = modelOver({&grid}, Board::Asks, script);
    // Even on a board that asks, a marking key without a selected cell ends in NoCurrentCell, and
    // the report has no grid to name.
    for (quint16 key : {vk::X, vk::Slash}) {
        const MarkReport report = model->pressKey(key);
        QCOMPARE(report.outcome, MarkReport::Outcome::NoCurrentCell);
        QVERIFY(!report.grid);
    }
    // Any other key is no mark at all, whether a cell is selected or not:
    // the arrow key that selects the first cell among them.
    QSignalSpy marked(model.get(), &MarkModel::marked);
    for (quint16 key : {vk::Right, quint16(0x10) /* Shift */}) {
        const MarkReport report = model->pressKey(key);
        QCOMPARE(report.outcome, MarkReport::Outcome::NotAMarkKey);
    }
    // The spy was attached after X and slash were pressed, so this zero speaks of the two other
    // keys alone.
    QCOMPARE(marked.size(), 0);
    QCOMPARE(grid.writes, 0);
    QVERIFY(model->UndoList().empty());
    QVERIFY(!model->CurrentGrid());
}

void MarksTest::keyPressesAreReportedAndReplaysAreNot()
{
    TextGrid grid(QStringLiteral("..../..../..../...."));
    Answers script;
    const auto model = modelOver({&grid}, Board::NeverAsks, script);
    // Both spies are attached before the first key press, since a spy does not see signals sent
    // earlier.
    QSignalSpy marked(model.get(), &MarkModel::marked);
    QSignalSpy undone(model.get(), &MarkModel::undone);
    model->selectCell(&grid, 1, 1);
    model->pressKey(vk::X);
    model->pressKey(vk::X);  // refused: the cell is marked
    model->selectCell(&grid, 3, 3);
    model->pressKey(vk::Slash);
    model->pressKey(vk::Divide);  // no marking key, as the arrows: nothing to report
    // X written, X refused and slash written make three; a refusal is reported like a mark.
    QCOMPARE(marked.size(), 3);
    // The outer index picks the emission, the inner one its first argument, which the spy keeps as
    // a QVariant.
    const auto reportAt = [&](int i) { return marked.at(i).at(0).value<MarkReport>(); };
    QCOMPARE(reportAt(0).outcome, MarkReport::Outcome::Written);
    QCOMPARE(reportAt(0).crossedOut, 6);
    QCOMPARE(reportAt(1).outcome, MarkReport::Outcome::Refused);
    QCOMPARE(reportAt(2).text, marks::No);

    model->undo();
    QCOMPARE(marked.size(), 3);  // the replay of the first mark says nothing
    QCOMPARE(undone.size(), 1);
    const UndoReport report = undone.at(0).at(0).value<UndoReport>();
    QCOMPARE(report.outcome, UndoReport::Outcome::Undone);
    QCOMPARE(QPoint(report.removed.Col, report.removed.Row), QPoint(3, 3));
    QCOMPARE(report.removed.Key, vk::Slash);
    // Two records were in the history, X at (1, 1) and slash at (3, 3). The slash is removed,
    // which leaves one to replay.
    QCOMPARE(report.replayed, 1);
    QCOMPARE(report.dropped, 0);
}

void MarksTest::undoReplaysTheHistoryWithoutItsNewestRecord()
{
    TextGrid first(QStringLiteral("..../..../..../...."));
    TextGrid second(QStringLiteral("..../..../..../...."));
    Answers script;
    const auto model = modelOver({&first, &second}, Board::NeverAsks, script);
    model->selectCell(&first, 0, 0);
    model->pressKey(vk::X);
    model->selectCell(&second, 1, 1);
    model->pressKey(vk::X);
    // This slash is the newest record though it lies in the other grid than the X before it: the
    // grids share one history.
    model->selectCell(&first, 2, 3);
    model->pressKey(vk::Slash);
    model->selectCell(&second, 2, 1);  // marked: selecting alone changes nothing

    const UndoReport report = model->undo();
    QVERIFY(report.undone());
    // Column 2 of the last row, where the slash stood, is empty again, while the cross-out of the
    // first X is back.
    QCOMPARE(first.notation(), QStringLiteral("+---/-.../-.../-..."));
    QCOMPARE(second.notation(), QStringLiteral(".-../-+--/.-../.-.."));
    QCOMPARE(model->UndoList().size(), std::size_t(2));
    // The current cell is the last record replayed, not the one selected.
    QCOMPARE(model->CurrentGrid(), &second);
    QCOMPARE(QPoint(model->CurrentCol(), model->CurrentRow()), QPoint(1, 1));
}

void MarksTest::undoWithNothingToUndo_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<UndoReport::Outcome>("outcome");
    QTest::newRow("never asks") << Board::NeverAsks << true << 0 << UndoReport::Outcome::NothingToUndo;
    // The question comes before the look at the history, so a board that asks does so even when
    // there is nothing to take back.
    QTest::newRow("asks, yes") << Board::Asks << true << 1 << UndoReport::Outcome::NothingToUndo;
    // For the same reason a no yields Declined here, not NothingToUndo.
    QTest::newRow("asks, no") << Board::Asks << false << 1 << UndoReport::Outcome::Declined;
}

void MarksTest::undoWithNothingToUndo()
{
    QFETCH(Board, board);
    QFETCH(bool, answer);
    QFETCH(int, asked);
    QFETCH(UndoReport::Outcome, outcome);
    TextGrid grid(QStringLiteral("..../...."));
    // The outer braces initialise the Answers, the inner ones its script with a single entry.
    Answers script{{answer}};
    const auto model = modelOver({&grid}, board, script);
    model->selectCell(&grid, 2, 1);
    QCOMPARE(model->undo().outcome, outcome);
    QCOMPARE(script.asked, asked);
    QCOMPARE(grid.writes, 0);
    // An undo that does nothing leaves the selection alone too.
    QCOMPARE(QPoint(model->CurrentCol(), model->CurrentRow()), QPoint(2, 1));
}

void MarksTest::declinedUndoChangesNothing()
{
    TextGrid grid(QStringLiteral("..../..../..../...."));
    Answers script{{false}};
    const auto model = modelOver({&grid}, Board::Asks, script);
    model->selectCell(&grid, 1, 2);
    model->pressKey(vk::X);
    // X has already written to the grid, so the declined undo is measured against this count and
    // not against zero.
    const int writes = grid.writes;
    QCOMPARE(model->undo().outcome, UndoReport::Outcome::Declined);
    // Asked about the record Undo would take back.
    QCOMPARE(script.questions.size(), 1);
    QCOMPARE(script.questions.first().about, MarkModel::Question::About::Undo);
    QCOMPARE(QPoint(script.questions.first().record.Col, script.questions.first().record.Row), QPoint(1, 2));
    QCOMPARE(script.questions.first().record.Key, vk::X);
    QCOMPARE(grid.writes, writes);
    QCOMPARE(grid.notation(), QStringLiteral(".-../.-../-+--/.-.."));
    QCOMPARE(model->UndoList().size(), std::size_t(1));
}

void MarksTest::undoBringsBackAYesMarkThatANewerOneCrossedOut()
{
    TextGrid grid(QStringLiteral("...../...../...../...../....."));
    // The first yes is for the overwrite, the second for the undo.
    Answers script{{true, true}};
    const auto model = modelOver({&grid}, Board::Asks, script);
    model->selectCell(&grid, 0, 2);
    model->pressKey(vk::X);
    model->selectCell(&grid, 3, 2);  // a no mark of the first X: asked, yes
    model->pressKey(vk::X);
    QCOMPARE(grid.notation(), QStringLiteral("-..-./-..-./---+-/-..-./-..-."));
    // The second X had turned the yes mark at (0, 2) into a no mark. Undo does not reverse that
    // step: it clears the grid and replays the first X, which brings the yes mark and its whole
    // cross-out back.
    QVERIFY(model->undo().undone());
    QCOMPARE(grid.notation(), QStringLiteral("-..../-..../+----/-..../-...."));
    // The replayed X meets an empty cell, so replaying adds no third question.
    QCOMPARE(script.asked, 2);
}

void MarksTest::replayAsksAgainAndACancelDropsTheRecord()
{
    TextGrid grid(QStringLiteral("..../..../..../...."));
    // X, X over its no mark (yes), slash elsewhere; then Undo (yes), and the
    // overwrite asks again on replay (no).
    Answers script{{true, true, false}};
    const auto model = modelOver({&grid}, Board::Asks, script);
    model->selectCell(&grid, 0, 0);
    model->pressKey(vk::X);
    model->selectCell(&grid, 1, 0);
    model->pressKey(vk::X);
    model->selectCell(&grid, 3, 3);
    model->pressKey(vk::Slash);
    QCOMPARE(model->UndoList().size(), std::size_t(3));

    const UndoReport report = model->undo();
    QCOMPARE(script.asked, 3);
    QVERIFY(report.undone());
    // Two records remain after the slash is taken out. The first X is written again; the second
    // finds its cell crossed out by the first, is answered no, and counts as dropped instead of
    // replayed.
    QCOMPARE(report.replayed, 1);
    QCOMPARE(report.dropped, 1);
    // One undo shortens the history from 3 to 1 here: the removed record and the dropped one are
    // both gone for good.
    QCOMPARE(model->UndoList().size(), std::size_t(1));
    QCOMPARE(grid.notation(), QStringLiteral("+---/-.../-.../-..."));
    // The current cell is the last record of the old history, written or not.
    QCOMPARE(QPoint(model->CurrentCol(), model->CurrentRow()), QPoint(1, 0));
}

void MarksTest::undoOfTheOnlyRecordKeepsTheSelectedCell()
{
    TextGrid grid(QStringLiteral("..../..../..../...."));
    Answers script;
    const auto model = modelOver({&grid}, Board::NeverAsks, script);
    model->selectCell(&grid, 1, 1);
    model->pressKey(vk::Slash);
    model->selectCell(&grid, 3, 2);
    // With no record left to replay, nothing moves the current cell, so it stays at (3, 2) and
    // does not go to the cell of the undone slash.
    QVERIFY(model->undo().undone());
    QCOMPARE(grid.notation(), QStringLiteral("..../..../..../...."));
    QVERIFY(model->UndoList().empty());
    QCOMPARE(QPoint(model->CurrentCol(), model->CurrentRow()), QPoint(3, 2));
}

void MarksTest::undoShowsTheGridsEmptyBeforeReplaying()
{
    TextGrid first(QStringLiteral("..../...."));
    TextGrid second(QStringLiteral("..../...."));
    Answers script;
    const auto model = modelOver({&first, &second}, Board::NeverAsks, script);
    model->selectCell(&first, 0, 0);
    model->pressKey(vk::X);
    model->selectCell(&second, 3, 1);
    model->pressKey(vk::X);
    QStringList seen;
    // The lambda runs during the emission, as model and test live in one thread, so it captures
    // the grids as they are between clearing and replaying.
    connect(model.get(), &MarkModel::clearedForReplay, this,
            [&] { seen << first.notation() + QLatin1Char(' ') + second.notation(); });
    model->undo();
    // A single entry shows that the signal came once, with both grids empty at that moment,
    // including the one whose mark is about to return.
    QCOMPARE(seen, QStringList{QStringLiteral("..../.... ..../....")});
    QCOMPARE(first.notation(), QStringLiteral("+---/-..."));
}

void MarksTest::repeatedUndoTakesMarksBackNewestFirst()
{
    TextGrid grid(QStringLiteral("..../..../..../...."));
    Answers script;
    const auto model = modelOver({&grid}, Board::NeverAsks, script);
    // Cells on the diagonal, marked with slash, share no row or column and cross out nothing, so
    // each undo should empty exactly one cell.
    const QList<QPoint> cells = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (QPoint cell : cells) {
        model->selectCell(&grid, cell.x(), cell.y());
        model->pressKey(vk::Slash);
    }
    const QStringList expected = {"-.../.-../..-./....", "-.../.-../..../....", "-.../..../..../....",
                                  "..../..../..../...."};
    for (const QString& notation : expected) {
        QVERIFY(model->undo().undone());
        QCOMPARE(grid.notation(), notation);
    }
    // Four marks, four undos; the fifth finds the history empty.
    QCOMPARE(model->undo().outcome, UndoReport::Outcome::NothingToUndo);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MarksTest)
#include "tst_marks.moc"
