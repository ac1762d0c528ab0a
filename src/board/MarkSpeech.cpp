#include "board/MarkSpeech.h"

#include <QWidget>

#include "core/GridNames.h"
#include "core/KeyCodes.h"
#include "core/MarkModel.h"
#include "core/Marks.h"
#include "platform/Announcement.h"

namespace markspeech {

namespace {

// "grid 2 of 6; Anna, cat: " followed by what, for a cell of a board's grid.
QString placed(const CellGrid* grid, int col, int row, const QString& what)
{
    const GridNames* names = grid ? grid->names() : nullptr;
    if (!names) return what;
    return names->gridName() + QStringLiteral("; ") + spokencell::cell(*names, col, row, what);
}

QString crossedOut(int count)
{
    return count == 0 ? QStringLiteral("none crossed out") : QStringLiteral("%1 crossed out").arg(count);
}

}  // namespace

QString markedText(const MarkReport& report, const CellGrid* focusedGrid)
{
    const QString state = marks::spoken(report.text);
    QString what;
    switch (report.outcome) {
        case MarkReport::Outcome::Written:
            what = report.key == vk::X ? state + QStringLiteral(", ") + crossedOut(report.crossedOut) : state;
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
    return report.grid == focusedGrid ? what : placed(report.grid, report.col, report.row, what);
}

QString undoneText(const UndoReport& report)
{
    switch (report.outcome) {
        case UndoReport::Outcome::Undone: {
            const TUndorecord& r = report.removed;
            const QString mark = marks::spoken(marks::ofKey(r.Key));
            return QStringLiteral("undone: ") + placed(r.Grid, r.Col, r.Row, mark);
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
        // The focused widget seen as a grid of cell texts, or null.
        const auto* focusedGrid = dynamic_cast<const CellGrid*>(board->focusWidget());
        accessibility::announce(board, markedText(report, focusedGrid));
    });
    QObject::connect(&marks, &MarkModel::undone, board,
                     [board](const UndoReport& report) { accessibility::announce(board, undoneText(report)); });
}

}  // namespace markspeech
