#pragma once
// What a board's record says of its window, checked against the window
// description it was built from: a grid place for every grid, within the
// headers' columns and rows of grids; as many labels naming a grid's columns
// and rows as it has; every named label present, and every label named once;
// the splitter there exactly when the header is resizable.

#include <QList>
#include <QStringList>

struct BoardRecord;
class QWidget;
class TLabel;
class TLogigram;

// Each way in which record and window disagree, in words; empty when they
// agree. grids and labels are the window's, in component order.
QStringList recordMismatches(const BoardRecord& record, const QWidget& window, const QList<TLogigram*>& grids,
                             const QList<TLabel*>& labels);
