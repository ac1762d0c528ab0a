#pragma once
// A grid of cell texts, as the marks and their history see a puzzle grid:
// texts by column and row, the counts, and emptying. The grid control
// implements it; the marking model and its tests need nothing else of a grid,
// so they run without widgets. No Qt Widgets here.

#include <QString>

class CellGrid {
public:
    virtual ~CellGrid() = default;

    // The text of a cell; empty unless written. Columns and rows count from 0.
    virtual QString Cells(int col, int row) const = 0;
    virtual void setCells(int col, int row, const QString& text) = 0;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    // Empties every cell.
    virtual void clearCells() = 0;

protected:
    CellGrid() = default;
    CellGrid(const CellGrid&) = default;
    CellGrid& operator=(const CellGrid&) = default;
};
