#include "controls/GridAccessible.h"

#include <QWidget>

#include "controls/GridHeaders.h"
#include "controls/GridListener.h"
#include "controls/ULogigram.h"
#include "core/Marks.h"
#include "platform/AccessibleEvents.h"
#include "platform/TLabel.h"

namespace {

QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TLogigram") && object && object->isWidgetType())
        return new GridAccessible(static_cast<TLogigram*>(object));
    return nullptr;
}

int childIndex(const TLogigram* grid, int col, int row)
{
    return row * grid->ColCount() + col;
}

// The accessible interface of a header label, as a one-item list.
QList<QAccessibleInterface*> headerCell(QObject* label)
{
    QAccessibleInterface* iface = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return iface ? QList<QAccessibleInterface*>{iface} : QList<QAccessibleInterface*>{};
}

// The cell with the keyboard focus: the grid's selected cell while the grid
// has the focus, unless the board waits for a first selection.
bool isFocusedCell(const TLogigram* grid, int col, int row)
{
    return grid->hasFocus() && !grid->awaitingSelection() && grid->Col() == col && grid->Row() == row;
}

// The selected range as assistive technology hears of it: none while the
// board waits for a first selection, though the grid shows one.
QRect heardSelection(const TLogigram* grid)
{
    return grid->awaitingSelection() ? QRect() : grid->selectedRange();
}

}  // namespace

// ---------------------------------------------------------------- table

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// The grid's selection as Qt 6.8 reports it to assistive technology, the
// grid's selected cell first: a screen reader entering the grid takes that
// cell for the focus at once, and says the grid's name and size on the way
// in. Selection belongs to the user's mouse and keys: nothing selects.
class GridSelection : public QAccessibleSelectionInterface {
public:
    explicit GridSelection(const GridAccessible& table) : table_(table) {}
    int selectedItemCount() const override { return table_.selectedCellCount(); }
    QList<QAccessibleInterface*> selectedItems() const override { return table_.selectedCellsCurrentFirst(); }
    bool select(QAccessibleInterface*) override { return false; }
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }

private:
    const GridAccessible& table_;
};

}  // namespace

GridAccessible::GridAccessible(TLogigram* grid)
    : ScreenWidgetAccessible(grid, QAccessible::Table), selection_(std::make_unique<GridSelection>(*this))
{
}

#else

GridAccessible::GridAccessible(TLogigram* grid) : ScreenWidgetAccessible(grid, QAccessible::Table) {}

#endif

GridAccessible::~GridAccessible()
{
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(renewed_)) QAccessible::deleteAccessibleInterface(id);
}

void GridAccessible::renewCells()
{
    renewed_.append(cells_.values());
    cells_.clear();
    untoldChange = QPoint(-1, -1);
}

TLogigram* GridAccessible::grid() const
{
    return static_cast<TLogigram*>(widget());
}

QString GridAccessible::text(QAccessible::Text t) const
{
    const GridHeaders* headers = GridHeaders::of(grid());
    if (headers && t == QAccessible::Name) return headers->gridName();
    if (headers && t == QAccessible::Description) return QString();
    return ScreenWidgetAccessible::text(t);
}

QString GridAccessible::columnDescription(int column) const
{
    return column >= 0 && column < columnCount() ? columnName(grid(), column) : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    return row >= 0 && row < rowCount() ? rowName(grid(), row) : QString();
}

int GridAccessible::columnCount() const
{
    return grid()->ColCount();
}

int GridAccessible::rowCount() const
{
    return grid()->RowCount();
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / columnCount(), index % columnCount());
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Only cells are children; the const_cast serves the cast API alone.
    auto* iface = const_cast<QAccessibleInterface*>(child);
    const QAccessibleTableCellInterface* cell = iface ? iface->tableCellInterface() : nullptr;
    if (!cell || cell->table() != this) return -1;
    return childIndex(grid(), cell->columnIndex(), cell->rowIndex());
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const QPoint cell = grid()->cellAt(grid()->mapFromGlobal(screenpixels::toLogical(grid(), QPoint(x, y))));
    return cell.x() < 0 ? nullptr : cellAt(cell.y(), cell.x());
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    if (!grid()->hasFocus() || grid()->awaitingSelection()) return nullptr;
    return cellAt(grid()->Row(), grid()->Col());
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (type == QAccessible::SelectionInterface) return selection_.get();
#endif
    return ScreenWidgetAccessible::interface_cast(type);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
    const auto cached = cells_.constFind(key);
    if (cached != cells_.constEnd()) return QAccessible::accessibleInterface(*cached);
    auto* cell = new GridCellAccessible(grid(), column, row);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int GridAccessible::selectedCellCount() const
{
    const QRect range = heardSelection(grid());
    return range.width() * range.height();
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    const QRect range = heardSelection(grid());
    QList<QAccessibleInterface*> cells;
    cells.reserve(range.width() * range.height());
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int col = range.left(); col <= range.right(); ++col) cells.append(cellAt(row, col));
    return cells;
}

