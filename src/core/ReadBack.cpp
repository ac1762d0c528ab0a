/*
 * Puts the present contents of a grid into sentences for speech. The row, column and grid texts
 * draw names and cells from a SpokenGrid, while whereXMarksText asks the CellGrid itself for its
 * names. Each text passes through markOf first, and the row and column texts then share grouped.
 * Nothing is kept between calls, so a sentence reflects the cells as they are when it is built.
 */
#include "core/ReadBack.h"

#include "core/CellGrid.h"
#include "core/MarkModel.h"
#include "core/Marks.h"

namespace readback {

namespace {

enum class Mark { Yes, No, Open };

Mark markOf(const QString& text)
{
    if (text.isEmpty()) return Mark::Open;
    // Any text that is neither empty nor the yes mark counts as no, even one that is not the no
    // mark.
    return text == marks::Yes ? Mark::Yes : Mark::No;
}

// "cat yes; dog, fish no; bird open": names grouped by the mark of their
// cells, yes first; a group without names is left out.
QString grouped(const QStringList& names, const QList<Mark>& marks)
{
    static const struct {
        Mark mark;
        const char* word;
    } groups[] = {{Mark::Yes, "yes"}, {Mark::No, "no"}, {Mark::Open, "open"}};
    QStringList parts;
    for (const auto& group : groups) {
        QStringList members;
        // Index i pairs a name with its mark, so names must not outnumber marks: past the end,
        // value() gives the zero enumerator, which is Yes.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (marks.value(i) == group.mark) members << names.at(i);
        if (!members.isEmpty()) parts << members.join(QStringLiteral(", ")) + u' ' + QLatin1String(group.word);
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

QString rowText(const SpokenGrid& grid, int row)
{
    QList<Mark> marks;
    // Gathered in column order, to line up with grid.columns in grouped.
    for (int col = 0; col < grid.cells.ColCount(); ++col) marks << markOf(grid.cells.Cells(col, row));
    return grid.rows.value(row) + QStringLiteral(": ") + grouped(grid.columns, marks);
}

QString columnText(const SpokenGrid& grid, int column)
{
    QList<Mark> marks;
    for (int row = 0; row < grid.cells.RowCount(); ++row) marks << markOf(grid.cells.Cells(column, row));
    return grid.columns.value(column) + QStringLiteral(": ") + grouped(grid.rows, marks);
}

QString gridText(const SpokenGrid& grid)
{
    QStringList pairings;
    int no = 0;
    int open = 0;
    for (int row = 0; row < grid.cells.RowCount(); ++row) {
        for (int col = 0; col < grid.cells.ColCount(); ++col) {
            switch (markOf(grid.cells.Cells(col, row))) {
                case Mark::Yes:
                    pairings << grid.rows.value(row) + QStringLiteral(" with ") + grid.columns.value(col);
                    break;
                case Mark::No:
                    ++no;
                    break;
                case Mark::Open:
                    ++open;
                    break;
            }
        }
    }
    // In a 2 by 2 grid with X pressed on its first cell, this part reads "1 yes: Anna with cat"
    // and the whole ends in "; 2 no; 1 open". Without pairings it is just "0 yes".
    QString yes = QString::number(pairings.size()) + QStringLiteral(" yes");
    if (!pairings.isEmpty()) yes += QStringLiteral(": ") + pairings.join(QStringLiteral(", "));
    return QStringLiteral("%1: %2; %3 no; %4 open").arg(grid.name, yes).arg(no).arg(open);
}

QString whereXMarksText(const CellGrid* current, int col, int row)
{
    if (!current) return QStringLiteral("X marks nothing yet: select a cell with the arrow keys first");
    const Mark mark = markOf(current->Cells(col, row));
    const QString state = mark == Mark::Open  ? QStringLiteral("unmarked")
                          : mark == Mark::Yes ? QStringLiteral("yes")
                                              : QStringLiteral("no");
    const GridNames* names = current->names();
    // Without names the cell is called by its place and no grid is mentioned: col 0, row 1, empty,
    // gives "X marks row 2, column 1: unmarked".
    if (!names)
        return QStringLiteral("X marks ") +
               spokencell::cell(spokencell::rowByPlace(row), spokencell::columnByPlace(col), state);
    return QStringLiteral("X marks ") + names->gridName() + QStringLiteral("; ") +
           spokencell::cell(*names, col, row, state);
}

}  // namespace readback
