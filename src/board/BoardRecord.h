#pragma once
// One board described as data: every way in which the boards differ, beside
// the window description (.ui) that places their parts. TBoard builds and runs
// a board from its record; the launcher, the tests, the benchmarks and the
// screenshot tool walk the list of records (boards/BoardList.h). What the
// window description already says (title, size, grids and their size, labels,
// header height) is read from the window; what the record says of the window
// is checked against it when a board is built (board/RecordCheck.h).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QWidget;
class TBoard;

struct BoardRecord {
    // How the user gives an item label a new name: a left click; or the
    // right button, or dropping another item label onto it (the left button
    // starting the drag).
    enum class ItemRenaming { LeftClick, RightButtonOrDrop };
    // Where the lower end of an edited rotated item label's text comes to
    // lie: a fixed distance below the header's top, or a distance above the
    // header's lower edge, whatever height the user gave the header.
    struct RotatedLabelBase {
        enum class From { HeaderTop, HeaderBottom } from;
        int distance;
    };
    // Which labels name which grid's columns and rows, by object name. The
    // grids of one column of grids share the labels naming their columns,
    // those of one row of grids the labels naming their rows; a category
    // label names the category of a whole column or row of grids.
    struct GridHeaderNames {
        QList<QStringList> columnLabels;  // per column of grids, column 0 first
        QList<QStringList> rowLabels;     // per row of grids, row 0 first
        QStringList columnCategories;     // per column of grids; empty without
        QStringList rowCategories;        // per row of grids; empty without
    };

    // ---- names
    const char* name;            // "eight", "four", "five": test rows, benchmark rows, screenshot files
    const char* className;       // the window's class
    const char* launcherButton;  // the launcher's button that opens it
    QString launcherCaption;     // and its caption

    // ---- the window
    // The board's own class, for a board with code of its own; null for a
    // board that is its record and its window description alone (createBoard
    // in boards/BoardList.h makes it a plain TBoard).
    std::unique_ptr<TBoard> (*create)(QWidget* owner);
    // Builds the window description's components into the board (uic's
    // setupUi), in component order.
    void (*buildWindow)(QDialog* board);
    std::optional<QPoint> placement;  // the outer top-left as designed; none: centred on the screen
    QSize outerSize;                  // the described size with the frame
    int windowFontPixels;             // "MS Sans Serif", pixel height
    // The outer panel Panel2: fills the client area and follows the window's
    // size, or keeps its described place and size.
    bool outerPanelFollowsWindow;
    QRect outerPanel;  // Panel2 at the initial window size

    // ---- grids
    // Where each grid stands, in component order: x is its column of grids
    // and y its row of grids, counted from the top left; the headers below
    // are given per column and per row of grids.
    QList<QPoint> gridPlaces;

    // ---- marking: whether X or slash on a marked cell, and Undo, ask first
    // (instead of being ignored / done at once)
    bool asksFirst;

    // ---- labels
    int rotatedLabelPixels;  // "Arial", pixel height (plain labels take the window font)
    ItemRenaming itemRenaming;
    RotatedLabelBase rotatedLabelBase;
    int rowLabelRightEdge;  // edited row item labels stand right-aligned to it, in the left panel
    GridHeaderNames headers;

    // ---- header panel Panel3
    // Whether the user changes its height with the splitter Splitter1 under
    // it; it is then set back to its described height before Save and Load,
    // so that the file always holds the places of the described header.
    bool headerResizable;
};