QList<QAccessibleInterface*> GridAccessible::selectedCellsCurrentFirst() const
{
    QList<QAccessibleInterface*> cells = selectedCells();
    if (cells.isEmpty()) return cells;
    QAccessibleInterface* selected = cellAt(grid()->Row(), grid()->Col());
    cells.removeOne(selected);
    cells.prepend(selected);
    return cells;
}

QList<int> GridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int col = 0; col < columnCount(); ++col)
        if (isColumnSelected(col)) columns.append(col);
    return columns;
}

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row)) rows.append(row);
    return rows;
}

bool GridAccessible::isColumnSelected(int column) const
{
    // A column counts as selected when the range covers all of it.
    const QRect range = heardSelection(grid());
    return !range.isEmpty() && range.top() == 0 && range.bottom() == rowCount() - 1 && range.left() <= column &&
           column <= range.right();
}

bool GridAccessible::isRowSelected(int row) const
{
    const QRect range = heardSelection(grid());
    return !range.isEmpty() && range.left() == 0 && range.right() == columnCount() - 1 && range.top() <= row &&
           row <= range.bottom();
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Nothing to drop: a cell is kept by its row and column and reads the
    // grid when asked; one that a change of the counts left outside the grid
    // reports itself invalid.
}

// ---------------------------------------------------------------- cell

GridCellAccessible::GridCellAccessible(TLogigram* grid, int column, int row) : grid_(grid), column_(column), row_(row)
{
}

bool GridCellAccessible::isValid() const
{
    return grid_ && row_ < grid_->RowCount() && column_ < grid_->ColCount();
}

QWindow* GridCellAccessible::window() const
{
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridCellAccessible::parent() const
{
    return table();
}

QAccessibleInterface* GridCellAccessible::table() const
{
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QString GridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid()) return {};
    if (t == QAccessible::Name) return describeCell(grid_, column_, row_, marks::spoken(grid_->Cells(column_, row_)));
    return {};
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    const GridHeaders* headers = isValid() ? GridHeaders::of(grid_) : nullptr;
    return headerCell(headers ? headers->columnLabel(column_) : nullptr);
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    const GridHeaders* headers = isValid() ? GridHeaders::of(grid_) : nullptr;
    return headerCell(headers ? headers->rowLabel(row_) : nullptr);
}

QRect GridCellAccessible::rect() const
{
    if (!isValid()) return {};
    const QRect cell = grid_->cellRect(column_, row_);
    return screenpixels::fromLogical(grid_, QRect(grid_->mapToGlobal(cell.topLeft()), cell.size()));
}

