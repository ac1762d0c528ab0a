// The puzzle grid driven as a user drives it: real key, mouse and wheel
// events on a shown grid. Action scripts use a small notation:
//   "Right", "S+Right" (Shift), "C+Home" (Ctrl), "PgUp", "PgDn",
//   "click:c,r", "S+click:c,r", "dclick:c,r", "rclick:c,r", "press:x,y" (pixels),
//   "drag:c,r>x,y" (press on a cell, move to pixel x,y, release),
//   "wheel:d" (one wheel event with angle delta d), "A+wheel:d" (with Alt,
//   the turn handed on sideways as Qt's X11 back end hands it on),
//   "tilt:d" (a sideways turn, no modifier).

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "controls/ULogigram.h"
#include "platform/VirtualKey.h"

namespace {

// Turns recorded cells into the text the test tables use, so a whole sequence is compared at once
// and a failure prints readable pairs: (2,1) then (2,2) gives "2,1 2,2". An empty list gives an
// empty string, which is how a row says that nothing was notified.
QString cellList(const QList<QPoint>& cells)
{
    QStringList parts;
    for (QPoint p : cells) parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(' ');
}

// Serves cell pairs and pixel pairs alike, negative numbers included ("400,-30"). A missing or
// non-numeric part becomes 0, because value() yields an empty string past the end and toInt()
// yields 0 for text it can't read.
QPoint parsePair(const QString& text)
{
    const QStringList xy = text.split(',');
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

// The rectangle of cells between two corners, both included.
QRect spanning(QPoint a, QPoint b)
{
    // The corners may come in either order. QRect built from two points includes both, so (1,1)
    // and (4,0) give columns 1 to 4 and rows 0 to 1.
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

// The centre keeps a press clear of the grid lines. With 25-pixel cells starting at 2 + 27 *
// index, cell (1,1) covers 29 to 53 and its centre is pixel 41 on both axes.
QPoint centreOf(const TLogigram& grid, QPoint cell)
{
    return grid.cellRect(cell.x(), cell.y()).center();
}

// A drag step: the event names no button as its cause but reports the left one as held down, which
// tells a drag from a plain hover. sendEvent delivers at once, so the grid has handled the move on
// return.
void sendMove(TLogigram& grid, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, grid.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
}

// The turn is delivered at the centre of cell (0,0) of the grid passed in, whether or not that
// grid has the focus; wheelMovesTheFocusedGridOnly depends on this. The pixel delta stays empty,
// so the angle delta carries the whole turn.
void sendWheel(TLogigram& grid, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint pos = centreOf(grid, {0, 0});
    QWheelEvent wheel(pos, grid.mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&grid, &wheel);
}

// A window with two grids and a button; records every notification.
struct GridWindow {
    // Must stay the first member: the initialisers below pass its address as parent. The window
    // owns the grids and the button and deletes them with itself, so nothing here deletes them.
    QWidget window;
    TLogigram* grid = new TLogigram(&window);
    TLogigram* next = new TLogigram(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Undo"), &window);
    QList<QPoint> selections;        // cells notified, in order
    // Filled side by side with selections: entry i is where the selection stood while cell i of
    // selections was being announced.
    QList<QPoint> cellDuringSelect;  // the grid's selected cell while notified
    // Both grids write to the same lists, so this is what tells which of them announced a
    // selection.
    QList<QObject*> selectSenders;
    // Holds the key as first announced: the recording handler is connected in the constructor and
    // runs before handlers a test connects later, so their changes to the key don't show here.
    QList<quint16> keys;
    QList<Qt::KeyboardModifiers> keyModifiers;
    // While set, the handler turns down every selection, but still records it first. Set it after
    // startAt, which needs its own moves to succeed.
    bool refuse = false;

    GridWindow()
    {
        for (TLogigram* g : {grid, next}) {
            // The five cells and their lines end at pixel 136, so 137 to 159 belong to the widget
            // but to no cell. The "press beyond the last line" row needs that strip.
            g->resize(160, 160);  // room beyond the last line of a 5 x 5 grid
            // canSelect comes by reference and the grid reads the answer after the handlers
            // return, so this has to be a direct call, as it is for objects in one thread. The
            // handler writes it just to refuse and otherwise leaves it as it came.
            QObject::connect(g, &TLogigram::OnSelectCell, g, [this](TLogigram* sender, int c, int r, bool& canSelect) {
                selectSenders << sender;
                selections << QPoint(c, r);
                cellDuringSelect << QPoint(sender->Col(), sender->Row());
                if (refuse) canSelect = false;
            });
            QObject::connect(g, &TLogigram::OnKeyDown, g, [this](QObject*, quint16& key, Qt::KeyboardModifiers shift) {
                keys << key;
                keyModifiers << shift;
            });
        }
        // Grids side by side with a gap of 10 pixels, then the button; nothing overlaps, so events
        // sent through the window reach the intended widget.
        next->move(170, 0);
        button->move(340, 0);
        window.resize(440, 170);
    }

    // Has to run before any action, since a widget has the focus only in an active window. Returns
    // false if the window doesn't become active in time or the grid can't take the focus; callers
    // wrap it in QVERIFY to stop there.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        grid->setFocus();
        return grid->hasFocus();
    }

    // Brings the selected cell to start by keyboard and forgets those events.
    void startAt(QPoint start)
    {
        // Counts the key presses from (0,0), so it suits a fresh window: {2,1} is Right twice,
        // then Down once. It relies on arrow keys working, and callers that need certainty compare
        // Col() and Row() afterwards.
        for (int i = 0; i < start.x(); ++i) QTest::keyClick(grid, Qt::Key_Right);
        for (int i = 0; i < start.y(); ++i) QTest::keyClick(grid, Qt::Key_Down);
        forget();
    }

    // Clears the five records together so that their entries keep matching by index. The refuse
    // switch and the grid's own selection stay as they are.
    void forget()
    {
        selections.clear();
        cellDuringSelect.clear();
        selectSenders.clear();
        keys.clear();
        keyModifiers.clear();
    }

    void run(const QString& script)
    {
        // Actions are parted by spaces, so an action can't hold one itself. They run in order on
        // the same grid, each starting from the state the last one left.
        for (const QString& action : script.split(' ', Qt::SkipEmptyParts)) perform(action);
    }

    void perform(QString action)
    {
        Qt::KeyboardModifiers mods;
        // One prefix per action: the modifier is found first, then a single two-character prefix
        // is cut off, since "S+", "C+" and "A+" are equally long.
        if (action.startsWith("S+")) mods |= Qt::ShiftModifier;
        if (action.startsWith("C+")) mods |= Qt::ControlModifier;
        if (action.startsWith("A+")) mods |= Qt::AltModifier;
        if (mods) action = action.mid(2);
        // "drag:1,1>95,95" splits into the verb "drag" and the argument "1,1>95,95". A key name
        // such as "PgUp" has no colon, so it is all verb and the argument is empty.
        const QString verb = action.section(':', 0, 0);
        const QString arg = action.section(':', 1);

        static const QHash<QString, Qt::Key> keyNames{
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End},     {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}};
        if (keyNames.contains(verb)) {
            // With a modifier, QTest also sends the modifier key's own press to the grid, so a
            // Shift action records key 16 besides its own key.
            QTest::keyClick(grid, keyNames[verb], mods);
        } else if (verb == "click") {
            QTest::mouseClick(grid, Qt::LeftButton, mods, centreOf(*grid, parsePair(arg)));
        } else if (verb == "dclick") {
            // Through the window, so that the platform turns the second press
            // into the double-click as it does for a user.
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, mods,
                               grid->mapTo(&window, centreOf(*grid, parsePair(arg))));
        } else if (verb == "rclick") {
            QTest::mouseClick(grid, Qt::RightButton, mods, centreOf(*grid, parsePair(arg)));
        } else if (verb == "press") {
            // Takes raw pixels rather than a cell, for places that no cell covers, such as the
            // border.
            QTest::mouseClick(grid, Qt::LeftButton, mods, parsePair(arg));
        } else if (verb == "drag") {
            // The start is a cell but the end is a pixel, so that a drag can end outside the cells
            // or outside the widget. "1,1>400,-30" starts at pixel (41,41) and ends to the right
            // of and above the grid.
            const QPoint from = centreOf(*grid, parsePair(arg.section('>', 0, 0)));
            const QPoint to = parsePair(arg.section('>', 1));
            QTest::mousePress(grid, Qt::LeftButton, mods, from);
            // A halfway step makes the drag pass over other cells: from (41,41) to (95,95) it
            // stops at (68,68), in cell (2,2), before reaching (3,3). The grid must end at the
            // last position and stay silent on the way.
            sendMove(*grid, (from + to) / 2);
            sendMove(*grid, to);
            QTest::mouseRelease(grid, Qt::LeftButton, mods, to);
        } else if (verb == "wheel") {
            // Qt's X11 back end turns a wheel turn with Alt into a sideways one.
            const int d = arg.toInt();
            // "A+wheel:-120" sends (-120,0) with Alt, "wheel:-120" sends (0,-120). "tilt:-120" has
            // the same delta as the first but no Alt, so the modifier is all that separates a turn
            // that moves the selection from one that doesn't.
            sendWheel(*grid, mods & Qt::AltModifier ? QPoint(d, 0) : QPoint(0, d), mods);
        } else if (verb == "tilt") {
            sendWheel(*grid, QPoint(arg.toInt(), 0));
        } else {
            // A misspelt action must fail loudly: in a row that expects no notification, an
            // ignored one would look like success.
            QFAIL(qPrintable("unknown action " + action));
        }
    }
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The grid's pixels as its window shows them now, to set beside grab(), which
// draws the grid afresh from its cells.
QImage shownOnScreen(QWidget& window, const TLogigram& grid)
{
    // grabWindow wants coordinates relative to the window, so the grid's corner is mapped there
    // first. Both sides of the comparison are converted to RGB32, because images in different
    // formats don't compare as equal on their pixels alone.
    const QRect onWindow(grid.mapTo(&window, QPoint(0, 0)), grid.size());
    return window.screen()
        ->grabWindow(window.winId(), onWindow.x(), onWindow.y(), onWindow.width(), onWindow.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table for its
// namesake, which then runs once per row. Each test and row builds its own grid or window, so no
// selection or record carries over and the order doesn't matter.
class tst_Grid : public QObject {
    Q_OBJECT

private slots:
    void newGridHasTheCreationDefaults();

    void selectionFollowsKeysMouseAndWheel_data();
    void selectionFollowsKeysMouseAndWheel();
    void notificationSeesTheOldSelectedCell();
    void refusedSelectionChangesNothing();

    void keyNotificationCarriesTheVirtualKey_data();
    void keyNotificationCarriesTheVirtualKey();
    void keyPlacesOnEachPlatform_data();
    void keyPlacesOnEachPlatform();
    void gridHandlesTheKeyTheHandlerLeaves();
    void tabMovesFocusWithoutNotification();
    void escapeAndEnterInGridLeaveTheDialogOpen();
    void wheelMovesTheFocusedGridOnly();

    void cellWritesAreSilentAndReadBack();
    void geometryAndHitTestAgree_data();
    void geometryAndHitTestAgree();
    void paintsRangeHighlightedAndOtherCellsPlain();
    void showsEveryCellAfterALongRunOfWrites_data();
    void showsEveryCellAfterALongRunOfWrites();
};

void tst_Grid::newGridHasTheCreationDefaults()
{
    TLogigram grid;
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.RowCount(), 5);
    // 133 is five cells of 25 plus the four lines of 2 between them. The cells start at pixel 2,
    // so the last one, 110 to 134, is cut slightly at this size; tests that need the far edge
    // resize the grid.
    QCOMPARE(grid.size(), QSize(133, 133));
    QCOMPARE(grid.DefaultColWidth(), 25);
    QCOMPARE(grid.DefaultRowHeight(), 25);
    QCOMPARE(grid.GridLineWidth(), 2);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(0, 0));
    // The anchor is the other corner of the selected range. Equal to the selected cell, it means a
    // range of one cell.
    QCOMPARE(grid.anchor(), QPoint(0, 0));
    // Strong focus lets both Tab and a click give the grid the focus, which the Tab and mouse
    // tests build on.
    QCOMPARE(grid.focusPolicy(), Qt::StrongFocus);
}

// Each row gives the start cell, the script, the cells notified and the final two corners of the
// range. Values must follow the column order. Shift with a key moves the selected cell and keeps
// the anchor; Shift with the mouse does the reverse, moving the anchor and keeping the selected
// cell.
void tst_Grid::selectionFollowsKeysMouseAndWheel_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("notified");  // cells in the order notified
    QTest::addColumn<QPoint>("selected");
    QTest::addColumn<QPoint>("anchor");

    // Keys
    QTest::newRow("arrow moves one") << QPoint(1, 1) << "Right Down"
                                     << "2,1 2,2" << QPoint(2, 2) << QPoint(2, 2);
    // A move that would leave the grid is dropped without asking the handler: no wrapping to
    // another row and no notification for the cell already selected. Compare the click on the
    // selected cell further down, which does notify.
    QTest::newRow("arrows at the edges") << QPoint(0, 0) << "Left Up"
                                         << "" << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("arrows at the far edges") << QPoint(4, 4) << "Right Down"
                                             << "" << QPoint(4, 4) << QPoint(4, 4);
    QTest::newRow("shift+arrows grow from the anchor") << QPoint(1, 1) << "S+Right S+Down"
                                                       << "2,1 2,2" << QPoint(2, 2) << QPoint(1, 1);
    QTest::newRow("shift+arrow shrinks again") << QPoint(1, 1) << "S+Right S+Right S+Left"
                                               << "2,1 3,1 2,1" << QPoint(2, 1) << QPoint(1, 1);
    // The plain arrow starts from the selected cell (2,1), not from the anchor (1,1), and brings
    // the anchor along to (2,2).
    QTest::newRow("plain arrow ends the range") << QPoint(1, 1) << "S+Right Down"
                                                << "2,1 2,2" << QPoint(2, 2) << QPoint(2, 2);
    QTest::newRow("home") << QPoint(3, 2) << "Home"
                          << "0,2" << QPoint(0, 2) << QPoint(0, 2);
    QTest::newRow("home on column 0") << QPoint(0, 3) << "Home"
                                      << "" << QPoint(0, 3) << QPoint(0, 3);
    QTest::newRow("end") << QPoint(1, 1) << "End"
                         << "4,1" << QPoint(4, 1) << QPoint(4, 1);
    QTest::newRow("end on the last column") << QPoint(4, 1) << "End"
                                            << "" << QPoint(4, 1) << QPoint(4, 1);
    QTest::newRow("ctrl+home") << QPoint(3, 3) << "C+Home"
                               << "0,0" << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("ctrl+end") << QPoint(1, 1) << "C+End"
                              << "4,4" << QPoint(4, 4) << QPoint(4, 4);
    // From row 3 the page goes to row 0 in one step with one notification; the rows passed over
    // aren't announced.
    QTest::newRow("page up") << QPoint(2, 3) << "PgUp"
                             << "2,0" << QPoint(2, 0) << QPoint(2, 0);
    QTest::newRow("page up on row 0") << QPoint(2, 0) << "PgUp"
                                      << "" << QPoint(2, 0) << QPoint(2, 0);
    QTest::newRow("page down") << QPoint(2, 1) << "PgDn"
                               << "2,4" << QPoint(2, 4) << QPoint(2, 4);
    QTest::newRow("shift+page down") << QPoint(2, 1) << "S+PgDn"
                                     << "2,4" << QPoint(2, 4) << QPoint(2, 1);

    // Wheel: 120 units a notch, positive is up
    QTest::newRow("wheel down") << QPoint(1, 1) << "wheel:-120"
                                << "1,2" << QPoint(1, 2) << QPoint(1, 2);
    QTest::newRow("wheel up") << QPoint(1, 1) << "wheel:120"
                              << "1,0" << QPoint(1, 0) << QPoint(1, 0);
    // Two notches in one event are two single steps, each announced on its own. A jump of two rows
    // would notify "1,3" alone and let no handler refuse the row between.
    QTest::newRow("wheel two notches at once") << QPoint(1, 1) << "wheel:-240"
                                               << "1,2 1,3" << QPoint(1, 3) << QPoint(1, 3);
    // The part of a notch left over is kept between events: -60 moves nothing, the second -60
    // completes 120 and moves one row. High-resolution wheels send such fractions.
    QTest::newRow("wheel half notches add up") << QPoint(1, 1) << "wheel:-60 wheel:-60"
                                               << "1,2" << QPoint(1, 2) << QPoint(1, 2);
    QTest::newRow("wheel half notch alone") << QPoint(1, 1) << "wheel:-60"
                                            << "" << QPoint(1, 1) << QPoint(1, 1);
    QTest::newRow("wheel up out of row 0") << QPoint(1, 0) << "wheel:120"
                                           << "" << QPoint(1, 0) << QPoint(1, 0);
    QTest::newRow("wheel down out of the last row") << QPoint(1, 4) << "wheel:-120"
                                                    << "" << QPoint(1, 4) << QPoint(1, 4);
    // The wheel acts like a plain arrow: it moves down from the selected cell (2,1) and ends the
    // range.
    QTest::newRow("wheel after shift range") << QPoint(1, 1) << "S+Right wheel:-120"
                                             << "2,1 2,2" << QPoint(2, 2) << QPoint(2, 2);
    QTest::newRow("alt wheel down") << QPoint(1, 1) << "A+wheel:-120"
                                    << "1,2" << QPoint(1, 2) << QPoint(1, 2);
    QTest::newRow("alt wheel up") << QPoint(1, 1) << "A+wheel:120"
                                  << "1,0" << QPoint(1, 0) << QPoint(1, 0);
    QTest::newRow("sideways turn moves nothing") << QPoint(1, 1) << "tilt:-120"
                                                 << "" << QPoint(1, 1) << QPoint(1, 1);

    // Mouse
    QTest::newRow("click") << QPoint(0, 0) << "click:3,2"
                           << "3,2" << QPoint(3, 2) << QPoint(3, 2);
    QTest::newRow("click on the selected cell notifies again") << QPoint(2, 2) << "click:2,2"
                                                               << "2,2" << QPoint(2, 2) << QPoint(2, 2);
    // The selected cell stays, so there is nothing to announce: (3,2) becomes the anchor and the
    // range spans (1,1) to (3,2).
    QTest::newRow("shift+click extends silently") << QPoint(1, 1) << "S+click:3,2"
                                                  << "" << QPoint(1, 1) << QPoint(3, 2);
    // The press selects (1,1) and notifies; the moves shift just the anchor. Pixel 95 is the
    // centre of column and row 3, whose cells cover 83 to 107.
    QTest::newRow("drag extends silently") << QPoint(0, 0) << "drag:1,1>95,95"
                                           << "1,1" << QPoint(1, 1) << QPoint(3, 3);
    // Each axis is clamped by itself: x 400 becomes column 4 and y -30 becomes row 0.
    QTest::newRow("drag beyond the cells clamps") << QPoint(0, 0) << "drag:1,1>400,-30"
                                                  << "1,1" << QPoint(1, 1) << QPoint(4, 0);
    QTest::newRow("shift+drag extends silently") << QPoint(1, 1) << "S+drag:2,2>5,5"
                                                 << "" << QPoint(1, 1) << QPoint(0, 0);
    // A double-click holds two presses, but the second arrives as a double-click event and must
    // not announce the cell again.
    QTest::newRow("double-click notifies once") << QPoint(0, 0) << "dclick:2,3"
                                                << "2,3" << QPoint(2, 3) << QPoint(2, 3);
    QTest::newRow("right press selects nothing") << QPoint(1, 1) << "rclick:3,3"
                                                 << "" << QPoint(1, 1) << QPoint(1, 1);
    // Pixel 1 lies in the two-pixel border before the first cell, though y 40 is within row 1.
    // Such a press selects nothing yet still takes the focus, as the shared check at the end of
    // the test demands.
    QTest::newRow("press on the border") << QPoint(1, 1) << "press:1,40"
                                         << "" << QPoint(1, 1) << QPoint(1, 1);
    QTest::newRow("press beyond the last line") << QPoint(1, 1) << "press:145,40"
                                                << "" << QPoint(1, 1) << QPoint(1, 1);
}

// Runs one table row in a fresh window, then compares the announcements, both corners, the range
// and the focus. Mouse rows drop the focus first to prove that a press regains it; key and wheel
// rows keep it, since the wheel moves a focused grid.
void tst_Grid::selectionFollowsKeysMouseAndWheel()
{
    QFETCH(QPoint, start);
    QFETCH(QString, actions);
    QFETCH(QString, notified);
    QFETCH(QPoint, selected);
    QFETCH(QPoint, anchor);

    GridWindow w;
    QVERIFY(w.show());
    w.startAt(start);
    // Confirms the starting position, so that a failure in the arrow keys isn't blamed on the
    // script.
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), start);
    // Mouse actions start from an unfocused grid: every press must take the focus.
    if (actions.contains("click") || actions.contains("press") || actions.contains("drag")) w.grid->clearFocus();

    w.run(actions);

    QCOMPARE(cellList(w.selections), notified);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), selected);
    QCOMPARE(w.grid->anchor(), anchor);
    // Checks that the range is the same whichever corner is the anchor: selected (1,1) with anchor
    // (4,0) must still give a rectangle with its top at row 0.
    QCOMPARE(w.grid->selectedRange(), spanning(selected, anchor));
    QVERIFY2(w.grid->hasFocus(), "every press and key leaves the focus in the grid");
    for (QObject* sender : w.selectSenders) QCOMPARE(sender, w.grid);
}

