// What a screen reader finds on the boards: every grid a table of cells named
// by the pairing they stand for and their marks, with the
// labels naming their rows and columns as header cells, the selected cell
// selected and focused, an event for each written mark, each move of the
// selection and each renamed header, grids named by their place and the
// categories the user named, boards named as the launcher names them, labels
// named by their captions and renamable through their actions (which return
// before any dialog opens), and a puzzle that can be worked with the keyboard
// alone.

#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

#include "FakeDialogs.h"
#include "FileSupport.h"
#include "TestSupport.h"
#include "board/MarkSpeech.h"
#include "boards/BoardList.h"
#include "boards/FRMLogiTwee.h"
#include "boards/FRMLogi_vier_vier.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "controls/ALabel.h"
#include "controls/GridAccessible.h"
#include "controls/GridHeaders.h"
#include "platform/AccessibleEvents.h"
#include "platform/TLabel.h"

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* cellOf(TLogigram* grid, int col, int row)
{
    QAccessibleInterface* table = accessibleOf(grid);
    return table && table->tableInterface() ? table->tableInterface()->cellAt(row, col) : nullptr;
}

QString cellName(TLogigram* grid, int col, int row)
{
    QAccessibleInterface* cell = cellOf(grid, col, row);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

// The mark a cell's accessible name ends with: "yes", "no" or "unmarked".
QString cellMark(TLogigram* grid, int col, int row)
{
    return cellName(grid, col, row).section(QStringLiteral(": "), -1);
}

// The one label a header list holds; null when it holds none or more.
TLabel* headerLabel(const QList<QAccessibleInterface*>& headers)
{
    return headers.size() == 1 ? qobject_cast<TLabel*>(headers.first()->object()) : nullptr;
}

// Renames a label through its own editor, as the user does: a click, or on
// the five-item board's item labels a right click.
void rename(TBoard* board, const char* labelName, const QString& caption, FakeDialogs& fake)
{
    auto* label = board->findChild<TLabel*>(QLatin1String(labelName));
    QVERIFY2(label, labelName);
    fake.inputs << caption;
    const bool rightButton = qobject_cast<TFRLogi_vier_vijf*>(board) && label->Tag() != 0;
    const bool rowItem = qobject_cast<TFRLogi_vier_vijf*>(board) && label->parentWidget()->objectName() == "Panel4" &&
                         !qobject_cast<TALabel*>(label);
    if (rightButton || rowItem)
        QTest::mousePress(label, Qt::RightButton);
    else
        QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(label->Caption(), caption);
}

// One event as assistive technology received it, resolved while it was
// delivered: the object, and for a cell event the cell's place and name.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int col = -1;
    int row = -1;
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
    QObject* window = nullptr;  // the window it is in
};

QList<Heard> heard;

void recordEvent(QAccessibleEvent* event)
{
    Heard h{event->type(), event->object(), -1, -1, QString()};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        h.name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        if (QAccessibleInterface* iface = event->accessibleInterface()) h.window = iface->window();
        heard.append(h);
        return;
    }
#endif
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
            h.col = cell->columnIndex();
            h.row = cell->rowIndex();
        }
        h.name = iface->text(QAccessible::Name);
        h.role = iface->role();
        h.window = iface->window();
    }
    heard.append(h);
}

// Listens as a screen reader would, for its lifetime. (Qt's offscreen
// platform never activates assistive technology, so it listens at the tap.)
struct ScreenReader {
    ScreenReader()
    {
        heard.clear();
        previous = accessibility::setEventTap(recordEvent);
    }
    ~ScreenReader() { accessibility::setEventTap(previous); }
    QList<Heard> of(QAccessible::Event type) const
    {
        QList<Heard> found;
        for (const Heard& h : std::as_const(heard))
            if (h.type == type) found.append(h);
        return found;
    }
    // Whether h is words announced in window: Qt's announcement, or a
    // notification belonging to no widget that appeared there.
    static bool isAnnouncement(const Heard& h, QObject* window)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (h.type == QAccessible::Announcement) return h.window == window;
#endif
        return h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification && !h.object &&
               h.window == window;
    }
    // The words announced in window, in order.
    QStringList announced(QObject* window) const
    {
        QStringList words;
        for (const Heard& h : std::as_const(heard))
            if (isAnnouncement(h, window)) words.append(h.name);
        return words;
    }
    accessibility::EventTap previous;
};

// The cells heard under a new name (not the labels renamed with them).
QList<Heard> cellNamesChanged(const ScreenReader& reader)
{
    QList<Heard> cells = reader.of(QAccessible::NameChanged);
    cells.removeIf([](const Heard& h) { return h.col < 0; });
    return cells;
}

}  // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void everyGridIsATableOfItsCells_data();
    void everyGridIsATableOfItsCells();
    void cellsAreNamedByTheirPairingAndMark();
    void headersAreTheLabelsBesideTheRowAndAboveTheColumn_data();
    void headersAreTheLabelsBesideTheRowAndAboveTheColumn();
    void cellNameFollowsTheLabels();
    void renamedHeaderIsAnnouncedForEveryCellItNames();
    void gridsAreNamedByTheirPlace_data();
    void gridsAreNamedByTheirPlace();
    void renamedCategoryRenamesItsGrids();
    void selectedCellIsSelectedAndFocusedOnlyWithTheFocus();
    void noCellIsSelectedUntilTheUserSelectsOne();
    void writtenMarksAndSelectionMovesAreAnnounced();
    void focusingAGridAnnouncesItsSelectedCellLast();
    void labelsAreNamedByTheirCaptions_data();
    void labelsAreNamedByTheirCaptions();
    void labelNameFollowsAnEditedCaption();
    void labelActionsRenameLikeTheMouse_data();
    void labelActionsRenameLikeTheMouse();
    void whatAKeyDidIsAnnounced_data();
    void whatAKeyDidIsAnnounced();
    void whatUndoDidIsAnnounced_data();
    void whatUndoDidIsAnnounced();
    void puzzleCanBeWorkedWithTheKeyboardAlone_data();
    void puzzleCanBeWorkedWithTheKeyboardAlone();
    void xSaysHowManyCellsItChanged();
    void questionSaysWhatItIsAbout();
    void enteringAGridSaysWhereXMarks_data();
    void enteringAGridSaysWhereXMarks();
    void whereXMarksIsSaidInShortWhileUnchanged();
    void bulkChangeSendsOneNoticePerGridAndLabel_data();
    void bulkChangeSendsOneNoticePerGridAndLabel();
    void saveAndLoadAreAnnounced();
    void unnamedItemsAreReadByTheirPlace_data();
    void unnamedItemsAreReadByTheirPlace();
    void readingKeysSpeakTheBoardBackAndChangeNothing();
    void cellMenuOffersTheReadingsWithTheirKeys();
    void renamingBoxSaysWhichLabelItRenames_data();
    void renamingBoxSaysWhichLabelItRenames();
};

