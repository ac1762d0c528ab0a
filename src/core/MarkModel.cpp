#include "core/MarkModel.h"

#include "core/KeyCodes.h"
#include "core/Marks.h"

MarkModel::MarkModel(QList<CellGrid*> grids, Confirm confirm, QObject* parent)
    : QObject(parent), grids_(std::move(grids)), confirm_(std::move(confirm))
{
}

void MarkModel::selectCell(CellGrid* grid, int col, int row)
{
    if (!grid) return;
    currentGrid_ = grid;
    currentRow_ = row;
    currentCol_ = col;
}

MarkReport MarkModel::pressKey(quint16 key)
{
    MarkReport report;
    report.key = key;
    report.outcome = markCurrentCell(key, report.crossedOut);
    if (currentGrid_) {
        report.grid = currentGrid_;
        report.col = currentCol_;
        report.row = currentRow_;
        report.text = currentGrid_->Cells(currentCol_, currentRow_);
    }
    if (report.outcome != MarkReport::Outcome::NotAMarkKey) emit marked(report);
    return report;
}

MarkReport::Outcome MarkModel::markCurrentCell(quint16 key, int& crossedOut)
{
    // Kept lean: the replay of a long history runs it once per record. Any
    // other key (an arrow selecting the first cell among them) is no mark,
    // whether or not a cell is selected.
    if (key != vk::X && key != vk::Slash) return MarkReport::Outcome::NotAMarkKey;
    if (!currentGrid_) return MarkReport::Outcome::NoCurrentCell;
    if (!currentGrid_->Cells(currentCol_, currentRow_).isEmpty() &&
        !(confirm_ && confirm_({Question::About::Mark, {currentCol_, currentRow_, currentGrid_, key}})))
        return MarkReport::Outcome::Refused;
    currentGrid_->setCells(currentCol_, currentRow_, marks::ofKey(key));
    if (key == vk::X) crossedOut = CrossOutRowAndColumn();
    AddUndorecord(key);
    return MarkReport::Outcome::Written;
}

int MarkModel::CrossOutRowAndColumn()
{
    CellGrid* g = currentGrid_;
    const int c = currentCol_;
    const int r = currentRow_;
    // Every cell is written, as before; only those that change are counted.
    int changed = 0;
    const auto crossOut = [g, &changed](int col, int row) {
        if (g->Cells(col, row) != marks::No) ++changed;
        g->setCells(col, row, marks::No);
    };
    for (int col = 0; col < g->ColCount(); ++col)
        if (col != c) crossOut(col, r);
    for (int row = 0; row < g->RowCount(); ++row)
        if (row != r) crossOut(c, row);
    return changed;
}

void MarkModel::AddUndorecord(quint16 key)
{
    undoList_.push_back(TUndorecord{currentCol_, currentRow_, currentGrid_, key});
}

UndoReport MarkModel::undo()
{
    UndoReport report;
    // The board asks also when there is nothing to undo (about no record).
    const TUndorecord newest = undoList_.empty() ? TUndorecord{} : undoList_.back();
    if (confirm_ && !confirm_({Question::About::Undo, newest})) {
        report.outcome = UndoReport::Outcome::Declined;
    } else if (!undoList_.empty()) {
        ClearGrids();
        emit clearedForReplay();
        report.removed = undoList_.back();
        undoList_.pop_back();
        const std::size_t kept = undoList_.size();
        report.replayed = ReplayUndoList();
        report.dropped = int(kept) - report.replayed;
        report.outcome = UndoReport::Outcome::Undone;
    }
    emit undone(report);
    return report;
}

void MarkModel::ClearGrids()
{
    for (CellGrid* grid : std::as_const(grids_)) grid->clearCells();
}

int MarkModel::ReplayUndoList()
{
    // Each record goes through the marking of a key press again, which writes
    // its mark and records it anew (or, on a board that asks, may be
    // refused). Only the key press itself is reported, never its replay.
    std::vector<TUndorecord> old;
    old.swap(undoList_);
    undoList_.reserve(old.size());
    int crossedOut = 0;
    for (const TUndorecord& record : old) {
        currentRow_ = record.Row;
        currentCol_ = record.Col;
        currentGrid_ = record.Grid;
        markCurrentCell(record.Key, crossedOut);
    }
    return int(undoList_.size());
}
