/*
 * Keeps the cell texts in one flat list behind the CellGrid interface, so that code working on a
 * CellGrid can run on a grid written as a string. The constructor fills the list from the notation
 * and notation() turns the list back into it, both finding a cell through index(). A test can thus
 * set up a grid, let code change it through setCells or clearCells, and compare one string.
 */
#pragma once
// A grid of cell texts as plain data, for tests without widgets, read and
// written in a text notation: "+" yes mark, "-" no mark, "." empty, rows
// separated by "/" (e.g. "+---/-.../-.../-...").

#include <QList>
#include <QString>
#include <QStringList>

#include "core/CellGrid.h"
#include "core/MarkModel.h"
#include "core/Marks.h"

class TextGrid : public CellGrid {
public:
    explicit TextGrid(const QString& notation)
    {
        // An empty notation still splits into one empty row: one row, no columns.
        const QStringList rows = notation.split(QLatin1Char('/'));
        rowCount_ = int(rows.size());
        // The first row sets the width. A shorter later row would make at(col) below reach past
        // its end; characters beyond the width are dropped.
        colCount_ = int(rows.first().size());
        cells_.resize(qsizetype(colCount_) * rowCount_);
        for (int row = 0; row < rowCount_; ++row)
            for (int col = 0; col < colCount_; ++col) cells_[index(col, row)] = textOf(rows[row].at(col));
    }

    QString Cells(int col, int row) const override { return cells_.at(index(col, row)); }
    void setCells(int col, int row, const QString& text) override
    {
        // Neither the constructor nor clearCells adds to this count.
        ++writes;
        cells_[index(col, row)] = text;
    }
    int ColCount() const override { return colCount_; }
    int RowCount() const override { return rowCount_; }
    void clearCells() override { cells_.fill(QString()); }

    QString notation() const
    {
        QStringList rows;
        for (int row = 0; row < rowCount_; ++row) {
            QString line;
            for (int col = 0; col < colCount_; ++col) line += charOf(Cells(col, row));
            rows << line;
        }
        return rows.join(QLatin1Char('/'));
    }

    int writes = 0;

private:
    static QString textOf(QChar c)
    {
        if (c == QLatin1Char('+')) return marks::Yes;
        if (c == QLatin1Char('-')) return marks::No;
        return {};
    }
    static QChar charOf(const QString& text)
    {
        if (text.isEmpty()) return QLatin1Char('.');
        if (text == marks::Yes) return QLatin1Char('+');
        if (text == marks::No) return QLatin1Char('-');
        // Any other text shows as "?", which textOf would read back as empty.
        return QLatin1Char('?');
    }
    // Row by row: with 4 columns, column 1 of row 2 is at 2 * 4 + 1 = 9.
    qsizetype index(int col, int row) const { return qsizetype(row) * colCount_ + col; }

    int colCount_ = 0;
    int rowCount_ = 0;
    QList<QString> cells_;
};