void tst_Grid::notificationSeesTheOldSelectedCell()
{
    GridWindow w;
    QVERIFY(w.show());
    w.run("Right Down click:3,3 wheel:-120");
    QCOMPARE(cellList(w.selections), QString("1,0 1,1 3,3 3,4"));
    // Each entry is the cell selected before the move: (1,0) is announced while (0,0) is still
    // selected, and so on through key, mouse and wheel. A handler can therefore compare the old
    // cell with the new one.
    QCOMPARE(cellList(w.cellDuringSelect), QString("0,0 1,0 1,1 3,3"));
}

void tst_Grid::refusedSelectionChangesNothing()
{
    GridWindow w;
    QVERIFY(w.show());
    w.startAt({2, 2});
    w.refuse = true;
    w.run("Right S+Down C+Home wheel:-120 click:4,4");
    // Each action starts again from (2,2), because the one before was refused. That is why
    // Shift+Down and the wheel both ask for (2,3).
    QCOMPARE(cellList(w.selections), QString("3,2 2,3 0,0 2,3 4,4"));
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(2, 2));
    // The anchor must not move either; otherwise a refused move would leave a range behind.
    QCOMPARE(w.grid->anchor(), QPoint(2, 2));
}

void tst_Grid::keyNotificationCarriesTheVirtualKey_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("scanCode");  // the key's place, as X11 names it; 0: untold
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    // Letters are announced by their upper-case code, 88 for X, whether or not Ctrl is held or the
    // key repeats.
    QTest::newRow("X") << int(Qt::Key_X) << none << false << 0 << 88;
    QTest::newRow("X with Ctrl") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0 << 88;
    QTest::newRow("X repeated") << int(Qt::Key_X) << none << true << 0 << 88;
    QTest::newRow("slash") << int(Qt::Key_Slash) << none << false << 0 << 191;
    // With no place to go by, the character decides, and a question mark counts as the slash key.
    // The German row with the same character at place 20 gives 0, since a known place overrules
    // that guess.
    QTest::newRow("question mark, place untold") << int(Qt::Key_Question) << shift << false << 0 << 191;
    // The keypad modifier is what separates 111 from the main slash key's 191; the Qt key is the
    // same for both.
    QTest::newRow("keypad divide") << int(Qt::Key_Slash) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << 106
                                   << 111;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << false << 0 << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << false << 0 << 27;
    // The window system reports the state before a modifier key goes down.
    QTest::newRow("Shift itself") << int(Qt::Key_Shift) << none << false << 0 << 16;
    QTest::newRow("Shift repeated") << int(Qt::Key_Shift) << none << true << 0 << 16;
    QTest::newRow("arrow") << int(Qt::Key_Right) << none << false << 0 << 39;

    // A key counts by its place as well as by its character.
    QTest::newRow("Russian: the X place") << 0x0427 /* Ч */ << none << false << 53 << 88;
    QTest::newRow("Russian: the X place, Shift") << 0x0427 /* Ч */ << shift << false << 53 << 88;
    QTest::newRow("Russian: the slash place") << int(Qt::Key_Period) << none << false << 61 << 191;
    // Neither the character nor place 54 matches a known key, so the result is 0. The handler is
    // still called with that 0.
    QTest::newRow("Russian: another letter") << 0x0421 /* С */ << none << false << 54 << 0;
    // At the slash place the place wins over a punctuation character, so minus gives 191. For a
    // Latin letter the character wins, as the Dvorak q at the X place shows.
    QTest::newRow("German: the slash place types minus") << int(Qt::Key_Minus) << none << false << 61 << 191;
    QTest::newRow("German: Shift+7 types slash") << int(Qt::Key_Slash) << shift << false << 16 << 191;
    QTest::newRow("German: question mark elsewhere") << int(Qt::Key_Question) << shift << false << 20 << 0;
    QTest::newRow("US: Shift+slash") << int(Qt::Key_Question) << shift << false << 61 << 191;
    QTest::newRow("Dvorak: the X place types q") << int(Qt::Key_Q) << none << false << 53 << int('Q');
    QTest::newRow("Dvorak: x at the US b place") << int(Qt::Key_X) << none << false << 56 << 88;
}

