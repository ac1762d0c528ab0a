/*
 * Gives a grid, its rows, its columns and its cells their spoken names from the captions of the
 * labels around it. A label counts as named by the user only while its caption differs from the
 * one it had when the headers were built; otherwise its place is spoken. A caption change first
 * updates the labels' accessible names, then reaches the grid listener, at once in a bulk change
 * and otherwise gathered into one queued announcement. The free functions at the end find the
 * headers among the grid's children and fall back to places without them.
 */
#include "controls/GridHeaders.h"

#include <utility>

#include "controls/GridListener.h"
#include "controls/ULogigram.h"
#include "platform/AccessibleEvents.h"
#include "platform/TLabel.h"

namespace {

// What a screen reader calls a label: its caption as shown, trimmed; empty
// for a missing label.
QString spokenCaption(const TLabel* label)
{
    return label ? label->shownCaption().trimmed() : QString();
}

// Indexes count from 0 but are spoken from 1: an empty name with "row" and index 2 gives "row 3".
QString orPlace(const QString& name, const char* what, int index)
{
    return name.isEmpty() ? QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(index + 1) : name;
}

}  // namespace

// The designed captions are read here, so the headers must be built before user names are put into
// the labels; a name already there would pass for the designed one.
GridHeaders::GridHeaders(TLogigram* grid, const GridHeaderLabels& labels)
    : QObject(grid),
      grid_(grid),
      rowCategory_(labels.rowCategory),
      columnCategory_(labels.columnCategory),
      designedRowCategory_(labels.rowCategory ? labels.rowCategory->Caption() : QString()),
      designedColumnCategory_(labels.columnCategory ? labels.columnCategory->Caption() : QString()),
      place_(labels.place),
      gridCount_(labels.gridCount),
      rowGroup_(labels.rowGroup),
      columnGroup_(labels.columnGroup)
{
    // A missing label still takes an entry in both lists, so that an index stays the row number.
    for (TLabel* label : labels.rows) {
        rows_.append(label);
        designedRows_.append(label ? label->Caption() : QString());
    }
    for (TLabel* label : labels.columns) {
        columns_.append(label);
        designedColumns_.append(label ? label->Caption() : QString());
    }
    QList<TLabel*> watched = labels.rows + labels.columns;
    watched << labels.rowCategory << labels.columnCategory;
    for (TLabel* label : std::as_const(watched))
        if (label) connect(label, &TLabel::captionChanged, this, &GridHeaders::captionChanged);
    nameUnnamedByPlace(nullptr);
}

void GridHeaders::nameUnnamedByPlace(const TLabel* changed)
{
    // A screen reader reads a header label as it reads the cells: "column 3"
    // until the user names it. Set only when it differs: every setting is an
    // event for the reader, and a Load renames every label.
    const auto name = [changed](TLabel* label, const QString& designed, const char* what, int index) {
        // A null changed lets every label through, as the constructor needs.
        if (!label || (changed && label != changed)) return;
        const QString place = userName(label, designed).isEmpty() ? orPlace({}, what, index) : QString();
        if (label->accessibleName() != place) label->setAccessibleName(place);
    };
    for (int row = 0; row < rows_.size(); ++row) name(rows_.at(row), designedRows_.value(row), "row", row);
    for (int column = 0; column < columns_.size(); ++column)
        name(columns_.at(column), designedColumns_.value(column), "column", column);
}

void GridHeaders::attach(TLogigram* grid, const GridHeaderLabels& labels)
{
    // The old headers must go first, or of() could still find them; the grid owns the new ones as
    // their parent.
    delete const_cast<GridHeaders*>(of(grid));
    new GridHeaders(grid, labels);
}

const GridHeaders* GridHeaders::of(const TLogigram* grid)
{
    return grid ? grid->findChild<GridHeaders*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TLabel* GridHeaders::rowLabel(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row).data() : nullptr;
}

TLabel* GridHeaders::columnLabel(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_.at(column).data() : nullptr;
}

