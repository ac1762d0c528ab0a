#pragma once
// The board read back in words, for a user who cannot see it: a row of a grid
// as pairings ("Anna: cat yes; dog no; fish, bird, frog open"), a column the
// same way, a grid in short (its yes pairings, how many no, how many open)
// and the cell X will mark. Every text a reading key speaks is written here.
// They read the user's own marks through the grid of cell texts and say
// nothing the marks do not say: nothing is solved or checked. Qt Core only.

#include <QString>
#include <QStringList>

class CellGrid;

namespace readback {

// A grid as it is spoken: its cells, its name, and what its rows and columns
// are read by (one name each).
struct SpokenGrid {
    const CellGrid& cells;
    QString name;
    QStringList rows;
    QStringList columns;
};

// "Anna: cat yes; dog no; fish, bird, frog open": the row's name, then its
// columns by what their cells hold (yes, no, open), each group once.
QString rowText(const SpokenGrid& grid, int row);
// The same for a column: "cat: Anna yes; Bert no; Carl, Dirk open".
QString columnText(const SpokenGrid& grid, int column);
// "grid 1 of 6, ...: 2 yes: Anna with cat, Bert with dog; 6 no; 8 open".
QString gridText(const SpokenGrid& grid);
// "X marks grid 6 of 6, ...; water, frog: unmarked", the cell X and slash
// act on (current, by the names it has); without one, that a cell must be
// selected first. Said by the W key, and when the focus enters a grid that
// shows another cell selected.
QString whereXMarksText(const CellGrid* current, int col, int row);

}  // namespace readback
