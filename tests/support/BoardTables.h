#pragma once
// What each board's window description says about its labels, written once
// for every test: name, kind, place and caption of each label in component
// order (a label's index + 1 is its line in the layout file), the layout line
// formatter and the file a fresh board saves.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QTest>

#include "boards/BoardList.h"

Q_DECLARE_METATYPE(const BoardRecord*)

class TLabel;

// A data column "record" and one row per board of the board list, tagged with
// its name.
void addBoardRows();
// The column alone, for tables that add rows of their own (board plus
// further columns).
void addBoardColumn();
// A row for one board, tagged with its name and a detail; the caller adds
// the rest of its columns.
QTestData& newBoardRow(const BoardRecord& board, const char* detail = nullptr);

enum class LabelKind {
    RotatedItem,      // names a grid column, in the header
    RowItem,          // names a grid row, in the left panel
    HeaderCategory,   // five-item board: names a category, in the header
    RotatedCategory,  // five-item board: names a category, in the left panel
};

struct ExpectedLabel {
    const char* name;
    LabelKind kind;
    int left;
    int top;
    const char* caption;

    bool rotated() const { return kind == LabelKind::RotatedItem || kind == LabelKind::RotatedCategory; }
    bool category() const { return kind == LabelKind::HeaderCategory || kind == LabelKind::RotatedCategory; }
    // The panel the label sits in: the header or the left panel.
    const char* panel() const;
};

// The board's labels in component order: the eight-, four- and five-item
// boards' as written out here; another board's as its window description
// gives them.
const QList<ExpectedLabel>& labelTable(const BoardRecord& board);

// A layout file line without its line end: the top and left fields, each cut
// or padded with blanks to 3 characters, then the caption.
QByteArray layoutLine(int top, int left, const QByteArray& caption);

// The lines a fresh board saves, in line order, and the whole file (CR LF
// after every line).
QList<QByteArray> freshLayoutLines(const BoardRecord& board);
QByteArray freshLayoutFile(const BoardRecord& board);

// Renames label as the mouse does on its board: a left click, or on a board
// whose item labels take the right button, a right press on an item label.
void renameByMouse(const BoardRecord& board, TLabel* label);

// The object names of the board's grids in component order, and the size
// (columns x rows) of each, as its window description gives them.
struct DescribedGrid {
    QString name;
    QSize cells;
};
QList<DescribedGrid> describedGrids(const BoardRecord& board);
