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

#include "core/MarkModel.h"

class CellGrid;
class QWidget;
class TLogigram;

namespace markspeech {

// The words for a key press; empty when nothing is worth saying (not a mark
// key). focusedGrid is the grid with the keyboard focus, or null; a mark
// anywhere but on the cell it shows selected is said with its place.
QString markedText(const MarkReport& report, const TLogigram* focusedGrid);
// The words for an Undo.
QString undoneText(const UndoReport& report);

// The grid's name and size, "grid 2 of 6, row group 1 and column group 2, 5
// rows, 5 columns", said as the focus enters it where the screen reader
// does not say it itself.
QString gridEntryText(const TLogigram* grid);
// Said as the focus enters a grid while no cell is selected for marking
// (none is, as a board opens, though its grids show a cell selected).
QString noCellSelectedText();
// Said instead of where X will mark when that has not changed since it was
// said last.
QString whereXMarksAsBeforeText();
// Where X will mark (readback::whereXMarksText), when the grid with the
// focus shows another cell selected than the current cell; empty when it
// shows the current cell, or when there is none yet.
QString whereXMarksWhenElsewhere(const MarkModel& marks, const TLogigram* focusedGrid);
// What the board's question is about, for assistive technology: the cell and
// the change ("grid 6 of 6; water, frog: yes, to become no"), or the mark
// Undo would take back ("Undo takes back grid 1 of 6; anna, cat: yes").
QString questionText(const MarkModel::Question& question);

// From now on, what every key press and every Undo of marks did is
// announced in board's name, and where X will mark when a grid of board
// gets the focus (or a selecting key leaves the selection as it was) while
// the grid shows another cell selected than the current cell.
void attach(QWidget* board, MarkModel& marks);

}  // namespace markspeech
