#pragma once
// Helpers shared by the board tests: open a board on screen, click cells,
// press keys, and read a grid in a small text notation.

#include <QTest>
#include <memory>

#include "BoardTables.h"
#include "board/TBoard.h"
#include "controls/ULogigram.h"
#include "platform/Dialogs.h"

// Qt's real dialogs, installed for its lifetime by a test that answers them
// itself.
class RealDialogs : public QtDialogs {
public:
    RealDialogs();
    ~RealDialogs() override;
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
};

// Every board a test shows asks through dialogs the test installed: its
// FakeDialogs, or RealDialogs. Where it installed none, the board gets
// strict fake dialogs with no answers for its lifetime, so that any question
// fails the test at once instead of waiting on a real message box.
void answerQuestionsOf(QWidget* board);

// Shows a board (not modally: the test drives it) and waits until it is
// on screen.
template <typename Board>
std::unique_ptr<Board> shown(std::unique_ptr<Board> board)
{
    answerQuestionsOf(board.get());
    board->show();
    if (!QTest::qWaitForWindowExposed(board.get())) return nullptr;
    return board;
}

template <typename Board>
std::unique_ptr<Board> showBoard()
{
    return shown(std::make_unique<Board>());
}

// Shows the board of a record.
std::unique_ptr<TBoard> showBoardOf(const BoardRecord& record);

// A left click on a cell of a grid.
void clickCell(TLogigram* grid, int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key press on a grid (which takes the focus first).
void pressKey(TLogigram* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Selects a cell with the mouse and marks it: 'x' for the X key, '/' for slash.
void mark(TLogigram* grid, int col, int row, char key);

// The grid's cells row by row, rows separated by '/': "+" yes mark, "-" no
// mark, "." empty, "?" anything else. E.g. "+---/-.../-.../-...".
QString gridText(const TLogigram* grid);

// The puzzle grid that a history record names.
TLogigram* asPuzzleGrid(CellGrid* grid);

// A grid by its object name.
TLogigram* gridNamed(const QWidget* board, const char* name);

// Waits until every pending paint has happened.
void settle();