void tst_Grid::keyNotificationCarriesTheVirtualKey()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, scanCode);
    QFETCH(int, expected);

    GridWindow w;
    QVERIFY(w.show());
    // Built by hand rather than with keyClick, because the test needs to set the native scan code
    // and the repeat flag.
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, quint32(scanCode), 0, 0, QString(), autoRepeat);
    QApplication::sendEvent(w.grid, &press);

    // Exactly one notification is expected for each press, including those whose key is 0, so
    // handlers hear of unknown keys too.
    QCOMPARE(w.keys, QList<quint16>{quint16(expected)});
    // Compared with the event's own modifiers() and not the table value: for a press of Shift
    // itself, Qt flips the reported Shift state, so the handler sees Shift as held.
    QCOMPARE(w.keyModifiers.value(0), press.modifiers());
    // An accepted event doesn't travel on to the parent widget. This holds even for keys the grid
    // has no use for.
    QVERIFY(press.isAccepted());
    if (expected != vk::Right) QCOMPARE(w.selections.size(), 0);
}

// The native fields mean different things by platform: the scan code gives the place on X11 and
// Wayland, the native virtual key on Windows and macOS, and neither is used elsewhere. Rows fill
// the field that should be ignored with misleading values where it matters.
void tst_Grid::keyPlacesOnEachPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("expected");

    const int cyrillic = 0x0427;  // Ч: Qt gives a non-Latin key its upper-case character
    QTest::newRow("X11") << "xcb" << cyrillic << 53 << 0 << 88;
    QTest::newRow("Wayland") << "wayland" << int(Qt::Key_Period) << 61 << 0 << 191;
    QTest::newRow("Windows: the X key") << "windows" << cyrillic << 45 << 88 << 88;
    QTest::newRow("Windows: the slash key") << "windows" << int(Qt::Key_Period) << 53 << 191 << 191;
    // Place 53 would be X under X11's numbering. Here it must be ignored, and with no virtual key
    // the result is 0.
    QTest::newRow("Windows: scan codes are not X11's") << "windows" << cyrillic << 53 << 0 << 0;
    QTest::newRow("macOS: the X key") << "cocoa" << cyrillic << 0 << 0x07 << 88;
    QTest::newRow("macOS: the slash key") << "cocoa" << int(Qt::Key_Period) << 0 << 0x2C << 191;
    // Both native fields would point to X if they were read, so a result of 0 shows that neither
    // is.
    QTest::newRow("another platform: the character alone") << "vnc" << cyrillic << 53 << 88 << 0;
    QTest::newRow("another platform: x") << "vnc" << int(Qt::Key_X) << 0 << 0 << 88;
}

