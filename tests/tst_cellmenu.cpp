// The keyboard's form of every mouse action on the labels: the context-menu
// key or Shift+F10 on a grid opens a menu for its selected cell, whose
// entries run the very editor the mouse runs (same question, same result),
// copy names with the drag's rules, and change nothing when Escape closes it.

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include "FakeDialogs.h"
#include "HeardAnnouncements.h"
#include "TestSupport.h"
#include "boards/BoardList.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "controls/ALabel.h"
#include "platform/TLabel.h"
#include "platform/VirtualKey.h"

namespace {

TLabel* labelNamed(const QWidget* board, const QString& name)
{
    return name.isEmpty() ? nullptr : board->findChild<TLabel*>(name);
}

// Opens the menu of grid's cell (col, row) with a key, as the user does.
QMenu* openMenu(TLogigram* grid, int col, int row, bool shiftF10 = false)
{
    clickCell(grid, col, row);
    if (shiftF10)
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    else
        QTest::keyClick(grid, Qt::Key_Menu);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
        return nullptr;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The entries as a screen reader reads them, through the menu's
// accessibility; a submenu's entry as "title > entry, entry, ...".
QStringList spokenEntries(QMenu* menu)
{
    QStringList entries;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; iface && i < iface->childCount(); ++i) entries << iface->child(i)->text(QAccessible::Name);
    return entries;
}

QAction* entryStartingWith(QMenu* menu, const QString& start)
{
    for (QAction* action : menu->actions())
        if (action->text().remove(u'&').startsWith(start)) return action;
    return nullptr;
}

// Chooses an entry with the keyboard: to it, then Return.
void choose(QMenu* menu, QAction* action)
{
    QVERIFY(action);
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

// Chooses an entry of a submenu: to the submenu, Right to open it, to the
// entry, Return.
void chooseIn(QMenu* menu, QAction* submenu, QAction* action)
{
    QVERIFY(submenu && submenu->menu() && action);
    menu->setActiveAction(submenu);
    QTest::keyClick(menu, Qt::Key_Right);
    QTRY_VERIFY(submenu->menu()->isVisible());
    choose(submenu->menu(), action);
}

struct Question {
    QString kind, title, text, preset, description;
    bool operator==(const Question&) const = default;
};

QList<Question> questionsOf(const FakeDialogs& fake)
{
    QList<Question> result;
    for (const FakeDialogs::Question& q : fake.asked) result.append({q.kind, q.title, q.text, q.preset, q.description});
    return result;
}

}  // namespace

class tst_CellMenu : public QObject {
    Q_OBJECT

private slots:
    void menuNamesTheSelectedCellsLabels_data();
    void menuNamesTheSelectedCellsLabels();
    void entryRunsTheMouseEditor_data();
    void entryRunsTheMouseEditor();
    void copyingFollowsTheDragRules();
    void copyListIsInBoardOrderAndJumpsByLetters();
    void copyingAnUnnamedItemAsksForAName_data();
    void copyingAnUnnamedItemAsksForAName();
    void escapeChangesNothing();
    void keysStillReachGridAndBoard();
    void rightPressOnAGridOpensNothing();
};

void tst_CellMenu::menuNamesTheSelectedCellsLabels_data()
{
    QTest::addColumn<const BoardRecord*>("kind");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("entries");
    // Below a separator, the readings of the board, each with its key.
    const QStringList readings{"", "Read the row\tR", "Read the column\tC", "Read the grid\tG", "Where X marks\tW"};
    // An item or category not named yet is named by its place, as the grids
    // name it.
    QTest::newRow("eight, second grid") << &eightItemBoard() << "Box2" << 7 << 2
                                        << QStringList{"Rename row item: row 3 of grids 1 and 2, not named yet",
                                                       "Rename column item: column 8 of grid 2, not named yet"} +
                                               readings;
    QTest::newRow("four, bottom grid")
        << &fourItemBoard() << "Box6" << 0 << 3
        << QStringList{"Rename row item: row 4 of grid 6, not named yet",
                       "Rename column item: column 1 of grids 1, 4 and 6, not named yet"} +
               readings;
    // The row item and the column item can take another item's name;
    // ALabel15, over box3's last column, takes none.
    QTest::newRow("five, top left grid")
        << &fiveItemBoard() << "box1" << 1 << 0
        << QStringList{"Rename row item: row 1 of grids 1, 2 and 3, not named yet",
                       "Rename column item: column 2 of grids 1, 4 and 6, not named yet",
                       "Rename row category: row group 1, not named yet",
                       "Rename column category: column group 1, not named yet",
                       "Copy a name onto row item: row 1 of grids 1, 2 and 3, not named yet; Right opens the list",
                       "Copy a name onto column item: column 2 of grids 1, 4 and 6, not named yet; Right opens the "
                       "list"} +
               readings;
    QTest::newRow("five, ALabel15's column")
        << &fiveItemBoard() << "box3" << 4 << 4
        << QStringList{"Rename row item: row 5 of grids 1, 2 and 3, not named yet",
                       "Rename column item: column 5 of grid 3, not named yet",
                       "Rename row category: row group 1, not named yet",
                       "Rename column category: column group 3, not named yet",
                       "Copy a name onto row item: row 5 of grids 1, 2 and 3, not named yet; Right opens the list"} +
               readings;
}

void tst_CellMenu::menuNamesTheSelectedCellsLabels()
{
    QFETCH(const BoardRecord*, kind);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QStringList, entries);
    FakeDialogs fake;
    auto board = showBoardOf(*kind);
    QVERIFY(board);
    QMenu* menu = openMenu(gridNamed(board.get(), qPrintable(grid)), col, row);
    QVERIFY(menu);
    QCOMPARE(spokenEntries(menu), entries);
    // The keys start at the first entry.
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    QTest::keyClick(menu, Qt::Key_Escape);
}

