#pragma once
// The marks and their history, with no widget in them: the current cell, the
// X and slash keys that write a mark (X crossing out its row and column), the
// history of marks and the Undo that replays it. It works on any grid of cell
// texts; a board hands it its puzzle grids and a question to ask before a
// marked cell is marked again and before Undo (or none, when it never asks).
// It reports what each key press and each Undo did, so that whoever shows or
// speaks the marks can say exactly that.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/CellGrid.h"
#include "core/Undorecord.h"

// What one press of a key did to the current cell.
struct MarkReport {
    enum class Outcome {
        NoCurrentCell,  // no cell selected yet: nothing happened
        NotAMarkKey,    // neither X nor slash: nothing happened
        Refused,        // the cell is marked and the board does not ask, or the answer was no
        Written,        // the mark was written (X with its cross-out) and recorded
    };
    Outcome outcome = Outcome::NoCurrentCell;
    quint16 key = 0;
    CellGrid* grid = nullptr;  // the current cell, when there is one
    int col = 0;
    int row = 0;
    QString text;        // the cell's text after the key
    int crossedOut = 0;  // cells of its row and column that X changed into the no mark

    bool written() const { return outcome == Outcome::Written; }
};

// What one Undo did.
struct UndoReport {
    enum class Outcome {
        Declined,       // the board asked and the answer was no: nothing changed
        NothingToUndo,  // the history was empty: nothing changed
        Undone,         // the newest record was taken back and the rest replayed
    };
    Outcome outcome = Outcome::NothingToUndo;
    TUndorecord removed;  // the record taken back, when undone
    int replayed = 0;     // records written again
    int dropped = 0;      // records the replay could not write again (refused), so left out of the history

    bool undone() const { return outcome == Outcome::Undone; }
};

class MarkModel : public QObject {
    Q_OBJECT

public:
    // What the board asks about: a mark about to be written over the mark of
    // its cell (a key press, or the replay of Undo), or the newest record,
    // about to be taken back by Undo (an empty record, Grid null, when the
    // history is empty).
    struct Question {
        enum class About { Mark, Undo };
        About about;
        TUndorecord record;
    };
    // Asked before a marked cell is marked again and before Undo; true to go on.
    using Confirm = std::function<bool(const Question& question)>;

    // Grids in the board's order (Undo empties them all); without confirm the
    // board never asks: a marked cell stays as it is and Undo goes ahead.
    explicit MarkModel(QList<CellGrid*> grids = {}, Confirm confirm = {}, QObject* parent = nullptr);

    // For a board whose grids exist only after the model: the grids Undo
    // empties.
    void setGrids(QList<CellGrid*> grids) { grids_ = std::move(grids); }
    const QList<CellGrid*>& grids() const { return grids_; }
    bool asksFirst() const { return bool(confirm_); }

    // The current cell: the cell last selected (or the last record replayed
    // by Undo). CurrentGrid is null until the first selection.
    qint32 CurrentRow() const { return currentRow_; }
    qint32 CurrentCol() const { return currentCol_; }
    CellGrid* CurrentGrid() const { return currentGrid_; }
    // The history of marks, oldest first.
    const std::vector<TUndorecord>& UndoList() const { return undoList_; }

    // A cell selection in a grid: it becomes the current cell.
    void selectCell(CellGrid* grid, int col, int row);
    // A key press: X writes the yes mark and crosses out its row and column,
    // slash writes the no mark, into the current cell; a marked cell is left
    // alone unless the board asks and the answer is yes. Any other key does
    // nothing. Reported by the return value; X and slash also by marked()
    // (the arrow keys pass here too, and nobody needs to hear of them).
    MarkReport pressKey(quint16 key);
    // Writes the no mark into the rest of the current cell's row and column;
    // returns how many cells it changed (a cell crossed out already stays).
    int CrossOutRowAndColumn();
    // Appends a record of key on the current cell to the history.
    void AddUndorecord(quint16 key);

    // Undo: asks first on a board that asks; then, unless the history is
    // empty, empties the grids, drops the newest record and replays the rest.
    // Reported by the return value and by undone().
    UndoReport undo();
    // Empties every grid.
    void ClearGrids();
    // Writes the history again, oldest first, each record through the same
    // marking as a key press, into a new history. Returns how many records
    // were written again.
    int ReplayUndoList();

    // A history made elsewhere takes this one's place; the grids stay as
    // they are. Benchmarks and tests use it for histories that marking alone
    // cannot build (the same cell marked over and over on a board that never
    // asks).
    void replaceHistory(std::vector<TUndorecord> history) { undoList_ = std::move(history); }

signals:
    // Every key press (not the replay of Undo).
    void marked(const MarkReport& report);
    // Undo has emptied the grids and not yet replayed: the moment to show
    // them empty.
    void clearedForReplay();
    // Every Undo, asked or not, done or not.
    void undone(const UndoReport& report);

private:
    // Writes key's mark into the current cell, asking first or refusing when
    // it is marked already, and records it; crossedOut gets the cells X
    // crossed out.
    MarkReport::Outcome markCurrentCell(quint16 key, int& crossedOut);

    QList<CellGrid*> grids_;
    Confirm confirm_;
    qint32 currentRow_ = 0;
    qint32 currentCol_ = 0;
    CellGrid* currentGrid_ = nullptr;
    std::vector<TUndorecord> undoList_;
};

Q_DECLARE_METATYPE(MarkReport)
Q_DECLARE_METATYPE(UndoReport)