void tst_Grid::keyPlacesOnEachPlatform()
{
    QFETCH(QString, platform);
    QFETCH(int, qtKey);
    QFETCH(int, scanCode);
    QFETCH(int, virtualKey);
    QFETCH(int, expected);
    const QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, quint32(scanCode), quint32(virtualKey), 0);
    // Calls the conversion directly with the platform's name, so every numbering is tested on
    // whatever platform the tests run. The cast to int matches the column's type, as QCOMPARE
    // needs.
    QCOMPARE(int(vk::fromEvent(press, vk::keyPlacesOf(platform))), expected);
}

void tst_Grid::gridHandlesTheKeyTheHandlerLeaves()
{
    GridWindow w;
    QVERIFY(w.show());
    // The key is passed by reference and the grid acts on the value left after the handlers: 0
    // means do nothing, and any other key takes the place of the one pressed.
    QObject::connect(w.grid, &TLogigram::OnKeyDown, w.grid, [](QObject*, quint16& key, Qt::KeyboardModifiers) {
        if (key == vk::Right)
            key = 0;  // swallowed
        else if (key == vk::X)
            key = vk::Down;  // turned into a move
    });
    w.run("Right");
    QCOMPARE(cellList(w.selections), QString());
    QTest::keyClick(w.grid, Qt::Key_X);
    // X became Down, so the selection moves from (0,0), where the swallowed Right left it, to
    // (0,1).
    QCOMPARE(cellList(w.selections), QString("0,1"));
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(0, 1));
}