void tst_CellMenu::entryRunsTheMouseEditor_data()
{
    QTest::addColumn<const BoardRecord*>("kind");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("eight, row item") << &eightItemBoard() << "box1" << 3 << 5 << "Rename row item"
                                     << "Label22" << false;
    QTest::newRow("eight, column item") << &eightItemBoard() << "Box2" << 2 << 0 << "Rename column item"
                                        << "ALabel11" << true;
    QTest::newRow("four, row item") << &fourItemBoard() << "box4" << 0 << 1 << "Rename row item"
                                    << "Label2" << false;
    QTest::newRow("four, column item") << &fourItemBoard() << "Box2" << 3 << 0 << "Rename column item"
                                       << "ALabel9" << false;
    QTest::newRow("five, row item") << &fiveItemBoard() << "Box5" << 2 << 3 << "Rename row item"
                                    << "Label4" << true;
    QTest::newRow("five, column item") << &fiveItemBoard() << "box3" << 4 << 0 << "Rename column item"
                                       << "ALabel15" << false;
    QTest::newRow("five, row category") << &fiveItemBoard() << "Box6" << 0 << 0 << "Rename row category"
                                        << "ALabel4" << false;
    QTest::newRow("five, column category") << &fiveItemBoard() << "Box2" << 0 << 0 << "Rename column category"
                                           << "Label12" << false;
    // Every board: the items naming its last grid's last cell, as its record
    // names them.
    for (const BoardRecord* board : boardList()) {
        const DescribedGrid last = describedGrids(*board).constLast();
        const QPoint place = board->gridPlaces.constLast();
        const QPoint cell(last.cells.width() - 1, last.cells.height() - 1);
        QTest::addRow("%s, last cell's row item", board->name)
            << board << last.name << cell.x() << cell.y() << "Rename row item"
            << board->headers.rowLabels.value(place.y()).value(cell.y()) << false;
        QTest::addRow("%s, last cell's column item", board->name)
            << board << last.name << cell.x() << cell.y() << "Rename column item"
            << board->headers.columnLabels.value(place.x()).value(cell.x()) << true;
    }
}

