#include "controls/GridHeaders.h"

#include <utility>

#include "controls/GridAccessible.h"
#include "controls/ULogigram.h"
#include "platform/TLabel.h"

namespace {

// What a screen reader calls a label: its caption as shown, trimmed; empty
// for a missing label.
QString spokenCaption(const TLabel* label)
{
    return label ? label->shownCaption().trimmed() : QString();
}

QString orPlace(const QString& name, const char* what, int index)
{
    return name.isEmpty() ? QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(index + 1) : name;
}

}  // namespace

GridHeaders::GridHeaders(TLogigram* grid, const GridHeaderLabels& labels)
    : QObject(grid),
      grid_(grid),
      rowCategory_(labels.rowCategory),
      columnCategory_(labels.columnCategory),
      place_(labels.place),
      gridCount_(labels.gridCount)
{
    for (TLabel* label : labels.rows) rows_.append(label);
    for (TLabel* label : labels.columns) columns_.append(label);
    QList<TLabel*> watched = labels.rows + labels.columns;
    watched << labels.rowCategory << labels.columnCategory;
    for (TLabel* label : std::as_const(watched))
        if (label) connect(label, &TLabel::captionChanged, this, &GridHeaders::captionChanged);
}

void GridHeaders::attach(TLogigram* grid, const GridHeaderLabels& labels)
{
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

bool GridHeaders::namedByCategories() const
{
    return !spokenCaption(rowCategory_).isEmpty() && !spokenCaption(columnCategory_).isEmpty();
}

QString GridHeaders::placeName() const
{
    return QStringLiteral("grid %1 of %2").arg(place_).arg(gridCount_);
}

QString GridHeaders::gridName() const
{
    if (!namedByCategories()) return placeName();
    return QStringLiteral("%1 and %2").arg(spokenCaption(rowCategory_), spokenCaption(columnCategory_));
}

QString GridHeaders::gridDescription() const
{
    return namedByCategories() ? placeName() : QString();
}

void GridHeaders::captionChanged(TLabel* label)
{
    if (!accessibility::listening()) return;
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
    announcing_ = false;
    if (std::exchange(pendingName_, false)) announceGridNameChanged(grid_);
    for (const int row : std::exchange(pendingRows_, {})) announceRowDescriptionsChanged(grid_, row);
    for (const int column : std::exchange(pendingColumns_, {})) announceColumnDescriptionsChanged(grid_, column);
}

QString rowName(const TLogigram* grid, int row)
{
    const GridHeaders* headers = GridHeaders::of(grid);
    return orPlace(spokenCaption(headers ? headers->rowLabel(row) : nullptr), "row", row);
}

QString columnName(const TLogigram* grid, int column)
{
    const GridHeaders* headers = GridHeaders::of(grid);
    return orPlace(spokenCaption(headers ? headers->columnLabel(column) : nullptr), "column", column);
}

QString describeCell(const TLogigram* grid, int col, int row, const QString& spokenMark)
{
    const QString mark = spokenMark.isEmpty() ? QStringLiteral("unmarked") : spokenMark;
    return QStringLiteral("%1, %2: %3").arg(rowName(grid, row), columnName(grid, col), mark);
}
