// The three board windows as their window descriptions build them: frame,
// panels, buttons, grids and every label in its place and order.

#include <QPushButton>
#include <QWheelEvent>

#include "FakeDialogs.h"
#include "TestSupport.h"
#include "board/RecordCheck.h"
#include "controls/ALabel.h"
#include "platform/ExactClass.h"
#include "platform/TPanel.h"

// Shows the board windows and compares what they contain with literal tables: panel, button and
// grid places, fonts, labels, Tab order. It then drives them with resizes, wheel turns and keys to
// see that focus decides what reacts. Each test shows a board of its own, so no window state
// passes from one test to the next. The last two pairs use recordMismatches in opposite
// directions: a matching record must give an empty list, and a deliberately altered one must give
// a known message.
class BoardsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot named with the suffix _data once to fill the table, then runs the slot
    // without the suffix for each row, so both names of a pair must change together. A column
    // fetched with QFETCH must keep its name and its exact type.
    void frame_data();
    void frame();
    void gridsAndTabOrder_data();
    void gridsAndTabOrder();
    void labelsInComponentOrder_data();
    void labelsInComponentOrder();
    void resizingMovesNoLabel_data();
    void resizingMovesNoLabel();
    void opensWithTheFirstGridFocused_data();
    void opensWithTheFirstGridFocused();
    void wheelAnywhereTurnsTheFocusedGrid();
    void returnPressesTheFocusedButtonOnly_data();
    void returnPressesTheFocusedButtonOnly();
    void recordDescribesItsWindow_data();
    void recordDescribesItsWindow();
    void recordCheckFindsWhatDisagrees_data();
    void recordCheckFindsWhatDisagrees();
};

// The panel rectangles of a row depend on each other. On the eight-item board Panel4 starts at 1 +
// 96 = 97, just under Panel3, and Panel1 at 1 + 185 = 186, just right of Panel4. One pixel is left
// over on each side: 1 + 687 + 1 = 689, the width of Panel2. Changing one number means working out
// its neighbours again.
void BoardsTest::frame_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<QRect>("panel2");
    QTest::addColumn<QRect>("panel3");
    QTest::addColumn<QRect>("panel4");
    QTest::addColumn<QRect>("panel1");
    QTest::addColumn<QPoint>("undo");
    QTest::addColumn<QPoint>("save");
    QTest::addColumn<QSize>("cells");  // columns x rows of each grid, and how many grids
    QTest::addColumn<int>("grids");
    QTest::newRow("eight") << &eightItemBoard() << "" << QSize(700, 374) << 11 << QRect(2, 2, 689, 360)
                           << QRect(1, 1, 687, 96) << QRect(1, 97, 185, 262) << QRect(186, 97, 502, 262)
                           << QPoint(16, 8) << QPoint(96, 48) << QSize(8, 8) << 2;
    QTest::newRow("four") << &fourItemBoard() << "Vovuzuvorir" << QSize(593, 488) << 11 << QRect(2, 2, 583, 479)
                          << QRect(1, 1, 581, 96) << QRect(1, 97, 185, 381) << QRect(186, 97, 396, 381) << QPoint(16, 8)
                          << QPoint(96, 40) << QSize(4, 4) << 6;
    // Here Panel2 fills the whole client area, and the lower panels start at 105 instead of 97,
    // because the splitter takes 8 pixels under the header.
    QTest::newRow("five") << &fiveItemBoard() << "Vovuzuvorir" << QSize(714, 590) << 16 << QRect(0, 0, 714, 590)
                          << QRect(1, 1, 712, 96) << QRect(1, 105, 185, 484) << QRect(186, 105, 527, 484)
                          << QPoint(24, 8) << QPoint(96, 40) << QSize(5, 5) << 6;
}

