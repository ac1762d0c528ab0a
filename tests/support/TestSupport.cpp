/*
 * Drives puzzle boards through simulated clicks and keys, and reads their grids back as short
 * text. Before a board is shown, the installed dialogs are checked, and strict fakes are added if
 * the test chose none. Marking a cell takes a click and then a key on the same grid.
 */
#include "TestSupport.h"

#include <QApplication>

#include "FakeDialogs.h"

RealDialogs::RealDialogs()
{
    setDialogs(this);
}

RealDialogs::~RealDialogs()
{
    // Dialogs installed since then stay in place.
    if (&dialogs() == this) setDialogs(nullptr);
}

namespace {

// Strict fake dialogs with no answers, living as long as the board.
class NoQuestionsExpected : public QObject {
public:
    explicit NoQuestionsExpected(QObject* board) : QObject(board) {}

private:
    FakeDialogs fake_;
};

}  // namespace

void answerQuestionsOf(QWidget* board)
{
    Dialogs* installed = &dialogs();
    if (dynamic_cast<FakeDialogs*>(installed) || dynamic_cast<RealDialogs*>(installed)) return;
    // The board is the QObject parent and deletes this object with itself.
    new NoQuestionsExpected(board);
}

std::unique_ptr<TBoard> showBoardOf(const BoardRecord& record)
{
    return shown(createBoard(record));
}

void clickCell(TLogigram* grid, int col, int row, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(grid, Qt::LeftButton, modifiers, grid->cellRect(col, row).center());
}

void pressKey(TLogigram* grid, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    grid->setFocus();
    QTest::keyClick(grid, key, modifiers);
}

void mark(TLogigram* grid, int col, int row, char key)
{
    // The click must come first, as the key marks the selected cell. Any character but 'x' presses
    // slash.
    clickCell(grid, col, row);
    pressKey(grid, key == 'x' ? Qt::Key_X : Qt::Key_Slash);
}

QString gridText(const TLogigram* grid)
{
    QString text;
    for (int row = 0; row < grid->RowCount(); ++row) {
        // The separator precedes each row but the first, so an empty 2 by 2 grid reads "../..".
        if (row) text += u'/';
        for (int col = 0; col < grid->ColCount(); ++col) {
            const QString cell = grid->Cells(col, row);
            if (cell.isEmpty())
                text += u'.';
            else if (cell == QLatin1String("+"))
                text += u'+';
            else if (cell == QLatin1String(" -"))
                text += u'-';
            else
                text += u'?';
        }
    }
    return text;
}

TLogigram* gridNamed(const QWidget* board, const char* name)
{
    return board->findChild<TLogigram*>(QLatin1String(name));
}

void settle()
{
    // Handling one event can post others, hence several rounds.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
}

TLogigram* asPuzzleGrid(CellGrid* grid)
{
    auto* puzzleGrid = dynamic_cast<TLogigram*>(grid);
    // A null grid is returned as null; only a grid of another type aborts.
    if (grid && !puzzleGrid) qFatal("a history record names a grid that is not a puzzle grid");
    return puzzleGrid;
}