void tst_CellMenu::entryRunsTheMouseEditor()
{
    QFETCH(const BoardRecord*, kind);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(bool, shiftF10);
    const QString name = QStringLiteral("Mevrouw de Vries");

    // The mouse, on a board of its own.
    QList<Question> mouseQuestions;
    QRect mouseGeometry;
    {
        FakeDialogs fake;
        auto board = showBoardOf(*kind);
        QVERIFY(board);
        fake.inputs << name;
        renameByMouse(*kind, labelNamed(board.get(), label));
        QCOMPARE(labelNamed(board.get(), label)->Caption(), name);
        settle();  // a rotated label takes its turned size as it paints
        mouseQuestions = questionsOf(fake);
        mouseGeometry = labelNamed(board.get(), label)->geometry();
    }

    FakeDialogs fake;
    auto board = showBoardOf(*kind);
    QVERIFY(board);
    TLabel* target = labelNamed(board.get(), label);
    QMenu* menu = openMenu(gridNamed(board.get(), qPrintable(grid)), col, row, shiftF10);
    QVERIFY(menu);
    QAction* action = entryStartingWith(menu, entry);
    QVERIFY(action);
    // The entry names the label it renames; none is named yet.
    QVERIFY2(action->text().endsWith(QStringLiteral(", not named yet")), qPrintable(action->text()));
    fake.inputs << name;
    choose(menu, action);
    // The editor runs once the menu has closed.
    QCOMPARE(fake.asked.size(), 0);
    QVERIFY(!QApplication::activePopupWidget());
    QTRY_COMPARE(target->Caption(), name);
    settle();
    QCOMPARE(questionsOf(fake), mouseQuestions);
    QCOMPARE(target->geometry(), mouseGeometry);
}

void tst_CellMenu::copyingFollowsTheDragRules()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLabel* source = labelNamed(board.get(), "Label18");
    TLabel* target = labelNamed(board.get(), "ALabel12");
    fake.inputs << QStringLiteral("Bert");
    renameByMouse(fiveItemBoard(), source);
    HeardAnnouncements reader;

    // box3's column 1 is named by ALabel12: copy Label18's name onto it.
    QMenu* menu = openMenu(gridNamed(board.get(), "box3"), 1, 3);
    QVERIFY(menu);
    QAction* copy = entryStartingWith(menu, "Copy a name onto column item");
    QVERIFY(copy && copy->menu());
    // Every other item label is offered, ALabel15 too (it can be dragged,
    // though nothing can be dropped on it); the target itself is not.
    const QList<QAction*> sources = copy->menu()->actions();
    QCOMPARE(sources.size(), 29);
    QAction* bert = entryStartingWith(copy->menu(), "Bert");
    QVERIFY(bert);
    QCOMPARE(bert->text(), QStringLiteral("Bert, row 2 of grids 1, 2 and 3"));
    QVERIFY(entryStartingWith(copy->menu(), "column 5 of grid 3, not named yet"));  // ALabel15
    for (QAction* action : sources) QVERIFY(!action->text().contains("column 2 of grid 3"));
    chooseIn(menu, copy, bert);
    QTRY_COMPARE(target->Caption(), QStringLiteral("Bert"));
    // Said once done: what was copied where. (With Qt 6.8 the grid the
    // focus goes back to is named as well.)
    QCOMPARE(reader.words().filter(QStringLiteral(" copied onto ")),
             QStringList{"Bert copied onto column 2 of grid 3"});
    QCOMPARE(source->Caption(), QStringLiteral("Bert"));
    QCOMPARE(fake.count("input"), 1);  // only the rename of the source asked
    QCOMPARE(board->DroppedCaption, QString());
    QVERIFY(!QApplication::activePopupWidget());

    // Nothing can be copied onto ALabel15, as nothing can be dropped on it.
    menu = openMenu(gridNamed(board.get(), "box3"), 4, 3);
    QVERIFY(menu);
    QVERIFY(!entryStartingWith(menu, "Copy a name onto column item"));
    QVERIFY(entryStartingWith(menu, "Copy a name onto row item"));
    QTest::keyClick(menu, Qt::Key_Escape);

    // Placed as the rotated label's editor places that name when typed.
    settle();
    {
        FakeDialogs typed;
        auto other = showBoard<TFRLogi_vier_vijf>();
        QVERIFY(other);
        typed.inputs << QStringLiteral("Bert");
        renameByMouse(fiveItemBoard(), labelNamed(other.get(), "ALabel12"));
        settle();
        QCOMPARE(target->geometry(), labelNamed(other.get(), "ALabel12")->geometry());
    }
}

