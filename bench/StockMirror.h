#pragma once
// The same window built from stock widgets: the floor a board is measured
// against. A description is taken once from a real board (places, sizes,
// texts, fonts, grid sizes); building from it makes a QDialog of the same
// size with a QFrame for each panel, a QTableWidget for each grid (same
// column and row counts and cell sizes), a QLabel for each label and a
// QPushButton for each button.

#include <QFont>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QTableWidget;
class QWidget;

struct StockNode {
    enum Kind { Panel, Grid, Label, Button, Other } kind = Other;
    QRect geometry;
    QString text;
    QFont font;
    bool ownFont = false;  // set on the widget itself, not inherited
    int cols = 0;
    int rows = 0;
    std::vector<StockNode> children;
};

struct StockDescription {
    QString title;
    QSize size;
    QFont font;
    std::vector<StockNode> children;
};

// Describes window's widget tree in stock terms.
StockDescription describe(const QWidget* window);

// The stock window and its grids and labels in creation order.
struct StockWindow {
    std::unique_ptr<QDialog> window;
    std::vector<QTableWidget*> grids;
    std::vector<QLabel*> labels;
};
StockWindow build(const StockDescription& description);