void tst_Accessibility::everyGridIsATableOfItsCells_data()
{
    addBoardRows();
}

void tst_Accessibility::everyGridIsATableOfItsCells()
{
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    QVERIFY(board);
    for (TLogigram* grid : board->grids()) {
        const int size = grid->ColCount();
        QCOMPARE(grid->RowCount(), size);
        QAccessibleInterface* table = accessibleOf(grid);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), size);
        QCOMPARE(cells->columnCount(), size);
        QCOMPARE(table->childCount(), size * size);
        QVERIFY(!cells->cellAt(size, 0));
        QVERIFY(!cells->cellAt(0, -1));

        // The last cell of the second row: row and column count from 0 and
        // do not swap; the cell covers the grid's cell on screen.
        QAccessibleInterface* cell = cells->cellAt(1, size - 1);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), size - 1);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->indexOfChild(cell), size + size - 1);
        QCOMPARE(table->child(size + size - 1), cell);
        const QRect onScreen(grid->mapToGlobal(grid->cellRect(size - 1, 1).topLeft()), QSize(25, 25));
        QCOMPARE(cell->rect(), onScreen);
        QCOMPARE(table->childAt(onScreen.center().x(), onScreen.center().y()), cell);
        QCOMPARE(cells->cellAt(1, size - 1), cell);  // the same interface every time
    }
}

void tst_Accessibility::cellsAreNamedByTheirPairingAndMark()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    mark(grid, 1, 2, 'x');
    mark(grid, 3, 0, '/');
    // A reader reading a whole row says each cell by its name alone: the
    // name says which items it pairs, and nothing more is said of it.
    QCOMPARE(cellName(grid, 1, 2), QStringLiteral("row 3, column 2: yes"));
    QCOMPARE(cellName(grid, 0, 2), QStringLiteral("row 3, column 1: no"));  // crossed out: same row
    QCOMPARE(cellName(grid, 1, 0), QStringLiteral("row 1, column 2: no"));  // and same column
    QCOMPARE(cellName(grid, 3, 0), QStringLiteral("row 1, column 4: no"));  // slash
    QCOMPARE(cellName(grid, 3, 3), QStringLiteral("row 4, column 4: unmarked"));
    QCOMPARE(cellName(board->grids().last(), 1, 2), QStringLiteral("row 3, column 2: unmarked"));
    for (const QPoint cell : {QPoint(1, 2), QPoint(0, 2), QPoint(3, 3)})
        QCOMPARE(cellOf(grid, cell.x(), cell.y())->text(QAccessible::Description), QString());
}

void tst_Accessibility::headersAreTheLabelsBesideTheRowAndAboveTheColumn_data()
{
    addBoardRows();
}

void tst_Accessibility::headersAreTheLabelsBesideTheRowAndAboveTheColumn()
{
    // Every cell's row header stands level with the cell's row, its column
    // header above the cell's column, on screen: the pairings a reader hears
    // are the ones the user sees. Every item label names something.
    QFETCH(const BoardRecord*, record);
    auto board = showBoardOf(*record);
    QVERIFY(board);
    QSet<TLabel*> used;
    for (TLogigram* grid : board->grids()) {
        QAccessibleTableInterface* table = accessibleOf(grid)->tableInterface();
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColCount(); ++col) {
                const QString where = QStringLiteral("%1 (%2, %3)").arg(grid->objectName()).arg(col).arg(row);
                QAccessibleTableCellInterface* cell = cellOf(grid, col, row)->tableCellInterface();
                TLabel* rowLabel = headerLabel(cell->rowHeaderCells());
                TLabel* columnLabel = headerLabel(cell->columnHeaderCells());
                QVERIFY2(rowLabel && columnLabel, qPrintable(where));
                QVERIFY2(!qobject_cast<TALabel*>(rowLabel), qPrintable(where));
                QVERIFY2(qobject_cast<TALabel*>(columnLabel), qPrintable(where));
                const QRect cellOnScreen(grid->mapToGlobal(grid->cellRect(col, row).topLeft()), QSize(27, 27));
                const QPoint rowLabelCentre = rowLabel->mapToGlobal(rowLabel->rect().center());
                const QPoint columnLabelCentre = columnLabel->mapToGlobal(columnLabel->rect().center());
                QVERIFY2(rowLabelCentre.y() >= cellOnScreen.top() && rowLabelCentre.y() <= cellOnScreen.bottom(),
                         qPrintable(where + " row " + rowLabel->objectName()));
                QVERIFY2(rowLabelCentre.x() < cellOnScreen.left(), qPrintable(where));
                QVERIFY2(columnLabelCentre.x() >= cellOnScreen.left() && columnLabelCentre.x() <= cellOnScreen.right(),
                         qPrintable(where + " column " + columnLabel->objectName()));
                QVERIFY2(columnLabelCentre.y() < cellOnScreen.top(), qPrintable(where));
                // Unnamed yet: each is read by its place.
                QCOMPARE(table->rowDescription(row), QStringLiteral("row %1").arg(row + 1));
                QCOMPARE(table->columnDescription(col), QStringLiteral("column %1").arg(col + 1));
                used << rowLabel << columnLabel;
            }
        }
    }
    const auto items = std::count_if(labelTable(*record).cbegin(), labelTable(*record).cend(),
                                     [](const ExpectedLabel& label) { return !label.category(); });
    QCOMPARE(used.size(), items);
}