void tst_CellMenu::copyListIsInBoardOrderAndJumpsByLetters()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    fake.inputs << QStringLiteral("Lith") << QStringLiteral("Lara") << QStringLiteral("Mo");
    for (const char* name : {"Label9", "ALabel7", "Label2"})
        renameByMouse(fiveItemBoard(), labelNamed(board.get(), name));
    HeardAnnouncements reader;

    QMenu* menu = openMenu(gridNamed(board.get(), "box1"), 0, 0);
    QVERIFY(menu);
    QAction* copy = entryStartingWith(menu, "Copy a name onto row item");
    QVERIFY(copy && copy->menu());
    menu->setActiveAction(copy);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* list = copy->menu();
    QTRY_VERIFY(list->isVisible());

    // As the board reads from its top left: the items over the columns,
    // group by group from the left, then those beside the rows from the top
    // (row 1 of the top grids, the target, is left out).
    QStringList entries;
    for (QAction* action : list->actions()) entries << action->text();
    QCOMPARE(entries.size(), 29);
    QCOMPARE(entries.at(0), QStringLiteral("column 1 of grids 1, 4 and 6, not named yet"));
    QCOMPARE(entries.at(6), QStringLiteral("Lara, column 2 of grids 2 and 5"));
    QCOMPARE(entries.at(14), QStringLiteral("column 5 of grid 3, not named yet"));
    QCOMPARE(entries.at(15), QStringLiteral("row 2 of grids 1, 2 and 3, not named yet"));
    QCOMPARE(entries.at(20), QStringLiteral("Mo, row 2 of grids 4 and 5"));
    QCOMPARE(entries.at(28), QStringLiteral("row 5 of grid 6, not named yet"));

    // Letters typed find a name by its start; the same letter again steps
    // to the next name starting with it.
    const auto typed = [list](const char* letters) {
        QTest::keyClicks(list, QString::fromLatin1(letters));
        return list->activeAction() ? list->activeAction()->text() : QString();
    };
    QCOMPARE(typed("l"), QStringLiteral("Lara, column 2 of grids 2 and 5"));
    QCOMPARE(typed("i"), QStringLiteral("Lith, row 4 of grid 6"));
    QCOMPARE(typed("l"), QStringLiteral("Lara, column 2 of grids 2 and 5"));
    QCOMPARE(typed("l"), QStringLiteral("Lith, row 4 of grid 6"));
    QCOMPARE(typed("x"), QStringLiteral("Lith, row 4 of grid 6"));  // nothing starts so
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(typed("MO"), QStringLiteral("Mo, row 2 of grids 4 and 5"));
    QVERIFY(list->isVisible());  // a letter only moves

    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(labelNamed(board.get(), "Label17")->Caption(), QStringLiteral("Mo"));
    QCOMPARE(reader.words().filter(QStringLiteral(" copied onto ")),
             QStringList{"Mo copied onto row 1 of grids 1, 2 and 3"});
}

