// Marking cells with X and slash, crossing out, the history, and Undo, on the
// real boards driven by mouse and keyboard.

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "FakeDialogs.h"
#include "TestSupport.h"
#include "boards/FRMLogiTwee.h"
#include "boards/FRMLogi_vier_vier.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "platform/VirtualKey.h"

namespace {

// Presses the board's real Undo button. The click is handled before this returns, so on a board
// that asks first the answers must already stand in fake.confirms.
void undo(TBoard* board)
{
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot named like another
// plus _data supplies its rows. Each test opens a board of its own, so no mark or history carries
// over from one to the next. Where a FakeDialogs is used it is declared before the board, and so
// is destroyed after it.
class MarkingTest : public QObject {
    Q_OBJECT

private slots:
    void xCrossesOutRowAndColumn_data();
    void xCrossesOutRowAndColumn();
    void keysDoNothingBeforeASelection();
    void markingKeys_data();
    void markingKeys();
    void markedCellIsLeftAloneOnBoardsThatDoNotAsk_data();
    void markedCellIsLeftAloneOnBoardsThatDoNotAsk();
    void fiveItemBoardAsksBeforeRemarking_data();
    void fiveItemBoardAsksBeforeRemarking();
    void tabGivesFocusWithoutSelecting();
    void keysActOnTheLastSelectedGrid();
    void undoTakesBackTheNewestMark_data();
    void undoTakesBackTheNewestMark();
    void undoOfTheOnlyMarkKeepsTheCurrentCell();
    void undoLeavesCurrentCellAtLastReplayedRecord();
    void fiveItemUndoAsksFirst();
    void fiveItemUndoBringsBackACrossedOutYesMark();
    void fiveItemReplayAsksAgainAndCancelDropsTheRecord();
    void escapeAndEnterInAGridLoseNothing();
};

// In the expected text the rows are joined by slashes, with + for a yes mark, - for a no mark and
// . for an empty cell. Column 2, row 1 on the four-item board thus gives ..-./--+-/..-./..-., the
// + being the third character of the second group.
void MarkingTest::xCrossesOutRowAndColumn_data()
{
    // The type and the name given here must match the QFETCH lines of the test, which look a
    // column up by name and check its type.
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four, top-left") << &fourItemBoard() << 0 << 0 << "+---/-.../-.../-...";
    QTest::newRow("four, inner") << &fourItemBoard() << 2 << 1 << "..-./--+-/..-./..-.";
    // The corner cell shows that crossing out covers the last row and column and stays within the
    // grid.
    QTest::newRow("five, bottom-right") << &fiveItemBoard() << 4 << 4 << "....-/....-/....-/....-/----+";
    QTest::newRow("eight, middle") << &eightItemBoard() << 3 << 5
                                   << "...-..../...-..../...-..../...-..../...-..../---+----/...-..../...-....";
}

void MarkingTest::xCrossesOutRowAndColumn()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, expected);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    TLogigram* first = board->grids().first();
    mark(first, col, row, 'x');
    QCOMPARE(gridText(first), expected);
    // No other grid changes, not even one that shares the row.
    for (TLogigram* other : board->grids().mid(1))
        QVERIFY(!gridText(other).contains(u'+') && !gridText(other).contains(u'-'));
    // One key press is one record, although X wrote seven cells on the four-item board: the yes
    // mark, three in its row and three in its column. The record names just the marked cell and
    // the key; the crossed-out cells follow from those.
    QCOMPARE(board->UndoList().size(), size_t(1));
    const TUndorecord& r = board->UndoList().back();
    QCOMPARE(r.Col, col);
    QCOMPARE(r.Row, row);
    QCOMPARE(r.Grid, first);
    QCOMPARE(r.Key, vk::X);
}

// A newly shown board has no current cell, even when one of its grids receives the keys. Marking
// needs a selection first, so neither key may write a cell or a record here.
void MarkingTest::keysDoNothingBeforeASelection()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* grid = board->grids().first();
    pressKey(grid, Qt::Key_X);
    pressKey(grid, Qt::Key_Slash);
    QCOMPARE(gridText(grid), QStringLiteral("..../..../..../...."));
    QVERIFY(board->UndoList().empty());
    QVERIFY(!board->CurrentGrid());
}