void tst_Accessibility::cellNameFollowsTheLabels()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    QCOMPARE(cellName(grid, 0, 0), QStringLiteral("row 1, column 1: unmarked"));

    rename(board.get(), "Label17", QStringLiteral("Anna"), fake);
    rename(board.get(), "ALabel1", QStringLiteral("cat"), fake);
    QCOMPARE(cellName(grid, 0, 0), QStringLiteral("Anna, cat: unmarked"));
    mark(grid, 0, 0, 'x');
    QCOMPARE(cellName(grid, 0, 0), QStringLiteral("Anna, cat: yes"));
    QCOMPARE(cellName(grid, 1, 0), QStringLiteral("Anna, column 2: no"));
    QCOMPARE(cellName(grid, 0, 3), QStringLiteral("row 4, cat: no"));
    // The header cells read as the reader's table interface gives them.
    QAccessibleTableCellInterface* cell = cellOf(grid, 0, 0)->tableCellInterface();
    QCOMPARE(cell->rowHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Anna"));
    QCOMPARE(cell->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("cat"));
    // Grids in the same row of grids share the row's name, in the same column
    // of grids the column's.
    QCOMPARE(cellName(gridNamed(board.get(), "box3"), 0, 0), QStringLiteral("Anna, column 1: unmarked"));
    QCOMPARE(cellName(gridNamed(board.get(), "Box6"), 0, 1), QStringLiteral("row 2, cat: unmarked"));

    // A name without text is read by its place; the label shows "&&" as one
    // ampersand, and so says the reader.
    rename(board.get(), "Label18", QString(), fake);
    rename(board.get(), "Label19", QStringLiteral("Tom && Jerry"), fake);
    QCOMPARE(cellName(grid, 1, 1), QStringLiteral("row 2, column 2: unmarked"));
    QCOMPARE(cellName(grid, 0, 2), QStringLiteral("Tom & Jerry, cat: no"));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::renamedHeaderIsAnnouncedForEveryCellItNames()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    ScreenReader reader;
    // Label18 names row 1 of box1, Box2 and box3; each of their 15 cells is
    // heard with its new name, once the event loop runs.
    rename(board.get(), "Label18", QStringLiteral("Bert"), fake);
    QTRY_VERIFY(!cellNamesChanged(reader).isEmpty());
    settle();
    QList<Heard> described = cellNamesChanged(reader);
    QCOMPARE(described.size(), 15);
    QSet<QObject*> grids;
    for (const Heard& h : std::as_const(described)) {
        QCOMPARE(h.row, 1);
        grids << h.object;
    }
    QCOMPARE(grids, (QSet<QObject*>{gridNamed(board.get(), "box1"), gridNamed(board.get(), "Box2"),
                                    gridNamed(board.get(), "box3")}));
    QCOMPARE(cellName(gridNamed(board.get(), "box3"), 4, 1), QStringLiteral("Bert, column 5: unmarked"));

    // ALabel26 names column 4 of the left column of grids. Its editor sets
    // "d", "do", "dog": the reader hears each cell once, by its final name.
    heard.clear();
    rename(board.get(), "ALabel26", QStringLiteral("dog"), fake);
    QTRY_VERIFY(!cellNamesChanged(reader).isEmpty());
    settle();
    described = cellNamesChanged(reader);
    QCOMPARE(described.size(), 15);
    for (const Heard& h : std::as_const(described)) {
        QCOMPARE(h.col, 4);
        QVERIFY2(h.name.endsWith(QStringLiteral(", dog: unmarked")), qPrintable(h.name));
    }
    QCOMPARE(cellName(gridNamed(board.get(), "Box6"), 4, 0), QStringLiteral("row 1, dog: unmarked"));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::gridsAreNamedByTheirPlace_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("boardName");
    // Their place, and the places of the groups of items they pair: the top
    // row of grids pairs row group 1 with column groups 1, 2 and 3.
    const QStringList six{"grid 1 of 6, row group 1 and column group 1", "grid 2 of 6, row group 1 and column group 2",
                          "grid 3 of 6, row group 1 and column group 3", "grid 4 of 6, row group 2 and column group 1",
                          "grid 5 of 6, row group 2 and column group 2", "grid 6 of 6, row group 3 and column group 1"};
    QTest::newRow("four-item board") << &fourItemBoard() << six << "Logigram normaal 3 - 4";
    QTest::newRow("eight-item board") << &eightItemBoard()
                                      << QStringList{"grid 1 of 2, row group 1 and column group 1",
                                                     "grid 2 of 2, row group 1 and column group 2"}
                                      << "Vovuzuvorir 2";
    // Its categories still hold their designed captions ("A", "Label11"):
    // nobody has named them yet.
    QTest::newRow("five-item board") << &fiveItemBoard() << six << "Logigram normaal 3 - 5";
}

void tst_Accessibility::gridsAreNamedByTheirPlace()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QStringList, names);
    QFETCH(QString, boardName);
    auto board = showBoardOf(*record);
    QVERIFY(board);
    QStringList heardNames;
    for (TLogigram* grid : board->grids()) {
        heardNames << accessibleOf(grid)->text(QAccessible::Name);
        QCOMPARE(accessibleOf(grid)->text(QAccessible::Description), QString());
    }
    QCOMPARE(heardNames, names);
    // The board is called as the launcher calls it; its title stays as it was.
    QCOMPARE(accessibleOf(board.get())->text(QAccessible::Name), boardName);
    QVERIFY(board->windowTitle() != boardName);
}

void tst_Accessibility::renamedCategoryRenamesItsGrids()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    ScreenReader reader;
    rename(board.get(), "ALabel2", QStringLiteral("People"), fake);  // middle row of grids
    rename(board.get(), "Label11", QStringLiteral("Pets"), fake);    // left column of grids
    QTRY_VERIFY(!reader.of(QAccessible::NameChanged).isEmpty());
    settle();
    const auto nameOf = [&](const char* grid) {
        return accessibleOf(gridNamed(board.get(), grid))->text(QAccessible::Name);
    };
    QCOMPARE(nameOf("box4"), QStringLiteral("grid 4 of 6, People and Pets"));
    QCOMPARE(nameOf("Box5"), QStringLiteral("grid 5 of 6, People and column group 2"));
    QCOMPARE(nameOf("box1"), QStringLiteral("grid 1 of 6, row group 1 and Pets"));
    QCOMPARE(nameOf("Box2"), QStringLiteral("grid 2 of 6, row group 1 and column group 2"));
    QSet<QObject*> renamed;
    for (const Heard& h : reader.of(QAccessible::NameChanged))
        if (qobject_cast<TLogigram*>(h.object)) renamed << h.object;
    QCOMPARE(renamed, (QSet<QObject*>{gridNamed(board.get(), "box4"), gridNamed(board.get(), "Box5"),
                                      gridNamed(board.get(), "box1"), gridNamed(board.get(), "Box6")}));

    // A category emptied, or given back its designed caption, has no name.
    rename(board.get(), "ALabel2", QString(), fake);
    QCOMPARE(nameOf("box4"), QStringLiteral("grid 4 of 6, row group 2 and Pets"));
    rename(board.get(), "Label11", QStringLiteral("Label11"), fake);
    QCOMPARE(nameOf("box4"), QStringLiteral("grid 4 of 6, row group 2 and column group 1"));
    QCOMPARE(accessibleOf(gridNamed(board.get(), "box4"))->text(QAccessible::Description), QString());
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::selectedCellIsSelectedAndFocusedOnlyWithTheFocus()
{
    auto board = showBoard<TFRLogiTwee>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    QAccessibleInterface* table = accessibleOf(grid);
    clickCell(grid, 5, 3);
    QVERIFY(grid->hasFocus());
    QAccessibleInterface* cell = cellOf(grid, 5, 3);
    QVERIFY(cell->state().selected);
    QVERIFY(cell->state().focused);
    QVERIFY(cell->tableCellInterface()->isSelected());
    QVERIFY(!cellOf(grid, 5, 4)->state().selected);
    QVERIFY(!cellOf(grid, 0, 0)->state().focused);
    QCOMPARE(table->focusChild(), cell);
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{cell});

    // A Shift+click selects a range; the focus stays on the selected cell.
    clickCell(grid, 6, 4, Qt::ShiftModifier);
    QCOMPARE(table->tableInterface()->selectedCellCount(), 4);
    QVERIFY(cellOf(grid, 6, 4)->state().selected);
    QVERIFY(!cellOf(grid, 6, 4)->state().focused);
    QVERIFY(cell->state().focused);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The selection the reader takes the focus from: the selected cell first.
    QAccessibleSelectionInterface* selection = table->selectionInterface();
    QVERIFY(selection);
    QCOMPARE(selection->selectedItemCount(), 4);
    QCOMPARE(selection->selectedItems().first(), cell);
    QVERIFY(!selection->clear());
