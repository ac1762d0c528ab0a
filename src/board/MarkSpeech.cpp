#include "board/MarkSpeech.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

#include "controls/GridAccessible.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "core/GridNames.h"
#include "core/MarkModel.h"
#include "core/Marks.h"
#include "core/ReadBack.h"
#include "platform/Announcement.h"
#include "platform/TLabel.h"
#include "platform/VirtualKey.h"

namespace markspeech {

namespace {

// "grid 2 of 6; Anna, cat: " followed by what, for a cell of a board's grid.
QString placed(const CellGrid* grid, int col, int row, const QString& what)
{
    const GridNames* names = grid ? grid->names() : nullptr;
    if (!names) return what;
    return names->gridName() + QStringLiteral("; ") + spokencell::cell(*names, col, row, what);
}

QString markOfKey(quint16 key)
{
    return marks::spoken(marks::ofKey(key));
}

// Says where X would mark whenever a grid gets the focus, or a key that
// moves the selection leaves it where it was, while the grid shows another
// cell selected than the board's current cell.
class WhereXMarks : public QObject {
public:
    WhereXMarks(QWidget* board, const MarkModel& marks) : QObject(board), board_(board), marks_(marks)
    {
        for (TLogigram* grid : board->findChildren<TLogigram*>()) grid->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* grid = qobject_cast<TLogigram*>(watched);
        if (!grid) return false;
        if (event->type() == QEvent::FocusIn) {
            // Named once said: a window manager may take the focus away
            // and give it back before then, as a new window opens.
            if (entersGrid(grid, static_cast<QFocusEvent*>(event)->reason())) unnamed_ = grid;
            lastGrid_ = grid;
            // The reader hears the grid and its selected cell first: the
            // grid announces the cell from the event loop, after this.
            QMetaObject::invokeMethod(
                this, [this, grid = QPointer<TLogigram>(grid)] { later([this, grid] { tell(grid, true); }); },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress && movesSelection(static_cast<QKeyEvent*>(event)->key())) {
            // Once the grid has handled the key.
            later([this, grid = QPointer<TLogigram>(grid)] { tell(grid, false); });
        }
        return false;
    }

private:
    static bool movesSelection(int key)
    {
        switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            default:
                return false;
        }
    }

    // Whether the focus comes into the grid from elsewhere: not back from a
    // menu or a dialog into the grid that had it last.
    bool entersGrid(const TLogigram* grid, Qt::FocusReason reason) const
    {
        return grid != lastGrid_ || (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason);
    }

    void later(std::function<void()> call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); }

    // Orca 48 (Debian 13, with Qt 6.8) goes from a grid straight to its
    // selected cell and never says which grid it entered, as Orca 43 does:
    // there the board says it, in the same announcement as where X marks
    // (Orca 48 drops a second announcement that follows at once).
    void tell(TLogigram* grid, bool entering)
    {
        if (!grid || !grid->hasFocus()) return;
        QStringList said;
        if (unnamed_ == grid) {
            unnamed_ = nullptr;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            said << gridEntryText(grid);
#endif
        }
        // The cell a grid shows selected as the board opens is not selected
        // for marking: the reader says it all the same.
        if (entering && !marks_.CurrentGrid()) said << noCellSelectedText();
        const QString whereX = whereXMarksWhenElsewhere(marks_, grid);
        if (!whereX.isEmpty())
            said << (std::exchange(lastWhereX_, whereX) == whereX ? whereXMarksAsBeforeText() : whereX);
        accessibility::announce(board_, said.join(QStringLiteral("; ")));
    }

    QWidget* board_;
    const MarkModel& marks_;
    QPointer<TLogigram> lastGrid_;
    QPointer<TLogigram> unnamed_;  // entered, its name not yet said
    QString lastWhereX_;           // where X marks, as said last in full
};

}  // namespace

QString noCellSelectedText()
{
    return QStringLiteral("no cell selected yet: an arrow key selects one");
}

QString whereXMarksAsBeforeText()
{
    return QStringLiteral("X marks elsewhere, as before");
}

QString gridEntryText(const TLogigram* grid)
{
    const GridNames* names = grid ? grid->names() : nullptr;
    if (!names) return {};
    return names->gridName() + QStringLiteral(", %1 rows, %2 columns").arg(grid->RowCount()).arg(grid->ColCount());
}

QString whereXMarksWhenElsewhere(const MarkModel& marks, const TLogigram* focusedGrid)
{
    const CellGrid* current = marks.CurrentGrid();
    if (!current || !focusedGrid) return {};
    if (current == focusedGrid && marks.CurrentCol() == focusedGrid->Col() && marks.CurrentRow() == focusedGrid->Row())
        return {};
    return readback::whereXMarksText(current, marks.CurrentCol(), marks.CurrentRow());
}

QString questionText(const MarkModel::Question& question)
{
    const TUndorecord& r = question.record;
    // Not the words Undo then says ("nothing to undo"): each is heard once.
    if (!r.Grid) return QStringLiteral("Undo with an empty history");
    if (question.about == MarkModel::Question::About::Undo)
        return QStringLiteral("Undo takes back ") + placed(r.Grid, r.Col, r.Row, markOfKey(r.Key));
    const QString now = marks::spoken(r.Grid->Cells(r.Col, r.Row));
    return placed(r.Grid, r.Col, r.Row, now + QStringLiteral(", to become ") + markOfKey(r.Key));
}

QString markedText(const MarkReport& report, const TLogigram* focusedGrid)
{
    const QString state = marks::spoken(report.text);
    QString what;
    switch (report.outcome) {
        case MarkReport::Outcome::Written:
            // Nothing about crossing out when X changed no other cell.
            what = report.key == vk::X && report.crossedOut > 0
                       ? state + QStringLiteral(", %1 crossed out").arg(report.crossedOut)
                       : state;
            break;
        case MarkReport::Outcome::Refused:
            what = QStringLiteral("not marked, still ") + state;
            break;
        case MarkReport::Outcome::NoCurrentCell:
            // The board marks only a cell the user selected; the one shown
            // selected when it opens is not.
            return QStringLiteral("nothing marked: select a cell with the arrow keys first");
        case MarkReport::Outcome::NotAMarkKey:
            return {};
    }
    // Said where it happened unless that is the cell the focused grid shows.
    const bool shown = focusedGrid && report.grid == focusedGrid && report.col == focusedGrid->Col() &&
                       report.row == focusedGrid->Row();
    return shown ? what : placed(report.grid, report.col, report.row, what);
}

QString undoneText(const UndoReport& report)
{
    switch (report.outcome) {
        case UndoReport::Outcome::Undone: {
            const TUndorecord& r = report.removed;
            return QStringLiteral("undone: ") + placed(r.Grid, r.Col, r.Row, markOfKey(r.Key));
        }
        case UndoReport::Outcome::NothingToUndo:
            return QStringLiteral("nothing to undo");
        case UndoReport::Outcome::Declined:
            return QStringLiteral("not undone");
    }
    return {};
}

void attach(QWidget* board, MarkModel& marks)
{
    QObject::connect(&marks, &MarkModel::marked, board, [board](const MarkReport& report) {
        const auto* focusedGrid = qobject_cast<const TLogigram*>(board->focusWidget());
        accessibility::announce(board, markedText(report, focusedGrid));
    });
    QObject::connect(&marks, &MarkModel::undone, board,
                     [board](const UndoReport& report) { accessibility::announce(board, undoneText(report)); });
    new WhereXMarks(board, marks);
}

}  // namespace markspeech