// Tab goes to the next grid and Shift+Tab comes back. Neither may reach OnKeyDown or move a
// selection in either grid.
void tst_Grid::tabMovesFocusWithoutNotification()
{
    GridWindow w;
    QVERIFY(w.show());
    w.startAt({2, 1});
    QTest::keyClick(w.grid, Qt::Key_Tab);
    QVERIFY(w.next->hasFocus());
    QTest::keyClick(w.next, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.grid->hasFocus());

    // Only the Shift key held for Shift+Tab is the grid's.
    QCOMPARE(w.keys, QList<quint16>{16});
    QCOMPARE(w.selections.size(), 0);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(2, 1));
    QCOMPARE(QPoint(w.next->Col(), w.next->Row()), QPoint(0, 0));
}

// Boards are dialogs: a key worked in a grid must neither close the board
// nor press a button.
void tst_Grid::escapeAndEnterInGridLeaveTheDialogOpen()
{
    QDialog dialog;
    auto* grid = new TLogigram(&dialog);
    auto* button = new QPushButton(QStringLiteral("Undo"), &dialog);
    button->move(0, 140);
    int clicks = 0;
    // Push buttons in a dialog are auto-default, so an Enter that reached the dialog would click
    // this one.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&clicks] { ++clicks; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    grid->setFocus();
    QVERIFY(grid->hasFocus());

    // Return and the keypad's Enter are separate Qt keys; the dialog acts on both, so both are
    // tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(grid, key);

    QVERIFY(dialog.isVisible());
    // The result is 0 both at first and after a rejection, so this check catches an accepted
    // dialog, while the visibility check above catches one closed by Escape.
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(clicks, 0);
}