#endif

    // Without the focus the cell stays selected but is no longer focused.
    board->grids().last()->setFocus();
    QVERIFY(cell->state().selected);
    QVERIFY(!cell->state().focused);
    QVERIFY(!table->focusChild());
}

void tst_Accessibility::noCellIsSelectedUntilTheUserSelectsOne()
{
    // As a board opens, its grids show a cell selected that X does not mark:
    // a screen reader hears of no cell selected or focused, in any grid.
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    ScreenReader reader;
    TLogigram* first = board->grids().first();
    TLogigram* second = board->grids().at(1);
    board->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    first->setFocus(Qt::TabFocusReason);
    settle();
    QVERIFY(first->hasFocus());
    for (TLogigram* grid : {first, second}) {
        QAccessibleInterface* table = accessibleOf(grid);
        QVERIFY(!table->focusChild());
        QCOMPARE(table->tableInterface()->selectedCellCount(), 0);
        QVERIFY(table->tableInterface()->selectedCells().isEmpty());
        QVERIFY(!table->tableInterface()->isRowSelected(0));
        QVERIFY(!cellOf(grid, 0, 0)->state().selected);
        QVERIFY(!cellOf(grid, 0, 0)->state().focused);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(table->selectionInterface()->selectedItemCount(), 0);
        QVERIFY(table->selectionInterface()->selectedItems().isEmpty());
#endif
    }
    for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::Selection})
        for (const Heard& h : reader.of(type)) QCOMPARE(h.col, -1);

    // A key that selects nothing (Left on the first column) leaves it so.
    QTest::keyClick(first, Qt::Key_Left);
    settle();
    QVERIFY(!accessibleOf(first)->focusChild());

    // The first selection is the cell X marks, in the grid it was made in;
    // another grid shows its own selected cell again.
    QTest::keyClick(first, Qt::Key_Right);
    settle();
    QCOMPARE(accessibleOf(first)->focusChild(), cellOf(first, 1, 0));
    QVERIFY(cellOf(first, 1, 0)->state().selected);
    const Heard focus = reader.of(QAccessible::Focus).last();
    QCOMPARE(QPoint(focus.col, focus.row), QPoint(1, 0));
    QVERIFY(cellOf(second, 0, 0)->state().selected);
}

void tst_Accessibility::writtenMarksAndSelectionMovesAreAnnounced()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().at(1);
    clickCell(grid, 2, 1);
    QVERIFY(grid->hasFocus());

    ScreenReader reader;
    pressKey(grid, Qt::Key_X);
    // The yes mark and the six crossed-out cells of its row and column, each
    // heard under its new name.
    QList<Heard> names = reader.of(QAccessible::NameChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 sends the new name along, and a screen reader would say the
    // focused cell's beside the board's words for X: it is told once the
    // focus has left the cell, before any row read can meet it.
    QCOMPARE(names.size(), 6);
    for (const Heard& h : std::as_const(names)) QVERIFY(QPoint(h.col, h.row) != QPoint(2, 1));
#else
    QCOMPARE(names.size(), 7);
    QCOMPARE(names.first().object, grid);
    QCOMPARE(QPoint(names.first().col, names.first().row), QPoint(2, 1));
    QCOMPARE(names.first().name, QStringLiteral("row 2, column 3: yes"));
    names.removeFirst();
#endif
    for (const Heard& h : std::as_const(names)) {
        QVERIFY(h.col == 2 || h.row == 1);
        QVERIFY2(h.name.endsWith(QStringLiteral(": no")), qPrintable(h.name));
    }

    // An arrow key moves the focus to the next cell, and the reader hears it.
    heard.clear();
    pressKey(grid, Qt::Key_Down);
    const QList<Heard> focus = reader.of(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    QCOMPARE(QPoint(focus.last().col, focus.last().row), QPoint(2, 2));
    const QList<Heard> told = reader.of(QAccessible::NameChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Now the marked cell's new name, after the focus has moved on.
    QCOMPARE(told.size(), 1);
    QCOMPARE(QPoint(told.first().col, told.first().row), QPoint(2, 1));
    QCOMPARE(told.first().name, QStringLiteral("row 2, column 3: yes"));
    const auto firstOf = [](QAccessible::Event type) {
        return std::find_if(heard.cbegin(), heard.cend(), [type](const Heard& h) { return h.type == type; }) -
               heard.cbegin();
    };
    QVERIFY(firstOf(QAccessible::NameChanged) > firstOf(QAccessible::Focus));
#else
    QVERIFY(told.isEmpty());
#endif

    // A slash on the focused cell, then Tab out of the grid: told as the
    // focus leaves the grid (Qt 6.8), once.
    pressKey(grid, Qt::Key_Right);
    heard.clear();
    pressKey(grid, Qt::Key_Slash);
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());
    settle();
    const QList<Heard> slashed = reader.of(QAccessible::NameChanged);
    QCOMPARE(slashed.size(), 1);
    QCOMPARE(slashed.first().name, QStringLiteral("row 3, column 4: no"));

    // Undo empties the grids and writes them again: no event for any cell,
    // but the grid hands out new cells, which a reader asks afresh (its
    // copies of the old ones' names would be out of date); an old one still
    // reads the grid as it is.
    QAccessibleInterface* before = cellOf(grid, 3, 2);
    heard.clear();
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(gridText(grid), QStringLiteral("..-./--+-/..-./..-."));
    QVERIFY(!reader.of(QAccessible::TableModelChanged).isEmpty());
    QVERIFY(reader.of(QAccessible::NameChanged).isEmpty());
    QVERIFY(cellOf(grid, 3, 2) != before);
    QCOMPARE(cellOf(grid, 3, 2), cellOf(grid, 3, 2));
    QVERIFY(before->isValid());
    QCOMPARE(before->text(QAccessible::Name), QStringLiteral("row 3, column 4: unmarked"));
    QCOMPARE(cellName(grid, 2, 1), QStringLiteral("row 2, column 3: yes"));
}

void tst_Accessibility::focusingAGridAnnouncesItsSelectedCellLast()
{
    auto board = showBoard<TFRLogiTwee>();
    QVERIFY(board);
    TLogigram* first = board->grids().first();
    TLogigram* second = board->grids().last();
    clickCell(second, 4, 6);
    first->setFocus();

    ScreenReader reader;
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    // The cell comes from the event loop, after Qt has announced the grid.
    QTRY_VERIFY(!reader.of(QAccessible::Focus).isEmpty());
    const Heard focus = reader.of(QAccessible::Focus).last();
    QCOMPARE(focus.object, second);
    QCOMPARE(QPoint(focus.col, focus.row), QPoint(4, 6));

    // Gone before the event loop runs: the focus moved on, nothing is heard.
    heard.clear();
    QTest::keyClick(second, Qt::Key_Tab);
    second->setFocus();
    first->setFocus();
    // The announcements are queued calls: every one of them runs here.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    const QList<Heard> later = reader.of(QAccessible::Focus);
    QCOMPARE(later.size(), 1);
    QCOMPARE(later.first().object, first);
}

void tst_Accessibility::labelsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << false << "Anna"
                           << "Anna";
    QTest::newRow("empty") << false << ""
                           << "";
    // A plain label shows "&&" as one ampersand and hides a lone marker.
    QTest::newRow("plain, shortcut markers") << false << "Jan && &Piet &"
                                             << "Jan & Piet ";
    // A rotated label draws every ampersand, and no more than 255 characters.
    QTest::newRow("rotated, ampersands") << true << "Jan && &Piet"
                                         << "Jan && &Piet";
    QTest::newRow("rotated, long") << true << QString(300, u'w') << QString(255, u'w');
}

