#pragma once
// What names a grid's rows and columns, for a screen reader: the label beside
// each row and above each column, the categories the grid pairs (on boards
// that name them), the grid's place among its board's grids and the places
// of the groups of items it pairs. The grid itself knows no labels; its board
// hands them over once, as the window description made them, and from then
// on a cell is read as the pairing it stands for ("Anna, cat: yes"). A label
// still holding the caption it was given then has not been named by the user
// and is read by its place ("row 2, column 3: yes"), and so is the label
// itself as the header of a row or column: every unnamed column holds the
// same "A".
//
// A renamed label reaches assistive technology as soon as the event loop
// runs: every cell it names announces its new description, and a renamed
// category the grid's new name. Renames in one turn of the event loop (the
// rotated label's editor sets its caption a character at a time) are
// announced once, with the final names.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "core/GridNames.h"

class TLabel;
class TLogigram;

struct GridHeaderLabels {
    QList<TLabel*> rows;     // rows[i] names row i
    QList<TLabel*> columns;  // columns[i] names column i
    // The categories of the rows and of the columns; null on boards without
    // category labels.
    TLabel* rowCategory = nullptr;
    TLabel* columnCategory = nullptr;
    // The grid's place among the board's grids, from 1, and their number.
    int place = 0;
    int gridCount = 0;
    // The places, from 1, of the group of items naming the grid's rows among
    // the board's groups of rows, and of the one naming its columns: the
    // grids of one row of grids share their row group.
    int rowGroup = 1;
    int columnGroup = 1;
};

class GridHeaders : public QObject, public GridNames {
    Q_OBJECT

public:
    // Gives grid its headers (replacing any it had); they live as long as
    // the grid.
    static void attach(TLogigram* grid, const GridHeaderLabels& labels);
    // The headers given to grid, or null.
    static const GridHeaders* of(const TLogigram* grid);

    // The label naming a row or a column; null when there is none.
    TLabel* rowLabel(int row) const;
    TLabel* columnLabel(int column) const;
    // The categories of the rows and of the columns; null where none.
    TLabel* rowCategory() const { return rowCategory_; }
    TLabel* columnCategory() const { return columnCategory_; }
    // The grid's place among its board's grids, from 1.
    int place() const { return place_; }
    // The places, from 1, of the groups of items naming its rows and its
    // columns.
    int rowGroup() const { return rowGroup_; }
    int columnGroup() const { return columnGroup_; }

    // The grid's name: its place and the groups of items it pairs, rows
    // first, each by its category's name once the user has named it, or by
    // its place: "grid 4 of 6, People and Pets", "grid 2 of 6, row group 1
    // and column group 2". A category still holding the caption it was given
    // when attached is not named.
    QString gridName() const override;

    // What a row or column is read by: its label's caption, or its place
    // ("row 2", "column 3") while the label is missing, empty or still holds
    // the caption it was given when attached.
    QString rowName(int row) const override;
    QString columnName(int column) const override;
    // The name the user gave label, one of these headers: its caption,
    // trimmed; empty while it is empty or still the caption it was given
    // when attached, and for a label that is not one of these headers.
    QString nameGiven(const TLabel* label) const;

private:
    GridHeaders(TLogigram* grid, const GridHeaderLabels& labels);
    // A label's name; empty when it has none, or only the designed one.
    static QString userName(const TLabel* label, const QString& designed);
    // Gives each row and column label still holding its designed caption
    // its place as its accessible name, and takes it from the others; only
    // changed, when given.
    void nameUnnamedByPlace(const TLabel* changed);
    void captionChanged(TLabel* label);
    void announcePending();

    TLogigram* grid_;
    QList<QPointer<TLabel>> rows_;
    QList<QPointer<TLabel>> columns_;
    QStringList designedRows_;
    QStringList designedColumns_;
    QPointer<TLabel> rowCategory_;
    QPointer<TLabel> columnCategory_;
    QString designedRowCategory_;
    QString designedColumnCategory_;
    int place_;
    int gridCount_;
    int rowGroup_;
    int columnGroup_;
    // Renamed since the last announcement: rows, columns, the grid's name.
    QList<int> pendingRows_;
    QList<int> pendingColumns_;
    bool pendingName_ = false;
    bool announcing_ = false;
};

// How a cell is read: its row's name, its column's name and its mark, e.g.
// "Anna, cat: yes". A row or column without a named label is read by its
// place ("row 1", "column 2"); a cell without a mark as "unmarked".
QString describeCell(const TLogigram* grid, int col, int row, const QString& spokenMark);
// The name a row or column is read by.
QString rowName(const TLogigram* grid, int row);
QString columnName(const TLogigram* grid, int column);