// The test selects column 1, row 0 before the key, so a yes mark gives -+--/.-../.-../.-.. and
// slash changes that one cell. A recordedKey of 0 means that no record is expected.
void MarkingTest::markingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode");  // the key's place, as X11 names it; 0: untold
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("recordedKey");
    const QString yes = "-+--/.-../.-../.-..";
    const QString no = ".-../..../..../....";
    const QString none = "..../..../..../....";
    QTest::newRow("x") << int(Qt::Key_X) << int(Qt::NoModifier) << 0 << yes << int(vk::X);
    QTest::newRow("shift+x") << int(Qt::Key_X) << int(Qt::ShiftModifier) << 0 << yes << int(vk::X);
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << int(Qt::ControlModifier) << 0 << yes << int(vk::X);
    QTest::newRow("alt+x") << int(Qt::Key_X) << int(Qt::AltModifier) << 0 << yes << int(vk::X);
    QTest::newRow("slash") << int(Qt::Key_Slash) << int(Qt::NoModifier) << 0 << no << int(vk::Slash);
    // The character is a question mark, yet the key in place 61 counts as slash. The German
    // question mark row below sends the same key and modifier from place 20 and expects nothing,
    // so here the place decides and not the character.
    QTest::newRow("shift+slash (question mark)")
        << int(Qt::Key_Question) << int(Qt::ShiftModifier) << 61 << no << int(vk::Slash);
    // This has the same Qt key as the slash row; just the keypad modifier and the place tell them
    // apart, and the keypad key must not mark.
    QTest::newRow("keypad divide") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << 106 << none << 0;
    QTest::newRow("other letter") << int(Qt::Key_Y) << int(Qt::NoModifier) << 0 << none << 0;
    // Layouts without the characters, or with them elsewhere.
    QTest::newRow("Russian X place") << 0x0427 /* Ч */ << int(Qt::NoModifier) << 53 << yes << int(vk::X);
    // Key_Period would mean nothing by itself. Its place makes it slash, and holding Ctrl does not
    // prevent that.
    QTest::newRow("Russian slash place, ctrl")
        << int(Qt::Key_Period) << int(Qt::ControlModifier) << 61 << no << int(vk::Slash);
    QTest::newRow("German slash place (minus)")
        << int(Qt::Key_Minus) << int(Qt::NoModifier) << 61 << no << int(vk::Slash);
    QTest::newRow("German question mark") << int(Qt::Key_Question) << int(Qt::ShiftModifier) << 20 << none << 0;
}

void MarkingTest::markingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    QFETCH(QString, expected);
    QFETCH(int, recordedKey);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    clickCell(grid, 1, 0);
    grid->setFocus();
    // The events are built by hand because QTest::keyClick has no argument for the native scan
    // code. Sending the release as well shows that a full key stroke leaves one record, not two.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), quint32(scanCode), 0, 0);
        QApplication::sendEvent(grid, &event);
    }
    QCOMPARE(gridText(grid), expected);
    QCOMPARE(board->UndoList().size(), size_t(recordedKey ? 1 : 0));
    // The test for zero also keeps back() from being called on an empty history, which would be
    // undefined.
    if (recordedKey) QCOMPARE(int(board->UndoList().back().Key), recordedKey);
}

// The boards are chosen by their asksFirst flag, so a board added to the list is covered without a
// new row here.
void MarkingTest::markedCellIsLeftAloneOnBoardsThatDoNotAsk_data()
{
    addBoardColumn();
    for (const BoardRecord* board : boardList())
        if (!board->asksFirst) newBoardRow(*board);
}

void MarkingTest::markedCellIsLeftAloneOnBoardsThatDoNotAsk()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    TLogigram* grid = board->grids().first();
    // On a four-item board these two marks give +---/--../-.../-..., which holds all three kinds
    // of filled cell used below: the yes mark (0,0), the slash mark (1,1) and the crossed-out
    // (2,0).
    mark(grid, 0, 0, 'x');
    mark(grid, 1, 1, '/');
    const QString before = gridText(grid);
    // X and slash on a yes mark, a no mark, and a crossed-out cell.
    mark(grid, 0, 0, 'x');
    mark(grid, 0, 0, '/');
    mark(grid, 1, 1, 'x');
    mark(grid, 2, 0, 'x');
    QCOMPARE(gridText(grid), before);
    // Still the two records from the start: a refused key must not enter the history, or a later
    // Undo would seem to do nothing.
    QCOMPARE(board->UndoList().size(), size_t(2));
    QCOMPARE(fake.asked.size(), 0);
}

void MarkingTest::fiveItemBoardAsksBeforeRemarking_data()
{
    QTest::addColumn<char>("firstKey");
    QTest::addColumn<char>("secondKey");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("expected");
    // Column 0 holds a yes mark at row 0; the cell (2,0) is crossed out by it.
    QTest::newRow("x on a no mark, OK: crosses out again") << 'x' << 'x' << true << "--+--/-.-../-.-../-.-../-.-..";
    // After Cancel the grid is as the first X left it, and the second key leaves no record.
    QTest::newRow("x on a no mark, Cancel") << 'x' << 'x' << false << "+----/-..../-..../-..../-....";
    // Slash replaces the yes mark alone. The no marks which that yes mark wrote into its row and
    // column stay, so row 0 becomes ----- and column 0 remains crossed out.
    QTest::newRow("slash on a yes mark, OK: no cross-out") << 'x' << '/' << true << "-----/-..../-..../-..../-....";
}