// A caption set back to the designed one, or one that is blank once trimmed, counts as unnamed
// again.
QString GridHeaders::userName(const TLabel* label, const QString& designed)
{
    // A label still called as the window description calls it has not been
    // named by the user.
    return label && label->Caption() != designed ? spokenCaption(label) : QString();
}

QString GridHeaders::gridName() const
{
    const QString rows = userName(rowCategory_, designedRowCategory_);
    const QString columns = userName(columnCategory_, designedColumnCategory_);
    // The groups count from 1 and orPlace adds 1, hence the subtraction: group 2 passes 1 and
    // reads "row group 2". Both names go into one arg call, so a "%4" typed in the first is not
    // replaced by the second.
    return QStringLiteral("grid %1 of %2, %3 and %4")
        .arg(place_)
        .arg(gridCount_)
        .arg(orPlace(rows, "row group", rowGroup_ - 1), orPlace(columns, "column group", columnGroup_ - 1));
}

QString GridHeaders::nameGiven(const TLabel* label) const
{
    if (!label) return {};
    if (label == rowCategory_) return userName(label, designedRowCategory_);
    if (label == columnCategory_) return userName(label, designedColumnCategory_);
    if (const qsizetype row = rows_.indexOf(label); row >= 0) return userName(label, designedRows_.value(row));
    if (const qsizetype column = columns_.indexOf(label); column >= 0)
        return userName(label, designedColumns_.value(column));
    return {};
}

QString GridHeaders::rowName(int row) const
{
    // A row out of range has no label and so gets its name by place.
    const QString name = userName(rowLabel(row), designedRows_.value(row));
    return name.isEmpty() ? spokencell::rowByPlace(row) : name;
}

QString GridHeaders::columnName(int column) const
{
    const QString name = userName(columnLabel(column), designedColumns_.value(column));
    return name.isEmpty() ? spokencell::columnByPlace(column) : name;
}

void GridHeaders::captionChanged(TLabel* label)
{
    // Done even when nobody listens, so that a screen reader started later finds the names right.
    nameUnnamedByPlace(label);
    if (!gridlistener::listening()) return;
    // A bulk change tells every cell at once when it ends.
    if (accessibility::inBulkChange()) {
        const bool category = label == rowCategory_ || label == columnCategory_;
        gridlistener::notify(grid_, category ? GridChange::Name : GridChange::AllCells);
        return;
    }
    // Renaming the same label repeatedly before the queued call runs leaves one entry per row or
    // column.
    if (label == rowCategory_ || label == columnCategory_) pendingName_ = true;
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row) == label && !pendingRows_.contains(row)) pendingRows_.append(row);
    for (int column = 0; column < columns_.size(); ++column)
        if (columns_.at(column) == label && !pendingColumns_.contains(column)) pendingColumns_.append(column);
    if (announcing_) return;
    announcing_ = true;
    QMetaObject::invokeMethod(this, &GridHeaders::announcePending, Qt::QueuedConnection);
}

void GridHeaders::announcePending()
{
    // Cleared before notifying, and the lists are emptied as they are taken, so a caption changed
    // during a notice queues a new announcement instead of being lost.
    announcing_ = false;
    if (std::exchange(pendingName_, false)) gridlistener::notify(grid_, GridChange::Name);
    for (const int row : std::exchange(pendingRows_, {})) gridlistener::notify(grid_, GridChange::RowNames, -1, row);
    for (const int column : std::exchange(pendingColumns_, {}))
        gridlistener::notify(grid_, GridChange::ColumnNames, column, -1);
}

QString rowName(const TLogigram* grid, int row)
{
    const GridHeaders* headers = GridHeaders::of(grid);
    return headers ? headers->rowName(row) : spokencell::rowByPlace(row);
}

QString columnName(const TLogigram* grid, int column)
{
    const GridHeaders* headers = GridHeaders::of(grid);
    return headers ? headers->columnName(column) : spokencell::columnByPlace(column);
}

QString describeCell(const TLogigram* grid, int col, int row, const QString& spokenMark)
{
    // The row's name goes first, although the column comes first in the parameters.
    return spokencell::cell(rowName(grid, row), columnName(grid, col), spokenMark);
}