void BoardsTest::frame()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QString, title);
    QFETCH(QSize, client);
    QFETCH(int, fontHeight);
    QFETCH(QRect, panel2);
    QFETCH(QRect, panel3);
    QFETCH(QRect, panel4);
    QFETCH(QRect, panel1);
    QFETCH(QPoint, undo);
    QFETCH(QPoint, save);
    QFETCH(QSize, cells);
    QFETCH(int, grids);
    auto board = showBoardOf(*record);
    QCOMPARE(board->windowTitle(), title);
    QCOMPARE(board->size(), client);
    QCOMPARE(board->font().pixelSize(), fontHeight);
    // The count is compared first, so that the loop over the grids cannot pass by having nothing
    // to visit.
    QCOMPARE(board->grids().size(), grids);
    for (const TLogigram* grid : board->grids()) QCOMPARE(QSize(grid->ColCount(), grid->RowCount()), cells);
    // The lambda only looks up a rectangle. The comparisons stay in the test body, because a
    // failing QCOMPARE returns from the function it stands in, and inside a lambda the test would
    // carry on.
    auto panel = [&](const char* name) { return board->findChild<TPanel*>(QLatin1String(name))->geometry(); };
    QCOMPARE(panel("Panel2"), panel2);
    QCOMPARE(panel("Panel3"), panel3);
    QCOMPARE(panel("Panel4"), panel4);
    QCOMPARE(panel("Panel1"), panel1);
    // The splitter rectangle is written out here, not in the table: it covers 97 up to 105 between
    // header and lower panels. A second board with a resizable header would need a column for it.
    if (record->headerResizable)
        QCOMPARE(board->findChild<QWidget*>(QStringLiteral("Splitter1"))->geometry(), QRect(1, 97, 712, 8));
    else
        QVERIFY(!board->findChild<QWidget*>(QStringLiteral("Splitter1")));

    // Load has the same place in all rows, so only the places of Undo and Save come from the
    // table.
    const std::tuple<const char*, const char*, QPoint> buttons[] = {
        {"Button1", "Undo", undo}, {"Button2", "Save", save}, {"Button3", "Load", QPoint(96, 8)}};
    for (const auto& [name, text, place] : buttons) {
        auto* button = board->findChild<QPushButton*>(QLatin1String(name));
        QCOMPARE(button->text(), QString::fromLatin1(text));
        QCOMPARE(button->geometry(), QRect(place, QSize(75, 25)));
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("Panel3"));
        // In a QDialog an auto-default or default button answers Return pressed elsewhere. Both
        // must be off for Return to press nothing but a focused button.
        QVERIFY(!button->autoDefault() && !button->isDefault());
    }
}

void BoardsTest::gridsAndTabOrder_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QRect>>("places");
    QTest::addColumn<int>("count");
    QTest::newRow("eight") << &eightItemBoard() << QStringList{"box1", "Box2"}
                           << QList<QRect>{{15, 16, 236, 235}, {256, 16, 234, 234}} << 8;
    // The places are exact, irregularities included: box3 lies at 258,7 while its neighbours lie
    // at y 8. Evening them out in the window makes this row fail.
    QTest::newRow("four") << &fourItemBoard() << QStringList{"box1", "Box2", "box3", "box4", "Box5", "Box6"}
                          << QList<QRect>{{15, 8, 111, 111},   {135, 8, 111, 111},   {258, 7, 111, 111},
                                          {15, 128, 111, 111}, {135, 128, 111, 111}, {15, 248, 111, 111}}
                          << 4;
    QTest::newRow("five") << &fiveItemBoard() << QStringList{"box1", "Box2", "box3", "box4", "Box5", "Box6"}
                          << QList<QRect>{{15, 16, 138, 138},  {167, 16, 138, 138},  {322, 15, 140, 139},
                                          {15, 168, 139, 139}, {167, 168, 140, 140}, {15, 320, 139, 139}}
                          << 5;
}

// Compares each grid with its table entry by index, then walks the focus chain with real Tab keys.
// The bottom right cell stands for all cells: if it lies inside the contents, so do those above
// and to the left of it.
void BoardsTest::gridsAndTabOrder()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QStringList, names);
    QFETCH(QList<QRect>, places);
    QFETCH(int, count);
    auto board = showBoardOf(*record);
    QCOMPARE(board->grids().size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        TLogigram* grid = board->grids()[i];
        QCOMPARE(grid->objectName(), names[i]);
        QCOMPARE(grid->geometry(), places[i]);
        QCOMPARE(grid->ColCount(), count);
        QCOMPARE(grid->RowCount(), count);
        QCOMPARE(grid->font().pixelSize(), 24);
        // Every cell fits.
        QVERIFY(grid->contentsRect().contains(grid->cellRect(count - 1, count - 1)));
    }
    // Tab visits the grids in order, then Undo, Save, Load.
    QStringList expected = names;
    expected << "Button1"
             << "Button2"
             << "Button3";
    board->grids().first()->setFocus();
    QStringList visited;
    // The name is noted before Tab is pressed, so the starting grid counts as the first stop. The
    // eight-item board gives 2 grids + 3 buttons = 5 stops, the others 6 + 3 = 9. Where the last
    // Tab leads is not compared.
    for (int i = 0; i < expected.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
}

void BoardsTest::labelsInComponentOrder_data()
{
    addBoardRows();
}