void tst_Accessibility::labelsAreNamedByTheirCaptions()
{
    QFETCH(bool, rotated);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QWidget window;
    TLabel* label = rotated ? new TALabel(&window) : new TLabel(&window);
    label->setCaption(caption);
    QAccessibleInterface* iface = accessibleOf(label);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void tst_Accessibility::labelNameFollowsAnEditedCaption()
{
    // A label of a board is named by its caption once the user has named
    // it; until then by its place, as the cells it heads are read.
    FakeDialogs fake;
    auto board = showBoard<TFRLogiTwee>();
    QVERIFY(board);
    for (TLabel* label : board->labels()) QCOMPARE(accessibleOf(label)->role(), QAccessible::StaticText);
    QCOMPARE(accessibleOf(board->labels().first())->text(QAccessible::Name), QStringLiteral("column 1"));
    QCOMPARE(accessibleOf(board->labels().last())->text(QAccessible::Name), QStringLiteral("row 8"));
    TLabel* label = board->labels().first();
    QAccessibleInterface* iface = accessibleOf(label);
    ScreenReader reader;
    fake.inputs << QStringLiteral("Carla");
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(label->Caption(), QStringLiteral("Carla"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Carla"));
    const QList<Heard> names = reader.of(QAccessible::NameChanged);
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last().object, label);
    QCOMPARE(names.last().name, QStringLiteral("Carla"));
}

void tst_Accessibility::labelActionsRenameLikeTheMouse_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("action");
    QTest::newRow("four, rotated item label, press")
        << &fourItemBoard() << "ALabel3" << QAccessibleActionInterface::pressAction();
    QTest::newRow("four, row item label, press")
        << &fourItemBoard() << "Label18" << QAccessibleActionInterface::pressAction();
    QTest::newRow("eight, row item label, press")
        << &eightItemBoard() << "Label20" << QAccessibleActionInterface::pressAction();
    // The five-item board renames item labels with the right button, and
    // category labels with a click.
    QTest::newRow("five, item label, menu")
        << &fiveItemBoard() << "Label2" << QAccessibleActionInterface::showMenuAction();
    QTest::newRow("five, rotated item label, menu")
        << &fiveItemBoard() << "ALabel7" << QAccessibleActionInterface::showMenuAction();
    QTest::newRow("five, category label, press")
        << &fiveItemBoard() << "Label12" << QAccessibleActionInterface::pressAction();
}

void tst_Accessibility::labelActionsRenameLikeTheMouse()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QString, labelName);
    QFETCH(QString, action);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    auto* label = board->findChild<TLabel*>(labelName);
    QVERIFY(label);
    QAccessibleActionInterface* actions = accessibleOf(label)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));
    const QString before = label->Caption();
    fake.inputs << QStringLiteral("Dirk");
    actions->doAction(action);
    // The action returns before its dialog opens: a screen reader waiting
    // for the reply would otherwise wait for the dialog.
    QCOMPARE(fake.count(QStringLiteral("input")), 0);
    QCOMPARE(label->Caption(), before);
    QTRY_COMPARE(fake.count(QStringLiteral("input")), 1);
    QCOMPARE(label->Caption(), QStringLiteral("Dirk"));
    QCOMPARE(accessibleOf(label)->text(QAccessible::Name), QStringLiteral("Dirk"));
}

void tst_Accessibility::whatAKeyDidIsAnnounced_data()
{
    // On the four-item board, which never asks: grid 2's cell (1, 2) is
    // selected (unless not), optionally marked first, then the focus goes to
    // grid 1 (or stays) and the key is pressed there.
    QTest::addColumn<bool>("select");
    QTest::addColumn<char>("markedBefore");
    QTest::addColumn<bool>("focusElsewhere");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("words");
    QTest::newRow("X") << true << '\0' << false << Qt::Key_X << "yes, 6 crossed out";
    QTest::newRow("slash") << true << '\0' << false << Qt::Key_Slash << "no";
    QTest::newRow("X on a marked cell") << true << 'x' << false << Qt::Key_X << "not marked, still yes";
    QTest::newRow("slash on a marked cell") << true << '/' << false << Qt::Key_Slash << "not marked, still no";
    QTest::newRow("X lands in the grid selected last")
        << true << '\0' << true << Qt::Key_X
        << "grid 2 of 6, row group 1 and column group 2; row 3, column 2: yes, 6 crossed out";
    QTest::newRow("X before any cell is selected")
        << false << '\0' << false << Qt::Key_X << "nothing marked: select a cell with the arrow keys first";
    QTest::newRow("slash before any cell is selected")
        << false << '\0' << false << Qt::Key_Slash << "nothing marked: select a cell with the arrow keys first";
    // Only X and slash mark: any other key before a cell is selected says
    // nothing, the arrow key that selects the first cell included.
    QTest::newRow("an arrow key before any cell is selected") << false << '\0' << false << Qt::Key_Down << "";
    QTest::newRow("Shift before any cell is selected") << false << '\0' << false << Qt::Key_Shift << "";
    QTest::newRow("another key") << true << '\0' << false << Qt::Key_A << "";
}

