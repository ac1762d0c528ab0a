#pragma once
// Where a label stands among a board's grids, told in words: the row or
// column of items it names, or the category of a row or column of grids, and
// the grids it names them in. Used wherever a label must be told apart from
// the others that carry the same caption until the user names them all: the
// cell menu's list of names to copy, and the description of the box that
// renames it.

#include <QList>
#include <QString>

class TLabel;
class TLogigram;

struct LabelPlace {
    enum class Kind { None, RowItem, ColumnItem, RowCategory, ColumnCategory };
    Kind kind = Kind::None;
    int number = 0;     // the row or column it names, from 1; 0 for a category
    int group = 0;      // the group of rows or of columns it belongs to, from 1
    QList<int> grids;   // the places of the grids it names, from 1
    QString nameGiven;  // its caption once the user has named it; else empty

    bool isItem() const { return kind == Kind::RowItem || kind == Kind::ColumnItem; }
};

// Where label stands among grids; Kind::None for a label naming none of them.
LabelPlace placeOfLabel(const QList<TLogigram*>& grids, const TLabel* label);

// "1, 2 and 3"
QString joinedInWords(const QStringList& parts);
// "grid 1", "grids 1, 2 and 3"
QString gridsInWords(const QList<int>& grids);

// Where a place is in words, as a grid reads it: "row 2 of grids 1, 2 and
// 3", "column 1 of grid 4", "row group 2" (a category).
QString placeInWords(const LabelPlace& place);
// A label as a menu names it: its name, or for a label the user has not
// named (a caption still as designed counts as none) its place, "column 1 of
// grids 2 and 5, not named yet".
QString nameOrPlace(const LabelPlace& place);
// A label as a list of labels names it, told apart from the others: "Anna,
// row 2 of grids 1, 2 and 3", "column 1 of grids 2 and 5, not named yet".
QString nameAndPlace(const LabelPlace& place);
// The order of the board, read from the top left: the items above the
// columns, group by group and left to right, then the items beside the rows,
// group by group and top to bottom.
bool beforeOnBoard(const LabelPlace& a, const LabelPlace& b);

// What the box renaming label is about, for a screen reader: "Renames the
// item of row 2 in grids 1, 2 and 3, now called Anna", "Renames the category
// of the columns of grid 1, not named yet". Empty for a label naming nothing.
QString renameDescription(const LabelPlace& place);