void MarkingTest::fiveItemBoardAsksBeforeRemarking()
{
    QFETCH(char, firstKey);
    QFETCH(char, secondKey);
    QFETCH(bool, answer);
    QFETCH(QString, expected);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    TLogigram* grid = board->grids().first();
    mark(grid, 0, 0, firstKey);
    // The answer is set after the first mark, since a key on an empty cell asks nothing. The count
    // of one question below confirms that.
    fake.confirms = {answer};
    // A second X goes to (2,0), a cell crossed out by the first mark, while slash goes to the yes
    // mark itself at (0,0).
    mark(grid, secondKey == 'x' ? 2 : 0, 0, secondKey);
    QCOMPARE(fake.count("confirm"), 1);
    QCOMPARE(fake.asked.first().text, QStringLiteral("Weet u het zeker ?"));
    QCOMPARE(gridText(grid), expected);
    QCOMPARE(board->UndoList().size(), size_t(answer ? 2 : 1));
}

// The focus and the current cell are separate: Tab moves the focus, while the board's current grid
// changes with a selection. The marking keys follow the current cell.
void MarkingTest::tabGivesFocusWithoutSelecting()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* box1 = gridNamed(board.get(), "box1");
    TLogigram* box2 = gridNamed(board.get(), "Box2");
    clickCell(box1, 3, 3);
    QTest::keyClick(box1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box2);
    QCOMPARE(board->CurrentGrid(), box1);
    // X in the newly focused grid acts on the current cell of box1.
    QTest::keyClick(box2, Qt::Key_X);
    QCOMPARE(box1->Cells(3, 3), QStringLiteral("+"));
    QCOMPARE(gridText(box2), QStringLiteral("..../..../..../...."));
}

// The focus is in box1 while the current cell is (1,2) of box4, so the slash typed into box1 must
// be written in box4.
void MarkingTest::keysActOnTheLastSelectedGrid()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* box1 = gridNamed(board.get(), "box1");
    TLogigram* box4 = gridNamed(board.get(), "box4");
    clickCell(box4, 1, 2);
    // A click on the border gives box1 the focus but selects nothing.
    QTest::mouseClick(box1, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(QApplication::focusWidget(), box1);
    QTest::keyClick(box1, Qt::Key_Slash);
    QCOMPARE(box4->Cells(1, 2), QStringLiteral(" -"));
    QCOMPARE(gridText(box1), QStringLiteral("..../..../..../...."));
}

void MarkingTest::undoTakesBackTheNewestMark_data()
{
    addBoardRows();
}

// The three marks lie in cells that are empty at the time, and in two different grids, so each
// Undo can be told by what disappears. Cell (2,3) is outside the row and column crossed out from
// (0,0), and it exists on the four-item board too.
void MarkingTest::undoTakesBackTheNewestMark()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    TLogigram* first = board->grids().at(0);
    TLogigram* second = board->grids().at(1);
    mark(first, 0, 0, 'x');
    mark(first, 2, 3, '/');
    mark(second, 1, 1, 'x');
    const QString firstAfterTwo = gridText(first);
    // The five-item board asks before each Undo, also when nothing is left.
    if (record->asksFirst) fake.confirms = {true, true, true, true};
    undo(board.get());
    QCOMPARE(gridText(first), firstAfterTwo);
    QVERIFY(!gridText(second).contains(u'+'));
    QVERIFY(!gridText(second).contains(u'-'));
    QCOMPARE(board->UndoList().size(), size_t(2));

    // The slash mark goes; the yes mark keeps its crossed-out row and column.
    undo(board.get());
    QCOMPARE(first->Cells(2, 3), QString());
    QCOMPARE(first->Cells(0, 0), QStringLiteral("+"));
    QCOMPARE(first->Cells(0, 3), QStringLiteral(" -"));
    undo(board.get());
    QVERIFY(board->UndoList().empty());
    QVERIFY(!gridText(first).contains(u'+') && !gridText(first).contains(u'-'));
    // Nothing left: no more change (the five-item board still asks).
    undo(board.get());
    // Four presses make four questions on the five-item board. The replays add none, because each
    // kept record meets an empty cell again.
    QCOMPARE(fake.count("confirm"), record->asksFirst ? 4 : 0);
}

// With one record in the history nothing is left to replay, so no record moves the current cell.
// It stays at (2,3) of box3, where the click put it, although the mark taken back was in box1.
void MarkingTest::undoOfTheOnlyMarkKeepsTheCurrentCell()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* box1 = gridNamed(board.get(), "box1");
    TLogigram* box3 = gridNamed(board.get(), "box3");
    mark(box1, 1, 1, 'x');
    clickCell(box3, 2, 3);
    undo(board.get());
    QCOMPARE(board->CurrentGrid(), box3);
    QCOMPARE(board->CurrentCol(), 2);
    QCOMPARE(board->CurrentRow(), 3);
    QCOMPARE(gridText(box1), QStringLiteral("..../..../..../...."));
}