void tst_Grid::wheelMovesTheFocusedGridOnly()
{
    GridWindow w;
    QVERIFY(w.show());
    sendWheel(*w.next, QPoint(0, -120));  // over the other grid: the focused one moves
    QCOMPARE(cellList(w.selections), QString("0,1"));
    QCOMPARE(w.selectSenders.value(0), w.grid);
    QCOMPARE(w.next->Row(), 0);

    // Moves the focus away from both grids. The counts below stay at the one selection made
    // before, which shows that the second turn went nowhere.
    w.button->setFocus();
    sendWheel(*w.next, QPoint(0, -120));  // no grid has the focus: nothing moves
    QCOMPARE(w.selections.size(), 1);
    QCOMPARE(w.grid->Row(), 1);
    QCOMPARE(w.next->Row(), 0);
}

void tst_Grid::cellWritesAreSilentAndReadBack()
{
    GridWindow w;
    QVERIFY(w.show());
    w.startAt({1, 2});
    w.grid->setCells(1, 2, QStringLiteral("+"));
    // The leading space is part of the text and must come back unchanged.
    w.grid->setCells(3, 2, QStringLiteral(" -"));
    w.grid->setCells(0, 0, QStringLiteral(" -"));
    QCOMPARE(w.grid->Cells(1, 2), QStringLiteral("+"));
    QCOMPARE(w.grid->Cells(3, 2), QStringLiteral(" -"));
    // A cell never written reads as an empty string, the same as one that was cleared.
    QCOMPARE(w.grid->Cells(4, 4), QString());
    QVERIFY(w.grid->Cells(4, 4).isEmpty());
    QCOMPARE(w.next->Cells(1, 2), QString());

    // Writing an empty string empties one cell; clearCells does it for all.
    w.grid->setCells(3, 2, QString());
    QCOMPARE(w.grid->Cells(3, 2), QString());
    w.grid->clearCells();
    QCOMPARE(w.grid->Cells(1, 2), QString());
    QCOMPARE(w.grid->Cells(0, 0), QString());

    // startAt emptied the records, so anything in them now would have come from the writes.
    QCOMPARE(w.selections.size(), 0);
    QCOMPARE(w.keys.size(), 0);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(1, 2));
    QCOMPARE(w.grid->anchor(), QPoint(1, 2));
}

