#pragma once
// The keys that read the board back (core/ReadBack.h): on a grid with the
// keyboard focus, R reads the row of its selected cell, C its column, G the
// grid in short, and W says where X will mark (the board's current cell,
// which after Tab or Undo may lie elsewhere). They write nothing and move
// nothing; the grid and the board still see the key, to which it means
// nothing. The grid's cell menu offers the same readings, showing their keys.

#include <QList>
#include <QObject>
#include <QString>

class MarkModel;
class QWidget;
class TLogigram;

namespace readback {

enum class Reading { Row, Column, Grid, WhereXMarks };

struct ReadingKey {
    Reading reading;
    int key;        // the Qt key, typed with no modifier but Shift
    QString entry;  // the cell menu's entry, with the key shown after a tab
};

// Every reading, in the menu's order.
const QList<ReadingKey>& readingKeys();

// The words for a reading on grid, its selected cell's row or column, the
// grid itself, or marks' current cell.
QString textFor(Reading reading, const TLogigram* grid, const MarkModel& marks);

// Gives every grid the reading keys for board's lifetime; a reading is
// announced in board's name.
void attachKeys(QWidget* board, const QList<TLogigram*>& grids, const MarkModel& marks);

}  // namespace readback
