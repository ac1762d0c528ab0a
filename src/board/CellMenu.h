#pragma once
// The keyboard's way to what the mouse does on a board's labels. On a grid
// with the keyboard focus, the context-menu key or Shift+F10 opens a menu for
// the grid's selected cell: rename the label naming its row, the one naming
// its column, and (where the board names them) their categories; and, where
// a label takes dropped labels, copy another item's name onto it, with the
// drag's own rules: the target is asked whether it takes each source, and
// the drop runs the target's drop handler. Every entry runs the handler the
// mouse runs, so the same dialog opens at the same place with the same
// result; it runs once the menu has closed. Below them, the readings of the
// reading keys (board/ReadingKeys.h), each showing its key. Escape closes
// the menu with nothing changed.
//
// Entries name a label as the grids read it: by its name, or by its place
// while the user has not named it ("column 1 of grids 2 and 5, not named
// yet"). The names to copy are listed in the board's order, and letters
// typed there find a name by its start. An item not named yet has nothing
// to copy: choosing it has the target's editor ask for a name. A copy is
// confirmed to a screen reader ("Bert copied onto row 2 of grids 1, 2 and
// 3").
//
// The grid and the board still see the keys that open the menu, as before;
// a right-button press on a grid opens nothing.

#include <QList>
#include <QObject>
#include <functional>

class MarkModel;
class QMenu;
class QWidget;
class TLabel;
class TLogigram;

struct CellMenuEditors {
    // Renames an item label as the mouse does on this board.
    std::function<void(TLabel*)> renameItem;
    // Renames a category label as the mouse does; unset on boards where
    // categories are not named.
    std::function<void(TLabel*)> renameCategory;
};

// What the menu works on: the window it opens over (and reports errors to),
// its grids and labels in component order, and their marks, which the
// readings read.
struct CellMenuParts {
    QWidget* window;
    QList<TLogigram*> grids;
    QList<TLabel*> labels;
    const MarkModel* marks;
};

class CellMenu : public QObject {
    Q_OBJECT

public:
    // Gives every grid of the parts the menu, for the window's lifetime.
    static void attach(CellMenuParts parts, CellMenuEditors editors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellMenu(CellMenuParts parts, CellMenuEditors editors);
    void open(TLogigram* grid);
    // The menu for grid's selected cell, not shown; null when no label names
    // the cell.
    QMenu* build(TLogigram* grid);
    void addCopyMenu(QMenu* menu, const QString& title, TLabel* target);
    // The readings of grid, announced once the menu has closed.
    void addReadings(QMenu* menu, TLogigram* grid);
    // Runs work once the menu has closed and the event loop has turned,
    // catching whatever it throws; nothing runs if label has gone by then.
    void runSoon(TLabel* label, std::function<void(TLabel*)> work);
    // Copies from's name onto to, as dropping from onto to does, and says
    // so; an item not named yet has to's editor ask for a name instead.
    void copyName(TLabel* from, TLabel* to);
    // Every item label of the grids, in the board's order.
    QList<TLabel*> itemLabels() const;
    // What an entry calls label: its name, or its place while it has none.
    QString entryWords(const TLabel* label) const;

    CellMenuParts parts_;
    CellMenuEditors editors_;
};