// Labels are matched by position in the list, not looked up by name, so a label added or moved in
// a window description needs the same change at the same place in its table.
void BoardsTest::labelsInComponentOrder()
{
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    const QList<ExpectedLabel>& expected = labelTable(*record);
    const QList<TLabel*>& labels = board->labels();
    QCOMPARE(labels.size(), expected.size());
    const int rotatedHeight = record->rotatedLabelPixels;
    for (int i = 0; i < labels.size(); ++i) {
        const ExpectedLabel& e = expected[i];
        TLabel* label = labels[i];
        // Counts from 1 and adds the expected name, so that a failure in a long table points at
        // its entry.
        const QByteArray where = "label number " + QByteArray::number(i + 1) + " " + e.name;
        QVERIFY2(label->objectName() == QLatin1String(e.name), where + " is " + label->objectName().toUtf8());
        // The exact class is asked for because a TALabel is also a TLabel, and an ordinary
        // inheritance test would let a rotated label pass as a plain one. The cast to TALabel
        // below relies on this check.
        QVERIFY2(isExactly(label, e.rotated() ? TALabel::staticMetaObject : TLabel::staticMetaObject), where);
        QCOMPARE(label->parentWidget()->objectName(), QString::fromLatin1(e.panel()));
        QCOMPARE(label->Left(), e.left);
        QCOMPARE(label->Top(), e.top);
        QCOMPARE(label->Caption(), QString::fromLatin1(e.caption));
        if (e.rotated()) {
            QCOMPARE(static_cast<TALabel*>(label)->Angle(), 900);
            QCOMPARE(label->font().family(), QStringLiteral("Arial"));
            QCOMPARE(label->font().pixelSize(), rotatedHeight);
        } else {
            // Plain labels follow the window font: 16 pixels on the five-item board, 11 on the
            // other two.
            QCOMPARE(label->font().pixelSize(), board->font().pixelSize());
        }
    }
}

void BoardsTest::resizingMovesNoLabel_data()
{
    labelsInComponentOrder_data();
}

// Positions are noted once, before both resizes, and compared once, after them. The width goes up
// by 150 and then down by 250, so the board ends 100 narrower than it began: 593, 743, 493 for the
// four-item board. This way both growing and shrinking past the starting width are covered.
void BoardsTest::resizingMovesNoLabel()
{
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    QList<QPoint> before;
    for (TLabel* label : board->labels()) before << label->pos();
    const QRect gridBefore = board->grids().first()->geometry();
    board->resize(board->width() + 150, board->height() + 80);
    // Pending layout work must run before the next resize, or the two could merge into one change
    // and the wider state would never be laid out.
    settle();
    board->resize(board->width() - 250, board->height());
    settle();
    QList<QPoint> after;
    for (TLabel* label : board->labels()) after << label->pos();
    QCOMPARE(after, before);
    QCOMPARE(board->grids().first()->geometry(), gridBefore);
}

void BoardsTest::opensWithTheFirstGridFocused_data()
{
    labelsInComponentOrder_data();
}

void BoardsTest::opensWithTheFirstGridFocused()
{
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    // Focus arrives with window activation, which the window system may deliver late, so the
    // comparison is retried instead of made once.
    QTRY_COMPARE(QApplication::focusWidget(), board->grids().first());
    // Space, Return or Enter right away presses no button.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY(board->isVisible());
}

void BoardsTest::wheelAnywhereTurnsTheFocusedGrid()
{
    auto board = showBoardOf(fourItemBoard());
    TLogigram* box1 = board->grids().first();
    box1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box1);
    // One notch down over a row label, one over the Undo button. Neither
    // takes the wheel, so Qt hands it on up to the board window, as it does
    // here (a test cannot make an event come from the window system).
    const auto notch = [&board](QWidget* over) {
        // A wheel event carries the point twice, in the receiver's coordinates and in global ones.
        // The receiver is the board, so the point 2,2 inside the widget is mapped out to the
        // screen and back into the board.
        const QPointF at = board->mapFromGlobal(over->mapToGlobal(QPointF(2, 2)));
        // An angle delta of 120 is one notch of a common wheel, and the minus sign turns it
        // towards the user, which moves the row down.
        QWheelEvent wheel(at, over->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(board.get(), &wheel);
    };
    notch(board->labels().last());
    QCOMPARE(box1->Row(), 1);
    notch(board->findChild<QPushButton*>(QStringLiteral("Button1")));
    // Row 2 after the second notch shows that the turns add up, one row each, whichever widget
    // lies under the pointer.
    QCOMPARE(box1->Row(), 2);
    QCOMPARE(board->CurrentGrid(), box1);
    QCOMPARE(board->CurrentRow(), 2);
}

void BoardsTest::returnPressesTheFocusedButtonOnly_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Return and keypad Enter have different key codes, and the keypad one also carries a
    // modifier. A handler that knows one code, or insists on no modifiers, fails in one of the two
    // rows.
    for (const BoardRecord* record : boardList()) {
        QTest::addRow("%s, Return", record->name) << record << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::addRow("%s, keypad Enter", record->name)
            << record << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
}