void tst_CellMenu::copyingAnUnnamedItemAsksForAName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("emptied");
    // A label still holding its designed caption has no name to copy, and
    // neither has one the user emptied.
    QTest::newRow("designed caption") << "Label8" << "row 3 of grid 6, not named yet" << false;
    QTest::newRow("emptied") << "Label7" << "row 2 of grid 6, not named yet" << true;
}

void tst_CellMenu::copyingAnUnnamedItemAsksForAName()
{
    QFETCH(QString, source);
    QFETCH(QString, entry);
    QFETCH(bool, emptied);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLabel* target = labelNamed(board.get(), "Label1");
    if (emptied) {
        fake.inputs << QString();
        renameByMouse(fiveItemBoard(), labelNamed(board.get(), source));
    }
    const QString sourceCaption = labelNamed(board.get(), source)->Caption();
    HeardAnnouncements reader;

    QMenu* menu = openMenu(gridNamed(board.get(), "Box5"), 0, 0);
    QVERIFY(menu);
    QAction* copy = entryStartingWith(menu, "Copy a name onto row item");
    QVERIFY(copy && copy->menu());
    QAction* unnamed = entryStartingWith(copy->menu(), entry);
    QVERIFY(unnamed);
    // The target's editor asks, as a right press on the target would.
    fake.inputs << QStringLiteral("Carla");
    chooseIn(menu, copy, unnamed);
    QTRY_COMPARE(target->Caption(), QStringLiteral("Carla"));
    QCOMPARE(fake.asked.last().title, QStringLiteral("naam"));
    QCOMPARE(fake.asked.last().preset, QStringLiteral("1"));
    QCOMPARE(labelNamed(board.get(), source)->Caption(), sourceCaption);
    QCOMPARE(reader.words().filter(QStringLiteral(" copied onto ")), QStringList());  // nothing was copied
}

void tst_CellMenu::escapeChangesNothing()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLogigram* grid = gridNamed(board.get(), "Box2");
    const QList<QByteArray> before = freshLayoutLines(fiveItemBoard());
    QMenu* menu = openMenu(grid, 2, 2);
    QVERIFY(menu);
    menu->setActiveAction(entryStartingWith(menu, "Rename row item"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    settle();
    QCOMPARE(fake.asked.size(), 0);
    QVERIFY(grid->hasFocus());
    QCOMPARE(gridText(grid), QStringLiteral("...../...../...../...../....."));
    for (qsizetype i = 0; i < board->labels().size(); ++i)
        QVERIFY(layoutLine(board->labels().at(i)->Top(), board->labels().at(i)->Left(),
                           board->labels().at(i)->Caption().toLatin1()) == before.at(i));
}

void tst_CellMenu::keysStillReachGridAndBoard()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLogigram* grid = gridNamed(board.get(), "box4");
    QList<quint16> keys;
    connect(grid, &TLogigram::OnKeyDown, this, [&](QObject*, quint16& key, Qt::KeyboardModifiers) { keys << key; });
    for (const bool shiftF10 : {false, true}) {
        QMenu* menu = openMenu(grid, 3, 1, shiftF10);
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Both keys reported as the grid reports any key.
    const QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    const QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    const QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(keys, (QList<quint16>{vk::fromEvent(menuKey), vk::fromEvent(shift), vk::fromEvent(f10)}));
    QCOMPARE(gridText(grid), QStringLiteral("...../...../...../...../....."));
    QCOMPARE(grid->Col(), 3);
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(fake.asked.size(), 0);
}

void tst_CellMenu::rightPressOnAGridOpensNothing()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLogigram* grid = gridNamed(board.get(), "box1");
    clickCell(grid, 1, 1);
    const QPoint centre = grid->cellRect(2, 2).center();
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, centre);
    // Whatever window system turns a right press into a context menu event.
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, grid->mapToGlobal(centre));
    QApplication::sendEvent(grid, &event);
    settle();
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(fake.asked.size(), 0);
}

QTEST_MAIN(tst_CellMenu)
#include "tst_cellmenu.moc"