// Cells repeat every 27 pixels from pixel 2, and the two-pixel line after a cell belongs to that
// cell: 27 and 28 count to cell 0, and 29 starts cell 1. The last line ends at 2 + 5 * 27 - 1 =
// 136, so 137 is outside. (-1,-1) stands for no cell.
void tst_Grid::geometryAndHitTestAgree_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("first pixel of the first cell") << QPoint(2, 2) << QPoint(0, 0);
    QTest::newRow("last pixel of a cell") << QPoint(26, 26) << QPoint(0, 0);
    QTest::newRow("on the line after a cell") << QPoint(28, 28) << QPoint(0, 0);
    QTest::newRow("first pixel of the next cell") << QPoint(29, 56) << QPoint(1, 2);
    QTest::newRow("on the line after the last cell") << QPoint(136, 136) << QPoint(4, 4);
    QTest::newRow("beyond the last line") << QPoint(137, 40) << QPoint(-1, -1);
    QTest::newRow("below the last line") << QPoint(40, 150) << QPoint(-1, -1);
    QTest::newRow("on the left border") << QPoint(1, 40) << QPoint(-1, -1);
    QTest::newRow("on the top border") << QPoint(40, 0) << QPoint(-1, -1);
    QTest::newRow("outside the widget") << QPoint(-5, 40) << QPoint(-1, -1);
}