void tst_Accessibility::whatAKeyDidIsAnnounced()
{
    QFETCH(bool, select);
    QFETCH(char, markedBefore);
    QFETCH(bool, focusElsewhere);
    QFETCH(Qt::Key, key);
    QFETCH(QString, words);
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* marked = board->grids().at(1);
    if (markedBefore) mark(marked, 1, 2, markedBefore);
    if (select) clickCell(marked, 1, 2);
    TLogigram* focused = focusElsewhere ? board->grids().at(0) : marked;
    focused->setFocus();
    settle();  // what entering the grid says is not what the key did
    const int widgets = int(board->findChildren<QWidget*>().size());

    ScreenReader reader;
    QTest::keyClick(focused, key);
    settle();
    QCOMPARE(reader.announced(board->windowHandle()), words.isEmpty() ? QStringList() : QStringList{words});
    // Heard, not seen: no widget came.
    QCOMPARE(int(board->findChildren<QWidget*>().size()), widgets);
}

void tst_Accessibility::whatUndoDidIsAnnounced_data()
{
    QTest::addColumn<QString>("marks");  // cells of grid 1 marked, in order: "x" or "/" and column, row
    QTest::addColumn<QString>("words");
    QTest::newRow("the newest of two marks")
        << "x00 /12"
        << "undone: grid 1 of 6, row group 1 and column group 1; row 3, column 2: no";
    QTest::newRow("a yes mark") << "x23"
                                << "undone: grid 1 of 6, row group 1 and column group 1; row 4, column 3: yes";
    QTest::newRow("nothing to undo") << ""
                                     << "nothing to undo";
}

void tst_Accessibility::whatUndoDidIsAnnounced()
{
    QFETCH(QString, marks);
    QFETCH(QString, words);
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().at(0);
    for (const QString& m : marks.split(u' ', Qt::SkipEmptyParts))
        mark(grid, m.at(1).digitValue(), m.at(2).digitValue(), m.at(0).toLatin1());

    // From the keyboard: the focus on the button, Space presses it.
    auto* undo = board->findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(undo);
    undo->setFocus();
    ScreenReader reader;
    QTest::keyClick(undo, Qt::Key_Space);
    QCOMPARE(reader.announced(board->windowHandle()), QStringList{words});
}

void tst_Accessibility::puzzleCanBeWorkedWithTheKeyboardAlone_data()
{
    everyGridIsATableOfItsCells_data();
}

void tst_Accessibility::puzzleCanBeWorkedWithTheKeyboardAlone()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));

    // Tab until a grid has the focus, then mark with the keyboard only: an
    // arrow key selects (telling the board), X and slash mark.
    for (int i = 0; i < 20 && !qobject_cast<TLogigram*>(QApplication::focusWidget()); ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : board.get(), Qt::Key_Tab);
    auto* grid = qobject_cast<TLogigram*>(QApplication::focusWidget());
    QVERIFY(grid);
    const int size = grid->ColCount();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_X);
    QTest::keyClick(grid, Qt::Key_End);
    QTest::keyClick(grid, Qt::Key_PageDown);
    QTest::keyClick(grid, Qt::Key_Slash);
    QCOMPARE(cellMark(grid, 1, 1), QStringLiteral("yes"));
    QCOMPARE(cellMark(grid, size - 1, 1), QStringLiteral("no"));
    QCOMPARE(cellMark(grid, size - 1, size - 1), QStringLiteral("no"));
    QCOMPARE(cellMark(grid, size - 2, size - 1), QStringLiteral("unmarked"));
    QCOMPARE(fake.unexpected, 0);

    // Tab leaves the grid and reaches the next control with the keyboard too.
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);
}

void tst_Accessibility::xSaysHowManyCellsItChanged()
{
    // On the five-item board, which asks before a marked cell is marked
    // again: X on a yes mark changes nothing else, slash on a cell X
    // crossed out changes that cell alone.
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    clickCell(grid, 1, 2);
    ScreenReader reader;
    QTest::keyClick(grid, Qt::Key_X);
    fake.confirms = {true};
    QTest::keyClick(grid, Qt::Key_X);
    QTest::keyClick(grid, Qt::Key_Right);
    fake.confirms = {true};
    QTest::keyClick(grid, Qt::Key_Slash);
    QCOMPARE(reader.announced(board->windowHandle()), (QStringList{"yes, 8 crossed out", "yes", "no"}));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::questionSaysWhatItIsAbout()
{
    // The five-item board's question keeps its text; assistive technology
    // also hears the cell and the change, or the mark Undo takes back.
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    rename(board.get(), "Label18", QStringLiteral("Bert"), fake);  // row 1 of grid 1
    rename(board.get(), "ALabel26", QStringLiteral("dog"), fake);  // column 4 of grid 1
    TLogigram* grid = board->grids().first();
    fake.confirms = {false};
    clickButton(board.get(), "Button1");
    QCOMPARE(fake.asked.last().description, QStringLiteral("Undo with an empty history"));
    mark(grid, 4, 1, 'x');
    fake.confirms = {false};
    QTest::keyClick(grid, Qt::Key_Slash);
    QCOMPARE(fake.asked.last().text, TBoard::ConfirmText);
    QCOMPARE(fake.asked.last().description,
             QStringLiteral("grid 1 of 6, row group 1 and column group 1; Bert, dog: yes, to become no"));
    fake.confirms = {false};
    clickButton(board.get(), "Button1");
    QCOMPARE(fake.asked.last().text, TBoard::ConfirmText);
    QCOMPARE(fake.asked.last().description,
             QStringLiteral("Undo takes back grid 1 of 6, row group 1 and column group 1; Bert, dog: yes"));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::enteringAGridSaysWhereXMarks_data()
{
    // On the four-item board: grid 2's cell (1, 2) is the current cell
    // (unless none is), then the focus enters a grid, or a key is pressed.
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("enter");  // the grid the focus enters
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("words");
    // On Qt 6.8, where Orca does not name the grid it enters, the grid's name
    // and size are said first when the focus enters it.
    const QString there =
        QStringLiteral("X marks grid 2 of 6, row group 1 and column group 2; row 3, column 2: unmarked");
    QTest::newRow("another grid") << true << 0 << Qt::Key_unknown << Qt::KeyboardModifiers() << there;
    QTest::newRow("the grid showing the current cell") << true << 1 << Qt::Key_unknown << Qt::KeyboardModifiers() << "";
    // The cell shown selected as the board opens is not selected for marking.
    QTest::newRow("no current cell yet") << false << 0 << Qt::Key_unknown << Qt::KeyboardModifiers()
                                         << "no cell selected yet: an arrow key selects one";
    QTest::newRow("no current cell yet, a key that selects nothing")
        << false << 0 << Qt::Key_Home << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
    // Ctrl+Home on the cell shown selected selects nothing: where X marks,
    // said in full as the focus came in, is said in short.
    QTest::newRow("Ctrl+Home on the cell already shown")
        << true << 0 << Qt::Key_Home << Qt::KeyboardModifiers(Qt::ControlModifier) << "X marks elsewhere, as before";
    QTest::newRow("an arrow key that selects") << true << 0 << Qt::Key_Right << Qt::KeyboardModifiers() << "";
}

void tst_Accessibility::enteringAGridSaysWhereXMarks()
{
    QFETCH(bool, select);
    QFETCH(int, enter);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, words);
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    board->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    if (select) clickCell(board->grids().at(1), 1, 2);
    board->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    settle();

    ScreenReader reader;
    TLogigram* grid = board->grids().at(enter);
    grid->setFocus(Qt::TabFocusReason);
    settle();
    if (key != Qt::Key_unknown) {
        heard.clear();
        QTest::keyClick(grid, key, modifiers);
        settle();
    }
    QStringList said;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (key == Qt::Key_unknown)
        said << (enter == 0 ? QStringLiteral("grid 1 of 6, row group 1 and column group 1, 4 rows, 4 columns")
                            : QStringLiteral("grid 2 of 6, row group 1 and column group 2, 4 rows, 4 columns"));
#endif
    if (!words.isEmpty()) said << words;
    // One announcement: Orca 48 drops a second one that follows at once.
    QCOMPARE(reader.announced(board->windowHandle()),
             said.isEmpty() ? QStringList() : QStringList{said.join(QStringLiteral("; "))});
}

// Tab through the grids says where X marks in full once, then in short
// until it changes.
void tst_Accessibility::whereXMarksIsSaidInShortWhileUnchanged()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    TLogigram* marked = board->grids().at(1);
    TLogigram* other = board->grids().at(0);
    clickCell(marked, 1, 2);
    const QString full = QStringLiteral("X marks grid 2 of 6, row group 1 and column group 2; row 3, column 2: %1");
    ScreenReader reader;
    const auto enter = [&](TLogigram* grid) {
        board->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
        settle();
        heard.clear();
        grid->setFocus(Qt::TabFocusReason);
        settle();
        // Only where X marks: Qt 6.8's grid name and size come first.
        QString words = reader.announced(board->windowHandle()).join(u'|');
        if (words.startsWith(markspeech::gridEntryText(grid))) words.remove(0, markspeech::gridEntryText(grid).size());
        return words.startsWith(QStringLiteral("; ")) ? words.mid(2) : words;
    };
    QCOMPARE(enter(other), full.arg(QStringLiteral("unmarked")));
    QCOMPARE(enter(other), QStringLiteral("X marks elsewhere, as before"));
    // Back in the grid showing the current cell nothing is said; the target
    // is still the one said last.
    QCOMPARE(enter(marked), QString());
    QCOMPARE(enter(other), QStringLiteral("X marks elsewhere, as before"));
    // Its mark changed: said in full again.
    marked->setFocus();
    pressKey(marked, Qt::Key_X);
    QCOMPARE(enter(other), full.arg(QStringLiteral("yes")));
}

