#pragma once
// What a grid, its rows and its columns are called when a cell is spoken,
// and the spoken form of a cell: its row's name, its column's name and what
// it holds, e.g. "Anna, cat: yes". A grid of cell texts may have names
// (core/CellGrid.h); the board's grid gets them from the labels beside it.

#include <QString>

class GridNames {
public:
    virtual ~GridNames() = default;

    // The grid's name among its board's grids, e.g. "grid 4 of 6, People and Pets".
    virtual QString gridName() const = 0;
    // What a row or a column is called: the name its label shows, or its
    // place (rowByPlace, columnByPlace) while it has none.
    virtual QString rowName(int row) const = 0;
    virtual QString columnName(int column) const = 0;

protected:
    GridNames() = default;
    GridNames(const GridNames&) = default;
    GridNames& operator=(const GridNames&) = default;
};

namespace spokencell {

// A row or column without a name is called by its place, from 1: "row 1",
// "column 2".
QString rowByPlace(int row);
QString columnByPlace(int column);

// A cell as a screen reader says it: "Anna, cat: " and what it holds (e.g.
// the spoken mark, marks::spoken); "unmarked" when what is empty.
QString cell(const QString& rowName, const QString& columnName, const QString& what);
// The same with the names of a grid.
QString cell(const GridNames& names, int col, int row, const QString& what);

}  // namespace spokencell