void tst_Grid::geometryAndHitTestAgree()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);

    TLogigram grid;
    grid.resize(160, 160);
    QCOMPARE(grid.cellRect(0, 0), QRect(2, 2, 25, 25));
    QCOMPARE(grid.cellRect(1, 2), QRect(29, 56, 25, 25));
    QCOMPARE(grid.cellAt(point), cell);
    // Ties the hit test to cellRect: the rectangle widened by 2 to the right and below, to take in
    // the line, must hold the point. Rows without a cell have no rectangle to check.
    if (cell.x() >= 0) QVERIFY(grid.cellRect(cell.x(), cell.y()).adjusted(0, 0, 2, 2).contains(point));
}

void tst_Grid::paintsRangeHighlightedAndOtherCellsPlain()
{
    GridWindow w;
    QVERIFY(w.show());
    w.run("Right S+Down");  // selected (1,1), range (1,0)-(1,1)
    w.grid->setCells(3, 3, QStringLiteral("+"));
    // grab() draws the grid into an image without using the screen. Empty cells are sampled at
    // their centres, where the background shows.
    const QImage image = w.grid->grab().toImage();
    const QPalette& pal = w.grid->palette();
    auto rgbAt = [&](QPoint pixel) { return image.pixel(pixel); };
    auto rgbOf = [&](QPalette::ColorRole role) { return pal.color(role).rgb(); };

    QCOMPARE(rgbAt(centreOf(*w.grid, {1, 1})), rgbOf(QPalette::Highlight));
    QCOMPARE(rgbAt(centreOf(*w.grid, {1, 0})), rgbOf(QPalette::Highlight));
    QCOMPARE(rgbAt(centreOf(*w.grid, {0, 0})), rgbOf(QPalette::Base));
    QCOMPARE(rgbAt(centreOf(*w.grid, {4, 4})), rgbOf(QPalette::Base));
    // Column 0 covers pixels 2 to 26, so x 27 is the first pixel of the line after it.
    QCOMPARE(rgbAt({27, 10}), w.grid->gridLineColour().rgb());  // the line after column 0

    // The written "+" puts text-coloured pixels into its cell.
    const QRect written = w.grid->cellRect(3, 3);
    bool hasText = false;
    // Searches for any pixel unlike the plain background and stops at the first. Cell (3,3) is
    // outside the highlighted range, so the highlight can't be mistaken for text.
    for (int y = written.top(); y <= written.bottom() && !hasText; ++y)
        for (int x = written.left(); x <= written.right() && !hasText; ++x)
            hasText = rgbAt({x, y}) != rgbOf(QPalette::Base);
    QVERIFY(hasText);
}

void tst_Grid::showsEveryCellAfterALongRunOfWrites_data()
{
    QTest::addColumn<bool>("markedBefore");
    // More writes between two paints than one mark makes (a row and a
    // column): an Undo's replay, with or without the clearing before it.
    QTest::newRow("writes into an empty grid") << false;
    QTest::newRow("clear, then replay, as Undo does") << true;
}

void tst_Grid::showsEveryCellAfterALongRunOfWrites()
{
    QFETCH(bool, markedBefore);
    GridWindow w;
    QVERIFY(w.show());
    PaintCounter counter;
    w.grid->installEventFilter(&counter);
    // Makes 25 writes, with "+" on the diagonal and the given text elsewhere. After a full board
    // of "+", the diagonal ends with the text it had before the clearing, so cells that return to
    // their old value are covered as well.
    const auto writeEveryCell = [&w](const QString& text) {
        for (int row = 0; row < w.grid->RowCount(); ++row)
            for (int col = 0; col < w.grid->ColCount(); ++col)
                w.grid->setCells(col, row, col == row ? QStringLiteral("+") : text);
    };
    // Asks for a repaint of cell (0,0) alone, so any other cell that appears must have been marked
    // by the write itself. The count is read before update(), and the wait returns false if no
    // paint comes in time.
    const auto paintNow = [&w, &counter] {
        const int before = counter.paints;
        w.grid->update(w.grid->cellRect(0, 0));
        return QTest::qWaitFor([&] { return counter.paints > before; });
    };

    if (markedBefore) writeEveryCell(QStringLiteral("+"));
    // Settles paints still due from showing the window or from the first writes, so that the run
    // below starts from a screen that is up to date.
    QVERIFY(paintNow());
    // No events are processed between the clearing and the writes, so all of them fall between two
    // paints.
    if (markedBefore) w.grid->clearCells();
    writeEveryCell(QStringLiteral(" -"));
    QVERIFY(paintNow());

    // A cell the grid failed to mark keeps its old pixels on the screen, while grab() draws it
    // from its present text, so the two images differ.
    QCOMPARE(shownOnScreen(w.window, *w.grid), w.grid->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
