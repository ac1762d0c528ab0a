#pragma once
// What a key did, said to a screen reader: after X or slash the marked
// cell's new state and how many cells X crossed out ("yes, 8 crossed out",
// "no"), or that the cell was not marked; after Undo the mark taken back
// ("undone: grid 1 of 6; Anna, cat: yes") or that there was none. A mark
// that lands in a grid other than the focused one (X after Tab acts on the
// grid selected last) also names that grid and the pairing.
//
// The words are announced in the board's name (platform/Announcement.h):
// nothing is shown, sighted users see the marks themselves.

#include <QString>

class CellGrid;
class MarkModel;
class QWidget;
struct MarkReport;
struct UndoReport;

namespace markspeech {

// The words for a key press; empty when nothing is worth saying (no current
// cell, not a mark key). focusedGrid is the grid with the keyboard focus, or
// null.
QString markedText(const MarkReport& report, const CellGrid* focusedGrid);
// The words for an Undo.
QString undoneText(const UndoReport& report);

// From now on, what every key press and every Undo of marks did is
// announced in board's name.
void attach(QWidget* board, MarkModel& marks);

}  // namespace markspeech