// Undo replays the remaining records, and the current cell ends on the last of them. Here that is
// (1,2) of box1, not the (0,3) of Box2 that was clicked just before.
void MarkingTest::undoLeavesCurrentCellAtLastReplayedRecord()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* box1 = gridNamed(board.get(), "box1");
    TLogigram* box2 = gridNamed(board.get(), "Box2");
    mark(box1, 1, 2, 'x');
    mark(box2, 3, 0, '/');
    clickCell(box2, 0, 3);
    undo(board.get());
    QCOMPARE(board->CurrentGrid(), box1);
    QCOMPARE(board->CurrentCol(), 1);
    QCOMPARE(board->CurrentRow(), 2);
    // That cell holds a mark: X reaching it without a new selection does nothing.
    QTest::keyClick(box2, Qt::Key_Tab, Qt::ShiftModifier);
    // X acts on (1,2) of box1, which already has its yes mark. This board does not ask and leaves
    // marked cells alone, so the history keeps its one record.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(board->UndoList().size(), size_t(1));
}

// Cancel must leave both the history and the grid as they were, so the question has to come before
// anything is cleared.
void MarkingTest::fiveItemUndoAsksFirst()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    TLogigram* grid = board->grids().first();
    mark(grid, 0, 0, 'x');
    fake.confirms = {false};
    undo(board.get());
    QCOMPARE(fake.count("confirm"), 1);
    QCOMPARE(board->UndoList().size(), size_t(1));
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("+"));
}

// Undo cannot simply empty the cells of the newest mark, since that mark may have overwritten
// older ones. Replaying the remaining record writes + at (0,0) again and crosses out (3,0), where
// the undone yes mark stood.
void MarkingTest::fiveItemUndoBringsBackACrossedOutYesMark()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    TLogigram* grid = board->grids().first();
    mark(grid, 0, 0, 'x');
    fake.confirms = {true};
    mark(grid, 3, 0, 'x');  // crosses out the first yes mark
    QCOMPARE(grid->Cells(0, 0), QStringLiteral(" -"));
    // One answer is enough: it is for the question before Undo. The single record left is replayed
    // into empty cells and asks nothing.
    fake.confirms = {true};
    undo(board.get());
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("+"));
    QCOMPARE(grid->Cells(3, 0), QStringLiteral(" -"));
    QCOMPARE(board->UndoList().size(), size_t(1));
}

// A replayed record that meets a marked cell is asked about again, as when the key was first
// pressed. One Undo can therefore remove more than the newest record: here the slash at (4,4) goes
// by Undo itself and the X at (1,0) by the Cancel, so three records become one.
void MarkingTest::fiveItemReplayAsksAgainAndCancelDropsTheRecord()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    TLogigram* grid = board->grids().first();
    mark(grid, 0, 0, 'x');
    fake.confirms = {true};
    mark(grid, 1, 0, 'x');  // confirmed overwrite of a no mark
    mark(grid, 4, 4, '/');
    QCOMPARE(board->UndoList().size(), size_t(3));

    // Undo: the question before Undo, then again for the overwrite on replay.
    fake.confirms = {true, false};
    undo(board.get());
    // The three questions are the overwrite at (1,0), the one before Undo, and the same overwrite
    // met again in the replay.
    QCOMPARE(fake.count("confirm"), 3);
    QCOMPARE(board->UndoList().size(), size_t(1));
    QCOMPARE(gridText(grid), QStringLiteral("+----/-..../-..../-..../-...."));
    // The current cell is the last record of the old history, though it was dropped.
    QCOMPARE(board->CurrentCol(), 1);
    QCOMPARE(board->CurrentRow(), 0);
}

void MarkingTest::escapeAndEnterInAGridLoseNothing()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    TLogigram* grid = board->grids().first();
    mark(grid, 0, 0, 'x');
    pressKey(grid, Qt::Key_Escape);
    pressKey(grid, Qt::Key_Return);
    pressKey(grid, Qt::Key_Enter);
    QVERIFY(board->isVisible());
    // The count also shows that neither Enter key set off Undo, which on this board would take the
    // mark back without asking.
    QCOMPARE(board->UndoList().size(), size_t(1));
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("+"));
    QCOMPARE(fake.asked.size(), 0);
    // Escape on a focused button does not close the board either.
    auto* save = board->findChild<QPushButton*>(QStringLiteral("Button2"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Escape);
    QVERIFY(board->isVisible());
}

// QTEST_MAIN creates a QApplication, which the boards need as widgets.
QTEST_MAIN(MarkingTest)
#include "tst_marking.moc"
