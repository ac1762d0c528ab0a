#pragma once
// The puzzle grid as assistive technology sees it: a table of ColCount x
// RowCount cells. A cell is named by the pairing it stands for and its mark
// ("Anna, cat: yes", "Anna, dog: unmarked"), and has no description: a
// screen reader reading a whole row or column says each cell once, by which
// items it pairs. Its row and column header cells are the labels that
// name its row and its column (controls/GridHeaders.h). It knows its row and
// column, and is selected when
// it lies in the grid's selected range; the grid's selected cell is also
// focused while the grid has the keyboard focus. A screen reader can thus
// walk a grid cell by cell and hear each mark as it is written.
//
// The grid and its headers report their changes through the grid listener
// (controls/GridListener.h); installGridAccessibility() makes this side that
// listener and turns each change into the events a screen reader follows.

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <memory>

#include "platform/ScreenAccessible.h"

class TLogigram;

// Makes Qt build GridAccessible for every TLogigram and makes the grids'
// changes heard; boards call it as they are built, and calls after the first
// do nothing.
void installGridAccessibility();

// The table: the grid widget itself.
class GridAccessible : public ScreenWidgetAccessible, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TLogigram* grid);
    ~GridAccessible() override;

    TLogigram* grid() const;

    // Name: from the grid's headers (GridHeaders::gridName), which leave
    // nothing for a description.
    QString text(QAccessible::Text t) const override;

    // QAccessibleInterface: the cells are the table's children, row by row.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // At a point in screen pixels (platform/ScreenAccessible.h).
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface (Qt's own order here: row, then column)
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    // What names the column or the row: its label's caption, or its place.
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // Selection belongs to the user's mouse and keys: refused.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The selected cells, the grid's selected cell first.
    QList<QAccessibleInterface*> selectedCellsCurrentFirst() const;

    // Hands out new cell interfaces from now on. A screen reader keeps copies
    // of a cell's name under the cell's identity and refreshes them only from
    // change events; after a bulk change new identities make it read every
    // cell afresh, without an event per cell. The old cells stay valid (a
    // reader may still hold one) and read the grid as it is.
    void renewCells();

    // A change of the focused cell's words that a screen reader has not been
    // told of yet (see sendCellChanged in GridAccessible.cpp); (-1, -1) for
    // none.
    QPoint untoldChange{-1, -1};

private:
    // Cell interfaces are made on first request and kept by row and column
    // (Qt owns them once registered); the table deletes them when it goes,
    // with those renewCells() set aside.
    mutable QHash<quint64, QAccessible::Id> cells_;
    QList<QAccessible::Id> renewed_;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8's selection interface (controls/GridAccessible.cpp).
    std::unique_ptr<QAccessibleSelectionInterface> selection_;
#endif
};

// One cell of a grid. It holds no copy of the grid's state: everything is
// read from the grid when asked.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(TLogigram* grid, int column, int row);

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // In screen pixels (platform/ScreenAccessible.h).
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    // The labels naming the cell's column and its row (none without headers).
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<TLogigram> grid_;
    int column_;
    int row_;
};
