#pragma once
// A grid of cell texts, as the marks and their history see a puzzle grid:
// texts by column and row, the counts, and emptying; and, for speech, the
// names of the grid, its rows and its columns. The grid control implements
// it; the marking model, the speech and their tests need nothing else of a
// grid, so they run without widgets.

#include <QString>

#include "core/GridNames.h"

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
    // What the grid, its rows and its columns are called; null while they
    // have no names.
    virtual const GridNames* names() const { return nullptr; }

protected:
    CellGrid() = default;
    CellGrid(const CellGrid&) = default;
    CellGrid& operator=(const CellGrid&) = default;
};
