/*
 * Turns single key presses on a grid into spoken readings of the board. One event filter, shared
 * by the grids it is given, matches a press against the table of readings, has the words built
 * from the grid or from the marks, and announces them in the board's name. The press then travels
 * on to the grid as if nobody had listened.
 */
#include "board/ReadingKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "core/MarkModel.h"
#include "core/ReadBack.h"
#include "platform/Announcement.h"
#include "platform/TLabel.h"

namespace readback {

namespace {

// A grid as the readings speak it: its names as a screen reader hears them.
SpokenGrid spoken(const TLogigram& grid)
{
    const GridHeaders* headers = GridHeaders::of(&grid);
    // A grid with no headers attached is simply called "grid".
    SpokenGrid words{grid, headers ? headers->gridName() : QStringLiteral("grid"), {}, {}};
    for (int row = 0; row < grid.RowCount(); ++row) words.rows << rowName(&grid, row);
    for (int col = 0; col < grid.ColCount(); ++col) words.columns << columnName(&grid, col);
    return words;
}

// Plain letters, which no marking or moving key uses and which Orca passes
// on to an application's table; Shift does not change them.
const ReadingKey* readingOf(const QKeyEvent& key)
{
    // A key held down reads once, not again with each repeat.
    if (key.isAutoRepeat()) return nullptr;
    // Ctrl+R or Alt+R is no reading key; Shift and the keypad flag are let through.
    if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return nullptr;
    for (const ReadingKey& reading : readingKeys())
        if (reading.key == key.key()) return &reading;
    return nullptr;
}

class KeyListener : public QObject {
public:
    KeyListener(QWidget* board, const MarkModel& marks) : QObject(board), board_(board), marks_(marks) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* grid = qobject_cast<TLogigram*>(watched);
        if (const ReadingKey* reading = readingOf(*static_cast<QKeyEvent*>(event)); grid && reading)
            accessibility::announce(board_, textFor(reading->reading, grid, marks_));
        return false;
    }

private:
    QWidget* board_;
    const MarkModel& marks_;
};

}  // namespace

const QList<ReadingKey>& readingKeys()
{
    // Built on first use and kept until the program ends, so the pointers readingOf returns into
    // it stay valid.
    static const QList<ReadingKey> keys{
        {Reading::Row, Qt::Key_R, QStringLiteral("Read the row\tR")},
        {Reading::Column, Qt::Key_C, QStringLiteral("Read the column\tC")},
        {Reading::Grid, Qt::Key_G, QStringLiteral("Read the grid\tG")},
        {Reading::WhereXMarks, Qt::Key_W, QStringLiteral("Where X marks\tW")},
    };
    return keys;
}

// grid must not be null for Row, Column and Grid, which dereference it; WhereXMarks looks only at
// marks.
QString textFor(Reading reading, const TLogigram* grid, const MarkModel& marks)
{
    switch (reading) {
        case Reading::Row:
            return rowText(spoken(*grid), grid->Row());
        case Reading::Column:
            return columnText(spoken(*grid), grid->Col());
        case Reading::Grid:
            return gridText(spoken(*grid));
        case Reading::WhereXMarks:
            return whereXMarksText(marks.CurrentGrid(), marks.CurrentCol(), marks.CurrentRow());
    }
    return {};
}

void attachKeys(QWidget* board, const QList<TLogigram*>& grids, const MarkModel& marks)
{
    // The board owns the listener as its QObject parent. marks is held by reference, so it must
    // exist for as long as keys can arrive.
    auto* listener = new KeyListener(board, marks);
    for (TLogigram* grid : grids) grid->installEventFilter(listener);
}

}  // namespace readback
