#include "board/MarkSpeech.h"

#include <QWidget>

#include "board/MarkModel.h"
#include "controls/GridAccessible.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/Announcement.h"
#include "platform/TLabel.h"
#include "platform/VirtualKey.h"

namespace markspeech {

namespace {

// "grid 2 of 6; Anna, cat: " followed by what, for a cell of a board's grid.
QString placed(const CellGrid* cellGrid, int col, int row, const QString& what)
{
    const auto* grid = dynamic_cast<const TLogigram*>(cellGrid);
    if (!grid) return what;
    const GridHeaders* headers = GridHeaders::of(grid);
    const QString cell = describeCell(grid, col, row, what);
    return headers ? headers->gridName() + QStringLiteral("; ") + cell : cell;
}

QString crossedOut(int count)
{
    return count == 0 ? QStringLiteral("none crossed out") : QStringLiteral("%1 crossed out").arg(count);
}

}  // namespace

QString markedText(const MarkReport& report, const CellGrid* focusedGrid)
{
    const QString state = spokenCellText(report.text);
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
            const QString mark = spokenCellText(r.Key == vk::X ? MarkModel::YesMark : MarkModel::NoMark);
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
        const auto* focusedGrid = qobject_cast<const TLogigram*>(board->focusWidget());
        accessibility::announce(board, markedText(report, focusedGrid));
    });
    QObject::connect(&marks, &MarkModel::undone, board,
                     [board](const UndoReport& report) { accessibility::announce(board, undoneText(report)); });
}

}  // namespace markspeech