void tst_Accessibility::bulkChangeSendsOneNoticePerGridAndLabel_data()
{
    addBoardColumn();
    for (const BoardRecord* board : boardList()) newBoardRow(*board);
}

// Load and Undo change hundreds of cells and labels: a screen reader hears
// of each grid and each label once, not of every cell, and then what was
// done, last.
void tst_Accessibility::bulkChangeSendsOneNoticePerGridAndLabel()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("puzzle.txt"));
    {
        // A layout of new names for every label.
        auto named = showBoardOf(*record);
        QVERIFY(named);
        int i = 0;
        for (TLabel* label : named->labels()) label->setCaption(QStringLiteral("name %1").arg(++i));
        save(named.get(), fake, file);
    }
    auto board = showBoardOf(*record);
    QVERIFY(board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    const QList<TLogigram*> grids = board->grids();
    const auto checkOnePerThing = [&](const QString& lastWords) {
        settle();
        QSet<QObject*> changedGrids;
        QMultiHash<QObject*, QAccessible::Event> perObject;
        for (const Heard& h : std::as_const(heard)) {
            // Nothing about single cells.
            QCOMPARE(h.col, -1);
            if (h.object) perObject.insert(h.object, h.type);
            if (h.type == QAccessible::TableModelChanged) changedGrids << h.object;
        }
        for (QObject* object : perObject.uniqueKeys()) {
            const QList<QAccessible::Event> types = perObject.values(object);
            QVERIFY2(QSet<QAccessible::Event>(types.begin(), types.end()).size() == types.size(),
                     qPrintable(object->objectName()));
        }
        QCOMPARE(changedGrids.size(), int(grids.size()));
        // Then what was done, last.
        QVERIFY(!heard.isEmpty());
        QVERIFY(ScreenReader::isAnnouncement(heard.last(), board->windowHandle()));
        QCOMPARE(heard.last().name, lastWords);
    };

    ScreenReader reader;
    load(board.get(), fake, file);
    QCOMPARE(board->labels().first()->Caption(), QStringLiteral("name 1"));
    checkOnePerThing(QStringLiteral("loaded puzzle.txt"));

    // Thirty marks over every grid, then Undo (every question answered yes).
    if (record->asksFirst) fake.confirmAnswer = [](const QString&) { return true; };
    TLogigram* grid = grids.last();
    for (int i = 0; i < 30; ++i)
        mark(grids.at(i % grids.size()), i % grid->ColCount(), i / grid->ColCount() % grid->RowCount(),
             i % 2 ? '/' : 'x');
    heard.clear();
    clickButton(board.get(), "Button1");
    QVERIFY(!heard.isEmpty());
    QVERIFY(heard.last().name.startsWith(QStringLiteral("undone: ")));
    checkOnePerThing(heard.last().name);
    // The cells read as they are now.
    QCOMPARE(cellMark(grid, 0, 0), QStringLiteral("unmarked"));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::saveAndLoadAreAnnounced()
{
    FakeDialogs fake;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto board = showBoard<TFRLogiTwee>();
    QVERIFY(board);
    ScreenReader reader;
    save(board.get(), fake, dir.filePath(QStringLiteral("week 12.txt")));
    load(board.get(), fake, dir.filePath(QStringLiteral("week 12.txt")));
    // A failed Load keeps its error box and says nothing more.
    load(board.get(), fake, dir.filePath(QStringLiteral("missing.txt")));
    QCOMPARE(fake.errors().size(), 1);
    QCOMPARE(reader.announced(board->windowHandle()), (QStringList{"saved week 12.txt", "loaded week 12.txt"}));
}

void tst_Accessibility::unnamedItemsAreReadByTheirPlace_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<int>("grid");
    for (const BoardRecord* record : boardList())
        for (int grid : {0, int(record->gridPlaces.size()) - 1})
            QTest::addRow("%s, grid %d", record->name, grid + 1) << record << grid;
}

