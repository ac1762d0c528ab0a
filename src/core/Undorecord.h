#pragma once
// One entry of a board's history: a key press that wrote a mark. The history
// keeps the key and the cell, never the cells a mark crossed out: Undo works
// the cross-out out again when it replays the history.

#include <QtGlobal>

class CellGrid;

struct TUndorecord {
    qint32 Col = 0;
    qint32 Row = 0;
    CellGrid* Grid = nullptr;  // a grid of the same board, which outlives the record
    quint16 Key = 0;           // vk::X (yes mark and cross-out) or vk::Slash (no mark)
};