void BoardsTest::returnPressesTheFocusedButtonOnly()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Declared before the board and therefore destroyed after it, so the fake dialogs are still in
    // place while the board is taken down.
    FakeDialogs fake;
    fake.confirmAnswer = [](const QString&) { return true; };
    auto board = showBoardOf(*record);
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    // The order matters: the mark at 0,0 is made last, so it is the one a single Undo must take
    // back.
    mark(grid, 1, 1, 'x');
    mark(grid, 0, 0, '/');

    // In a grid the key presses nothing: the marks stay, the board stays open.
    grid->setFocus();
    QTest::keyClick(grid, key, modifiers);
    QCOMPARE(board->UndoList().size(), std::size_t(2));
    QVERIFY(board->isVisible());

    // On the focused Undo button it presses Undo, as Space does, once.
    auto* undo = board->findChild<QPushButton*>(QStringLiteral("Button1"));
    undo->setFocus();
    QTest::keyClick(undo, key, modifiers);
    // Two marks less one press leaves 1. A key that pressed the button twice would leave 0 and
    // clear the first mark too.
    QCOMPARE(board->UndoList().size(), std::size_t(1));
    QCOMPARE(grid->Cells(0, 0), QString());
    QCOMPARE(grid->Cells(1, 1), QStringLiteral("+"));
    QVERIFY(board->isVisible());
}

void BoardsTest::recordDescribesItsWindow_data()
{
    addBoardRows();
}

// A board's record and its window description agree: what the record says of
// the window is what the window is.
void BoardsTest::recordDescribesItsWindow()
{
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    QVERIFY(board);
    // QCOMPARE compares two C strings by their text, not by their addresses.
    QCOMPARE(board->metaObject()->className(), record->className);
    QCOMPARE(board->findChild<TPanel*>(QStringLiteral("Panel2"))->geometry(), record->outerPanel);
    QCOMPARE(recordMismatches(*record, *board, board->grids(), board->labels()), QStringList());
}

// The check finds a record that has drifted from its window description.
void BoardsTest::recordCheckFindsWhatDisagrees_data()
{
    // The change column is a keyword that the test turns into one edit of the record. A new row
    // needs a matching branch there, or the record stays as it was and no message is found.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("mismatch");
    QTest::newRow("grid place missing") << "place" << "5 grid places for 6 grids";
    // Messages count grids from 1, so the last of the six places belongs to grid 6, Box6.
    QTest::newRow("place beyond the headers") << "far" << "grid 6 (Box6): its place has no column or row labels";
    QTest::newRow("row label missing") << "row" << "grid 1 (box1): 3 row labels for 4 rows";
    QTest::newRow("label named twice") << "twice" << "label Label17 named more than once";
    QTest::newRow("label unknown") << "unknown" << "no label Label99";
    QTest::newRow("splitter") << "splitter" << "resizable header without Splitter1";
}

void BoardsTest::recordCheckFindsWhatDisagrees()
{
    QFETCH(QString, change);
    QFETCH(QString, mismatch);
    auto board = showBoardOf(fourItemBoard());
    QVERIFY(board);
    // Headers and places are copies, so the edits below leave the record of the four-item board
    // untouched for other tests. The window itself is built from that unedited record.
    BoardRecord::GridHeaderNames headers = fourItemBoard().headers;
    QList<QPoint> places = fourItemBoard().gridPlaces;
    bool resizable = false;
    if (change == "place") places.removeLast();
    if (change == "far") places.last() = {0, 3};
    if (change == "row") headers.rowLabels[0].removeLast();
    if (change == "twice") headers.rowLabels[1][0] = QStringLiteral("Label17");
    if (change == "unknown") headers.rowLabels[0][0] = QStringLiteral("Label99");
    if (change == "splitter") resizable = true;
    // Only the copied places and headers and the splitter flag carry meaning here; the other
    // fields are fillers, and with no create function this record serves for comparison only.
    // Designated initializers must follow the order in which BoardRecord declares its fields.
    const BoardRecord drifted{
        .name = "drifted",
        .className = "TBoard",
        .launcherButton = "",
        .launcherCaption = {},
        .create = nullptr,
        .buildWindow = nullptr,
        .placement = {},
        .outerSize = {},
        .windowFontPixels = 0,
        .outerPanelFollowsWindow = false,
        .outerPanel = {},
        .gridPlaces = places,
        .asksFirst = false,
        .rotatedLabelPixels = 0,
        .itemRenaming = BoardRecord::ItemRenaming::LeftClick,
        .rotatedLabelBase = {BoardRecord::RotatedLabelBase::From::HeaderTop, 0},
        .rowLabelRightEdge = 0,
        .headers = headers,
        .headerResizable = resizable,
    };
    // The expected message must equal one whole entry of the list, not just part of one. Further
    // entries are allowed, and a failure prints all that were found.
    const QStringList found = recordMismatches(drifted, *board, board->grids(), board->labels());
    QVERIFY2(found.contains(mismatch), qPrintable(found.join(QStringLiteral("; "))));
}

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BoardsTest)
#include "tst_boards.moc"