void tst_Accessibility::unnamedItemsAreReadByTheirPlace()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(int, grid);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    TLogigram* box = board->grids().at(grid);
    // Every column label starts as "A" and every row label as its number:
    // until the user names them, the cells are told apart by their places.
    QCOMPARE(cellName(box, 2, 1), QStringLiteral("row 2, column 3: unmarked"));
    QCOMPARE(cellName(box, 0, 3), QStringLiteral("row 4, column 1: unmarked"));
    // The header cells too, which a reader says as the column changes.
    const auto columnHeader = [&] {
        return cellOf(box, 2, 1)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name);
    };
    QCOMPARE(columnHeader(), QStringLiteral("column 3"));

    const GridHeaders* headers = GridHeaders::of(box);
    QVERIFY(headers);
    const QByteArray column = headers->columnLabel(2)->objectName().toLatin1();
    const QByteArray row = headers->rowLabel(1)->objectName().toLatin1();
    rename(board.get(), column.constData(), QStringLiteral("frog"), fake);
    rename(board.get(), row.constData(), QStringLiteral("Anna"), fake);
    QCOMPARE(cellName(box, 2, 1), QStringLiteral("Anna, frog: unmarked"));
    QCOMPARE(columnHeader(), QStringLiteral("frog"));
    // Given back its first caption, an item is unnamed again.
    rename(board.get(), column.constData(), QStringLiteral("A"), fake);
    QCOMPARE(cellName(box, 2, 1), QStringLiteral("Anna, column 3: unmarked"));
    QCOMPARE(columnHeader(), QStringLiteral("column 3"));
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::readingKeysSpeakTheBoardBackAndChangeNothing()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLogigram* grid = board->grids().at(1);  // row group 1, column group 2
    rename(board.get(), "Label17", QStringLiteral("Anna"), fake);
    rename(board.get(), "ALabel6", QStringLiteral("cat"), fake);
    rename(board.get(), "ALabel7", QStringLiteral("dog"), fake);
    mark(grid, 0, 0, 'x');
    mark(grid, 2, 2, '/');
    clickCell(grid, 1, 0);
    const QString before = gridText(grid);
    const std::vector<TUndorecord> history = board->UndoList();

    const auto heardAfter = [&](TLogigram* on, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ScreenReader reader;
        QTest::keyClick(on, key, modifiers);
        return reader.announced(board->windowHandle());
    };
    QCOMPARE(heardAfter(grid, Qt::Key_R), QStringList{"Anna: cat yes; dog, column 3, column 4 no"});
    QCOMPARE(heardAfter(grid, Qt::Key_C, Qt::ShiftModifier), QStringList{"dog: Anna no; row 2, row 3, row 4 open"});
    QCOMPARE(heardAfter(grid, Qt::Key_G),
             QStringList{"grid 2 of 6, row group 1 and column group 2: 1 yes: Anna with cat; 7 no; 8 open"});
    QCOMPARE(heardAfter(grid, Qt::Key_W),
             QStringList{"X marks grid 2 of 6, row group 1 and column group 2; Anna, dog: no"});
    // With Ctrl or Alt the letters read nothing.
    QCOMPARE(heardAfter(grid, Qt::Key_R, Qt::ControlModifier), QStringList());
    QCOMPARE(heardAfter(grid, Qt::Key_G, Qt::AltModifier), QStringList());

    // In another grid the letters read that grid, and W still the cell X
    // marks, which stays in the grid selected last.
    TLogigram* other = board->grids().at(5);
    other->setFocus();
    QCOMPARE(heardAfter(other, Qt::Key_R), QStringList{"row 1: column 1, column 2, column 3, column 4 open"});
    QCOMPARE(heardAfter(other, Qt::Key_W),
             QStringList{"X marks grid 2 of 6, row group 1 and column group 2; Anna, dog: no"});

    // Nothing was marked, moved or recorded.
    QCOMPARE(gridText(grid), before);
    QCOMPARE(QPoint(grid->Col(), grid->Row()), QPoint(1, 0));
    QCOMPARE(board->UndoList().size(), history.size());
    QCOMPARE(board->CurrentGrid(), grid);
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::cellMenuOffersTheReadingsWithTheirKeys()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogiTwee>();
    QVERIFY(board);
    TLogigram* grid = board->grids().at(0);
    mark(grid, 0, 2, 'x');
    clickCell(grid, 0, 2);
    QTest::keyClick(grid, Qt::Key_Menu);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList readings;
    QAction* gridEntry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("Read")) || action->text().startsWith(QLatin1String("Where")))
            readings << action->text();
        if (action->text().startsWith(QLatin1String("Read the grid"))) gridEntry = action;
    }
    QCOMPARE(readings, (QStringList{"Read the row\tR", "Read the column\tC", "Read the grid\tG", "Where X marks\tW"}));

    // Chosen, a reading is said once the menu has closed.
    ScreenReader reader;
    menu->setActiveAction(gridEntry);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(
        reader.announced(board->windowHandle()),
        QStringList{"grid 1 of 2, row group 1 and column group 1: 1 yes: row 3 with column 1; 14 no; 49 open"});
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(fake.unexpected, 0);
}

void tst_Accessibility::renamingBoxSaysWhichLabelItRenames_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("namedBefore");  // empty: left as designed
    QTest::addColumn<QString>("description");
    QTest::newRow("four, column item") << &fourItemBoard() << "ALabel6"
                                       << ""
                                       << "Renames the item of column 1 in grids 2 and 5, not named yet";
    QTest::newRow("four, named row item") << &fourItemBoard() << "Label2"
                                          << "Bert"
                                          << "Renames the item of row 2 in grids 4 and 5, now called Bert";
    QTest::newRow("eight, row item") << &eightItemBoard() << "Label22"
                                     << ""
                                     << "Renames the item of row 6 in grids 1 and 2, not named yet";
    QTest::newRow("eight, named column item") << &eightItemBoard() << "ALabel11"
                                              << "Anna"
                                              << "Renames the item of column 3 in grid 2, now called Anna";
    QTest::newRow("five, row item") << &fiveItemBoard() << "Label4"
                                    << ""
                                    << "Renames the item of row 4 in grids 4 and 5, not named yet";
    // The category box starts empty: the description gives the name.
    QTest::newRow("five, row category") << &fiveItemBoard() << "ALabel2"
                                        << ""
                                        << "Renames the category of the rows of grids 4 and 5, not named yet";
    QTest::newRow("five, named column category")
        << &fiveItemBoard() << "Label11"
        << "Pets"
        << "Renames the category of the columns of grids 1, 4 and 6, now called Pets";
}

void tst_Accessibility::renamingBoxSaysWhichLabelItRenames()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QString, label);
    QFETCH(QString, namedBefore);
    QFETCH(QString, description);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    const QByteArray name = label.toLatin1();
    if (!namedBefore.isEmpty()) rename(board.get(), name.constData(), namedBefore, fake);
    rename(board.get(), name.constData(), QStringLiteral("Dirk"), fake);
    QCOMPARE(fake.asked.last().description, description);
    QCOMPARE(fake.unexpected, 0);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