bool GridCellAccessible::isSelected() const
{
    return isValid() && heardSelection(grid_).contains(column_, row_);
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // Selected, but not selectable by assistive technology (the user's keys
    // and mouse select): Orca 48 would say "not selected" of every other
    // cell of a row it reads.
    state.focusable = true;
    state.selected = isSelected();
    state.focused = isFocusedCell(grid_, column_, row_);
    state.invisible = !grid_->isVisible();
    return state;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

// ---------------------------------------------------------------- events

namespace {

GridAccessible* tableOf(TLogigram* grid)
{
    return dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
}

void sendNameChanged(TLogigram* grid, int col, int row)
{
    QAccessibleEvent event(grid, QAccessible::NameChanged);
    event.setChild(childIndex(grid, col, row));
    accessibility::send(event);
}

// A cell's words changed: a screen reader refreshes its copy of the name.
// From Qt 6.8 the change carries the new name, and a screen reader speaks
// the focused cell's anew, beside the board's own words for what the key
// did: the focused cell's change is told once the focus has left it
// (sendUntoldChange), so that a row read later says its mark.
void sendCellChanged(TLogigram* grid, int col, int row)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (isFocusedCell(grid, col, row)) {
        if (GridAccessible* table = tableOf(grid)) table->untoldChange = QPoint(col, row);
        return;
    }
#endif
    sendNameChanged(grid, col, row);
}

// The focused cell's change held back by sendCellChanged, once the focus
// has moved to another cell or away from the grid.
void sendUntoldChange(TLogigram* grid)
{
    GridAccessible* table = tableOf(grid);
    if (!table || table->untoldChange.x() < 0) return;
    const QPoint cell = table->untoldChange;
    if (isFocusedCell(grid, cell.x(), cell.y())) return;
    table->untoldChange = QPoint(-1, -1);
    if (cell.x() < grid->ColCount() && cell.y() < grid->RowCount()) sendNameChanged(grid, cell.x(), cell.y());
}

void sendGridNameChanged(TLogigram* grid)
{
    QAccessibleEvent event(grid, QAccessible::NameChanged);
    accessibility::send(event);
}

// The label naming a row (or a column) was renamed: every cell of it is
// named anew.
void sendLineChanged(TLogigram* grid, Qt::Orientation line, int index)
{
    const int count = line == Qt::Horizontal ? grid->ColCount() : grid->RowCount();
    for (int i = 0; i < count; ++i)
        line == Qt::Horizontal ? sendCellChanged(grid, i, index) : sendCellChanged(grid, index, i);
}

void sendCurrentCell(TLogigram* grid);

// Every cell may have changed, its mark or what names it: one notice for
// the whole grid, a model reset, and the grid's focused cell announced anew.
// A screen reader keeps copies of the cells' names (Orca 48 reads a row from
// them), which a model reset does not refresh, and an event for each cell
// floods it: the grid hands out new cells instead, which the reader asks
// afresh. The old cells stay alive and true: a reader still holding one
// (Orca 43 and 48 both do, after a Load) would otherwise ask a dead object
// and lose the board.
void sendAllCellsChanged(TLogigram* grid)
{
    if (GridAccessible* table = tableOf(grid)) table->renewCells();
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    accessibility::send(event);
    if (grid->hasFocus()) sendCurrentCell(grid);
}

// Kinds of notice a grid asks for at the end of a bulk change.
enum BulkNotice { AllCellsNotice, NameNotice };

// The selected cell is announced as the selection and, while the grid has
// the focus, as focused; nothing is while the board waits for a first
// selection.
void sendCurrentCell(TLogigram* grid)
{
    if (grid->awaitingSelection()) return;
    const int index = childIndex(grid, grid->Col(), grid->Row());
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(index);
    accessibility::send(selection);
    if (!grid->hasFocus()) return;
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(index);
    accessibility::send(focus);
    sendUntoldChange(grid);
}

// After the focus has gone to another widget (queued: Qt tells assistive
// technology of the new focus after this grid's focus-out event).
void sendUntoldChangeSoon(TLogigram* grid)
{
    QMetaObject::invokeMethod(grid, [grid] { sendUntoldChange(grid); }, Qt::QueuedConnection);
}

// Qt announces the grid itself as focused once its focus-in event is over;
// the selected cell follows from the event loop, so that the cell is what a
// reader hears last. Dropped with the grid; skipped when the focus has moved
// on meanwhile.
void sendFocusedCellSoon(TLogigram* grid)
{
    const auto announce = [grid] {
        if (grid->hasFocus()) sendCurrentCell(grid);
    };
    QMetaObject::invokeMethod(grid, announce, Qt::QueuedConnection);
}

// Turns what the grids report into accessibility events.
class GridEvents : public GridListener {
public:
    bool listening() const override { return accessibility::listening(); }

    void gridChanged(TLogigram* grid, GridChange change, int col, int row) override
    {
        // In a bulk change, cells and names are told once per grid.
        if (accessibility::inBulkChange() && change != GridChange::CurrentCell && change != GridChange::FocusIn &&
            change != GridChange::FocusOut) {
            if (change == GridChange::Name)
                accessibility::afterBulkChange(grid, NameNotice, [grid] { sendGridNameChanged(grid); });
            else
                accessibility::afterBulkChange(grid, AllCellsNotice, [grid] { sendAllCellsChanged(grid); });
            return;
        }
        switch (change) {
            case GridChange::CellText:
                sendCellChanged(grid, col, row);
                break;
            case GridChange::AllCells:
                sendAllCellsChanged(grid);
                break;
            case GridChange::CurrentCell:
                sendCurrentCell(grid);
                break;
            case GridChange::FocusIn:
                sendFocusedCellSoon(grid);
                break;
            case GridChange::FocusOut:
                sendUntoldChangeSoon(grid);
                break;
            case GridChange::Name:
                sendGridNameChanged(grid);
                break;
            case GridChange::RowNames:
                sendLineChanged(grid, Qt::Horizontal, row);
                break;
            case GridChange::ColumnNames:
                sendLineChanged(grid, Qt::Vertical, col);
                break;
        }
    }
};

}  // namespace

void installGridAccessibility()
{
    static GridEvents events;
    static const bool installed = (QAccessible::installFactory(gridFactory), gridlistener::set(&events), true);
    Q_UNUSED(installed);
}
