#pragma once
// The one way a grid tells the world what it shows: a single listener (the
// grid's accessibility, controls/GridAccessible.h) hears every change of a
// cell's text, of the selected cell, of the focus and of what names the
// grid's rows, columns and categories (controls/GridHeaders.h). The grid
// itself knows nothing of who listens or why; with nobody listening a change
// costs a test or two.

class TLogigram;

enum class GridChange {
    CellText,     // the text of cell (col, row) changed
    AllCells,     // every cell may have changed: emptied, the counts, or what names them
    CurrentCell,  // the selected cell moved
    FocusIn,      // the grid took the keyboard focus
    FocusOut,     // the grid lost the keyboard focus
    Name,         // a category the grid pairs was renamed
    RowNames,     // the label naming row `row` was renamed
    ColumnNames,  // the label naming column `col` was renamed
};

class GridListener {
public:
    virtual ~GridListener() = default;
    // Whether the changes are wanted now; asked before any is reported.
    virtual bool listening() const = 0;
    virtual void gridChanged(TLogigram* grid, GridChange change, int col, int row) = 0;
};

namespace gridlistener {
namespace detail {
extern GridListener* current;
}

// Installs listener (nullptr removes it); it is not owned.
void set(GridListener* listener);

inline bool listening()
{
    return detail::current && detail::current->listening();
}

inline void notify(TLogigram* grid, GridChange change, int col = -1, int row = -1)
{
    if (listening()) detail::current->gridChanged(grid, change, col, row);
}
}  // namespace gridlistener
