// The five-item board's own behaviour, driven with the mouse: renaming item
// labels with the right button, renaming category labels with a click,
// dragging one item label's name onto another, and the header whose height
// the splitter changes, with the rotated item labels following it.

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QTemporaryDir>

#include "BoardTables.h"
#include "FakeDialogs.h"
#include "FileSupport.h"
#include "HeardAnnouncements.h"
#include "MouseRoute.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "controls/ALabel.h"
#include "platform/ExactClass.h"
#include "platform/LabelDrag.h"
#include "platform/TPanel.h"

namespace {

using Board = TFRLogi_vier_vijf;

// The search covers the whole widget tree below the board. Callers use the result without testing
// it, so the name has to exist; the warning tells which one did not.
TLabel* labelNamed(const QWidget* board, const QString& name)
{
    auto* label = board->findChild<TLabel*>(name);
    if (!label) qWarning("no label %s", qPrintable(name));
    return label;
}

// Finds a widget of whatever class, for the panels, the grids, the buttons and the splitter; a
// label is found too. Returns null without a warning.
QWidget* widgetNamed(const QWidget* board, const QString& name)
{
    return board->findChild<QWidget*>(name);
}

// Goes by the exact class, not by the name. A rotated category label such as ALabel2 counts as
// well, which is why isRotatedItemLabel also looks at the parent panel.
bool isRotated(const TLabel* label)
{
    return isExactly(label, TALabel::staticMetaObject);
}

// The 15 rotated item labels: the only labels that follow the header.
bool isRotatedItemLabel(const TLabel* label)
{
    return isRotated(label) && label->parentWidget()->objectName() == QLatin1String("Panel3");
}

// Answers from the board's expected table, not from the live label. A name the table lacks gives
// false and so passes for an item label.
bool isCategoryLabel(const QString& name)
{
    for (const ExpectedLabel& label : labelTable(fiveItemBoard()))
        if (name == QLatin1String(label.name)) return label.category();
    return false;
}

// Every label's place and caption, one line each, to show that nothing
// changed.
using Snapshot = QStringList;

// Lines follow the order of labels(), so two snapshots of one board compare label by label. Sizes
// and the header's height are not in it.
Snapshot snapshot(const Board& board)
{
    Snapshot s;
    // The caption is filled in last, so a percent sign with a digit in a caption is not taken for
    // a place marker.
    for (const TLabel* label : board.labels())
        s << QStringLiteral("%1 %2,%3 %4")
                 .arg(label->objectName())
                 .arg(label->Left())
                 .arg(label->Top())
                 .arg(label->Caption());
    return s;
}

// The blank cursor stands for "no override set". A drag shows the forbidden or the drag-move
// shape, so a comparison with either fails cleanly when no override is there, without touching a
// null pointer.
Qt::CursorShape overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;
}

// A drag as the user makes it: press the left button on the source, move
// over the target, release there.
void pressToDrag(TLabel* source)
{
    press(source);
}

// The button can be chosen because letting go of the right button ends a drag with a drop too; one
// row of dropCopiesCaption does that.
void releaseOver(QWidget* target, Qt::MouseButton button = Qt::LeftButton)
{
    release(target, button);
}

void dragOnto(TLabel* source, QWidget* target)
{
    pressToDrag(source);
    moveOver(target);
    releaseOver(target);
}

// Drags the splitter under the header dy pixels down (up when negative).
// Calls during() while the button is still held.
template <typename During>
void dragSplitter(Board& board, int dy, During during)
{
    // All points are relative to the splitter itself. They stay right during the drag because the
    // splitter does not move until the button is released; only a line follows the pointer.
    QWidget* splitter = widgetNamed(&board, QStringLiteral("Splitter1"));
    const QPoint from = splitter->rect().center();
    press(splitter, Qt::LeftButton, from);
    moveOver(splitter, from + QPoint(0, dy / 2));
    moveOver(splitter, from + QPoint(0, dy));
    // Runs after the last move and before the release, so it sees the line at its final place
    // while the header still has its old height.
    during();
    release(splitter, Qt::LeftButton, from + QPoint(0, dy));
}

void dragSplitter(Board& board, int dy)
{
    dragSplitter(board, dy, [] {});
}

// Where each label should be once the header is h pixels high: the rotated
// item labels keep their distance from its lower edge, the rest stay.
QList<QPoint> placesForHeader(const Board& board, const QList<QPoint>& at96, int h)
{
    // Works on a copy, so the caller can use at96 again for another height. The list has to be in
    // the order of labels() and taken while the header had its described height.
    QList<QPoint> places = at96;
    // Example: with a described height of 96, a rotated item label at top 76 is expected at 126
    // for h = 146, and at 76 - 96 = -20 for a collapsed header.
    for (qsizetype i = 0; i < places.size(); ++i)
        if (isRotatedItemLabel(board.labels()[i])) places[i].ry() += h - board.describedHeaderHeight();
    return places;
}

// In the order of labels(), which placesForHeader relies on to pair a place with its label.
QList<QPoint> placesOf(const Board& board)
{
    QList<QPoint> places;
    for (const TLabel* label : board.labels()) places << label->pos();
    return places;
}

}  // namespace

// The tests share no board: each shows its own and, where a dialog can open, puts a FakeDialogs in
// place before that. A _data function fills the rows for the test of the same name.
class FiveBoardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void labelSettings();

    // Renaming.
    void rightPressRenamesItemLabel_data();
    void rightPressRenamesItemLabel();
    void categoryLabelClick_data();
    void categoryLabelClick();
    void categoryLabelIgnoresRightClickAndDrag_data();
    void categoryLabelIgnoresRightClickAndDrag();
    void leftClickOnItemLabelDoesNothing_data();
    void leftClickOnItemLabelDoesNothing();

    // Drag and drop.
    void dropCopiesCaption_data();
    void dropCopiesCaption();
    void dropIsRefused_data();
    void dropIsRefused();
    void escapeCancelsDrag_data();
    void escapeCancelsDrag();
    void pointerWorksAsBeforeAfterADrag_data();
    void pointerWorksAsBeforeAfterADrag();
    void closingTheBoardEndsADrag();
    void emptyDraggedCaptionAsksLikeARightClick_data();
    void emptyDraggedCaptionAsksLikeARightClick();
    void longDroppedCaption_data();
    void longDroppedCaption();

    // Header.
    void splitterMovesRotatedItemLabels_data();
    void splitterMovesRotatedItemLabels();
    void collapsedHeaderOpensAgain();
    void widthChangeAfterHeaderDragMovesNoLabel();
    void editedLabelFollowsTallerHeader();
    void layoutFileSetsHeaderBack_data();
    void layoutFileSetsHeaderBack();
    void freshBoardFile();
};

void FiveBoardTest::init()
{
    // Qt Test calls init before every row, so the route is set from the row's tag before the test
    // sends its first event.
    pickRouteFromDataTag();
}

void FiveBoardTest::labelSettings()
{
    auto board = showBoard<Board>();
    QVERIFY(board);
    // 15 rotated item labels, 15 item labels beside the rows and 6 category labels.
    QCOMPARE(board->labels().size(), 36);
    for (TLabel* label : board->labels()) {
        const QString name = label->objectName();
        const QByteArray where = name.toUtf8();
        const bool item = !isCategoryLabel(name);
        QVERIFY2(label->font().pixelSize() == 16, where);
        // The tag sets apart the labels that move with the header; rotated category labels lie
        // outside it and have 0.
        QVERIFY2(label->Tag() == (isRotatedItemLabel(label) ? 1 : 0), where);
        // Item labels drag themselves at a left press, but ALabel15 starts
        // its drag from its mouse-down handler.
        const bool automatic = item && name != QLatin1String("ALabel15");
        QVERIFY2(label->DragMode() == (automatic ? TLabel::dmAutomatic : TLabel::dmManual), where);
        // The labels without this handler, ALabel15 and the category labels, are the ones that
        // refuse a drop in dropIsRefused.
        QVERIFY2(label->hasDragOverHandler() == automatic, where);
    }
    QVERIFY(board->DroppedCaption.isEmpty());
    // The shift counts from the height of 96, so it is 0 on a new board, 50 at a height of 146 and
    // -96 when collapsed.
    QCOMPARE(board->HeaderShift, 0);
    QCOMPARE(board->header()->height(), 96);
}

void FiveBoardTest::rightPressRenamesItemLabel_data()
{
    // The two kinds of item label have editors of their own. Their different titles and prompts
    // show that the right one ran.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    newRows("rotated ALabel12", "ALabel12", "What caption ??", "Geef de naam");
    newRows("rotated ALabel15", "ALabel15", "What caption ??", "Geef de naam");
    newRows("rotated ALabel30", "ALabel30", "What caption ??", "Geef de naam");
    newRows("row Label18", "Label18", "naam", "geefnaam");
    newRows("row Label10", "Label10", "naam", "geefnaam");
}

void FiveBoardTest::rightPressRenamesItemLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    FakeDialogs fake;
    // The answer has to be queued before the press, because the editor asks while the press is
    // still being handled.
    fake.inputs << QStringLiteral("Wolf");
    auto board = showBoard<Board>();
    TLabel* label = labelNamed(board.get(), name);
    // Place and caption are noted before the press, since both have changed by the time it
    // returns.
    const QPoint before = label->pos();
    const QString preset = label->Caption();

    // The editor opens on the press, before any release.
    press(label, Qt::RightButton);
    QCOMPARE(fake.count("input"), 1);
    QCOMPARE(fake.asked.first().title, title);
    QCOMPARE(fake.asked.first().text, prompt);
    QCOMPARE(fake.asked.first().preset, preset);
    release(label, Qt::RightButton);
    // The release must not open the editor a second time.
    QCOMPARE(fake.asked.size(), 1);

    QCOMPARE(label->Caption(), QStringLiteral("Wolf"));
    // Placed by the width the caption has unturned; a rotated label may have
    // painted (and turned its size) since.
    const int width = label->unrotatedTextSize().width();
    // A rotated name ends 10 pixels above the header's lower edge: 96 - 10 = 86, so a text 40 wide
    // gets top 46. A name beside a row ends at x = 168, so the same text gets left 128. The other
    // coordinate stays.
    if (isRotated(label)) {
        QCOMPARE(label->Left(), before.x());
        QCOMPARE(label->Top(), 86 - width);
    } else {
        QCOMPARE(label->Top(), before.y());
        QCOMPARE(label->Left(), 168 - width);
    }
    // The right button only renames; a drag needs the left one.
    QVERIFY(!labelDragActive());
}

void FiveBoardTest::categoryLabelClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");  // the group of items it names, in words
    newRows("Label11", QStringLiteral("Label11"), QStringLiteral("column group 1"));
    newRows("Label12", QStringLiteral("Label12"), QStringLiteral("column group 2"));
    newRows("Label13", QStringLiteral("Label13"), QStringLiteral("column group 3"));
    newRows("ALabel1", QStringLiteral("ALabel1"), QStringLiteral("row group 1"));
    newRows("ALabel2", QStringLiteral("ALabel2"), QStringLiteral("row group 2"));
    newRows("ALabel4", QStringLiteral("ALabel4"), QStringLiteral("row group 3"));
}

void FiveBoardTest::categoryLabelClick()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    HeardAnnouncements reader;
    TLabel* label = labelNamed(board.get(), name);
    // Category labels are not placed anew after a rename, unlike item labels, so this place has to
    // hold through all three clicks.
    const QPoint place = label->pos();
    fake.inputs << QStringLiteral("Beroep");
    click(label);
    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(fake.asked[0].kind, QStringLiteral("input"));
    QCOMPARE(fake.asked[0].title, QStringLiteral("geef naam"));
    QCOMPARE(fake.asked[0].text, QStringLiteral("geef naam"));
    QCOMPARE(fake.asked[0].preset, QString());  // never the current name
    // A screen reader hears a name for the box besides its title, which is
    // its prompt too.
    QCOMPARE(fake.asked[0].name, QStringLiteral("Category name"));
    QCOMPARE(label->Caption(), QStringLiteral("Beroep"));
    QCOMPARE(label->pos(), place);

    // Cancel keeps the name; OK with the field emptied empties it. Each new
    // name is confirmed to a screen reader; Cancel says nothing.
    fake.inputs << std::nullopt << QString();
    // The first queued answer is a cancel, the second an empty text. The two must stay distinct:
    // only the second changes the caption.
    click(label);
    QCOMPARE(label->Caption(), QStringLiteral("Beroep"));
    click(label);
    QCOMPARE(label->Caption(), QString());
    // (Back in a grid with no cell selected, the board also says so.)
    const QStringList confirmations =
        reader.words().filter(QRegularExpression(u'^' + QRegularExpression::escape(group)));
    // Three clicks give two announcements, as the cancelled one is silent. An emptied name is read
    // as "not named", after the group it belongs to.
    QCOMPARE(confirmations, (QStringList{group + " now called Beroep", group + ", not named"}));
    QCOMPARE(label->pos(), place);
    QCOMPARE(fake.unexpected, 0);
    QVERIFY(board->DroppedCaption.isEmpty());
}

void FiveBoardTest::categoryLabelIgnoresRightClickAndDrag_data()
{
    // Uses the same six labels; the group column is filled but not read here.
    categoryLabelClick_data();
}

void FiveBoardTest::categoryLabelIgnoresRightClickAndDrag()
{
    QFETCH(QString, name);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* label = labelNamed(board.get(), name);
    const Snapshot before = snapshot(*board);

    // The right button opens the editor only on item labels; a category label wants a left click.
    click(label, Qt::RightButton);
    // A left press starts no drag: moving onto an item label and releasing
    // there is no drop.
    pressToDrag(label);
    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    TLabel* item = labelNamed(board.get(), QStringLiteral("Label18"));
    moveOver(item);
    releaseOver(item);

    // No question even after the release over Label18: the press on the category label began no
    // drag, so there was nothing to drop.
    QCOMPARE(fake.asked.size(), 0);
    QCOMPARE(snapshot(*board), before);
}

void FiveBoardTest::leftClickOnItemLabelDoesNothing_data()
{
    // ALabel15 has a row of its own because its drag is started by its mouse-down handler and not
    // by the automatic drag mode.
    QTest::addColumn<QString>("name");
    newRows("ALabel6", "ALabel6");
    newRows("ALabel15 (drag from its own handler)", "ALabel15");
    newRows("Label18", "Label18");
}

void FiveBoardTest::leftClickOnItemLabelDoesNothing()
{
    QFETCH(QString, name);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* label = labelNamed(board.get(), name);
    const Snapshot before = snapshot(*board);

    // The press starts a drag at once, over the label itself, which refuses.
    pressToDrag(label);
    QVERIFY(labelDragActive());
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);
    // The source refuses its own caption, so a plain click ends as a refused drag and leaves names
    // and places alone.
    releaseOver(label);

    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(fake.asked.size(), 0);
    QCOMPARE(snapshot(*board), before);
}

void FiveBoardTest::dropCopiesCaption_data()
{
    // The rows pair rotated and row labels both ways and each with its own kind, since the
    // target's kind decides how the name is placed. ALabel15 can give its name though it takes
    // none.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("releaseButton");
    newRows("Label18 onto ALabel12", "Label18", "ALabel12", int(Qt::LeftButton));
    newRows("ALabel6 onto Label1", "ALabel6", "Label1", int(Qt::LeftButton));
    newRows("ALabel26 onto ALabel9", "ALabel26", "ALabel9", int(Qt::LeftButton));
    newRows("Label17 onto Label10", "Label17", "Label10", int(Qt::LeftButton));
    newRows("from ALabel15 onto ALabel30", "ALabel15", "ALabel30", int(Qt::LeftButton));
    newRows("from ALabel15 onto Label21", "ALabel15", "Label21", int(Qt::LeftButton));
    newRows("released with the right button", "Label3", "ALabel14", int(Qt::RightButton));
}

void FiveBoardTest::dropCopiesCaption()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, releaseButton);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), source);
    TLabel* onto = labelNamed(board.get(), target);
    // Set directly and not through the editor, so no question is asked and the count of dialogs
    // below can be 0.
    from->setCaption(QStringLiteral("Bakker"));
    // Lets the pending painting happen first, because a rotated label takes its turned size only
    // as it paints.
    settle();
    const QPoint ontoBefore = onto->pos();

    pressToDrag(from);
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);  // over the source itself
    moveOver(onto);
    QCOMPARE(overrideShape(), Qt::DragMoveCursor);
    // The right button goes down while the left one still holds the drag. That press must not open
    // the target's editor, which a right press does otherwise; the check for no dialog below
    // covers it.
    if (releaseButton == Qt::RightButton) press(onto, Qt::RightButton);
    releaseOver(onto, Qt::MouseButton(releaseButton));
    // The drop is already done here. This lets go of the left button, which pressToDrag pressed,
    // so that no button stays down.
    if (releaseButton == Qt::RightButton) releaseOver(onto);

    QCOMPARE(fake.asked.size(), 0);  // no dialog
    QCOMPARE(onto->Caption(), QStringLiteral("Bakker"));
    QCOMPARE(from->Caption(), QStringLiteral("Bakker"));
    // The caption being dropped is held by the board only for the length of the drop. Left filled,
    // it would still be there for a later edit.
    QVERIFY(board->DroppedCaption.isEmpty());
    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Re-placed by the editor of the target's kind.
    const int width = onto->unrotatedTextSize().width();
    if (isRotated(onto)) {
        QCOMPARE(onto->Left(), ontoBefore.x());
        // The same rule as after a rename, with the lower bound in view: a text 40 wide gives 96 -
        // 40 - 10 = 46, one 100 wide would give -14 and gets 0.
        QCOMPARE(onto->Top(), std::max(0, 96 - width - 10));
    } else {
        QCOMPARE(onto->Top(), ontoBefore.y());
        QCOMPARE(onto->Left(), 168 - width);
    }
}

void FiveBoardTest::dropIsRefused_data()
{
    // ALabel15 is the one item label among these; the rest are category labels and widgets that
    // are no labels at all.
    QTest::addColumn<QString>("target");
    newRows("ALabel15", "ALabel15");
    newRows("header category label", "Label12");
    newRows("rotated category label", "ALabel2");
    newRows("grid", "Box5");
    newRows("button Save", "Button2");
    newRows("header background", "Panel3");
    newRows("left panel background", "Panel4");
    newRows("grid area background", "Panel1");
    newRows("splitter", "Splitter1");
}

void FiveBoardTest::dropIsRefused()
{
    QFETCH(QString, target);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), QStringLiteral("Label18"));
    from->setCaption(QStringLiteral("Bakker"));
    QWidget* onto = widgetNamed(board.get(), target);
    QVERIFY(onto);
    // Over a panel, a spot where no other component lies.
    const QPoint at = qobject_cast<TPanel*>(onto) ? QPoint(5, onto->height() - 5) : onto->rect().center();
    // Makes sure the chosen spot is not covered by a label, which would take the event and could
    // accept the drop.
    QVERIFY(onto->childAt(at) == nullptr || !qobject_cast<TLabel*>(onto->childAt(at)));
    // Taken after the caption was set, so "Bakker" on the source belongs to the state that must
    // stay.
    const Snapshot before = snapshot(*board);

    pressToDrag(from);
    moveOver(onto, at);
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);
    release(onto, Qt::LeftButton, at);

    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(fake.asked.size(), 0);  // no editor, and the button was not pressed
    QCOMPARE(snapshot(*board), before);
    QVERIFY(board->DroppedCaption.isEmpty());
}

void FiveBoardTest::escapeCancelsDrag_data()
{
    // The value is never read. The row is there for its tag, from which init picks the route.
    QTest::addColumn<int>("unused");
    newRows("escape", 0);
}

void FiveBoardTest::escapeCancelsDrag()
{
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), QStringLiteral("Label18"));
    TLabel* onto = labelNamed(board.get(), QStringLiteral("ALabel12"));
    from->setCaption(QStringLiteral("Bakker"));
    const Snapshot before = snapshot(*board);

    pressToDrag(from);
    moveOver(onto);
    QCOMPARE(overrideShape(), Qt::DragMoveCursor);
    // The key goes the way the route prescribes: to the native window, or straight to the board
    // widget.
    if (route == Route::Window)
        QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
    else
        QTest::keyClick(board.get(), Qt::Key_Escape);
    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    // The left button is still down after Escape. Moving on and letting go over a label that would
    // accept must not revive the drag or drop anything.
    moveOver(onto, QPoint(2, 2));
    releaseOver(onto);

    QCOMPARE(fake.asked.size(), 0);
    QCOMPARE(snapshot(*board), before);
    QVERIFY(board->isVisible());  // Escape does not close the board either
}

void FiveBoardTest::pointerWorksAsBeforeAfterADrag_data()
{
    QTest::addColumn<QString>("target");
    newRows("after a drop", "ALabel12");
    newRows("after a refused drag", "Box2");
}

void FiveBoardTest::pointerWorksAsBeforeAfterADrag()
{
    QFETCH(QString, target);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), QStringLiteral("Label18"));
    from->setCaption(QStringLiteral("Bakker"));
    // One row ends in a drop and the other, over a grid, in a refusal; both ways have to let go of
    // the pointer.
    dragOnto(from, widgetNamed(board.get(), target));

    // The pointer is no longer tied to the dragged label: moving over a
    // button reaches it, and a click presses it.
    auto* load = board->findChild<QPushButton*>(QStringLiteral("Button3"));
    moveOver(load);
    moveOver(load, QPoint(5, 5));
    QVERIFY(load->underMouse());
    QVERIFY(!from->underMouse());
    // Cancels the file dialog, so the click on the button is seen without a file being loaded over
    // the captions.
    fake.files << std::nullopt;
    click(load);
    QCOMPARE(fake.count("open"), 1);
    // A right press on another label renames that one.
    TLabel* other = labelNamed(board.get(), QStringLiteral("Label20"));
    fake.inputs << QStringLiteral("Smid");
    click(other, Qt::RightButton);
    QCOMPARE(other->Caption(), QStringLiteral("Smid"));
    // Had the pointer still been tied to the dragged label, the right press would have renamed
    // this one.
    QCOMPARE(from->Caption(), QStringLiteral("Bakker"));
}

void FiveBoardTest::closingTheBoardEndsADrag()
{
    FakeDialogs fake;
    auto board = showBoard<Board>();
    pressToDrag(labelNamed(board.get(), QStringLiteral("ALabel9")));
    QVERIFY(labelDragActive());
    // Destroys the board and the label being dragged while the button is down. The drag and the
    // override cursor belong to the whole application, so both have to end here or they would
    // outlive the board.
    board.reset();
    QVERIFY(!labelDragActive());
    QVERIFY(!QGuiApplication::overrideCursor());
    // The next board drags as usual.
    board = showBoard<Board>();
    TLabel* onto = labelNamed(board.get(), QStringLiteral("Label5"));
    labelNamed(board.get(), QStringLiteral("ALabel9"))->setCaption(QStringLiteral("Uil"));
    dragOnto(labelNamed(board.get(), QStringLiteral("ALabel9")), onto);
    QCOMPARE(onto->Caption(), QStringLiteral("Uil"));
}

void FiveBoardTest::emptyDraggedCaptionAsksLikeARightClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("title");
    // The title shows which editor asked, the one for rotated labels or the one for row labels.
    newRows("rotated", "ALabel12", "What caption ??");
    newRows("row", "Label20", "naam");
}

void FiveBoardTest::emptyDraggedCaptionAsksLikeARightClick()
{
    QFETCH(QString, target);
    QFETCH(QString, title);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), QStringLiteral("Label18"));
    TLabel* onto = labelNamed(board.get(), target);
    // The user empties the source's name first.
    fake.inputs << QString();
    click(from, Qt::RightButton);
    QCOMPARE(from->Caption(), QString());
    // Gives the target a name of its own, so that the preset checked below can only have come from
    // the target.
    onto->setCaption(QStringLiteral("Kat"));
    settle();

    fake.inputs << QStringLiteral("Hond");
    dragOnto(from, onto);

    // One question emptied the source, the other came from the drop. An empty caption cannot be
    // copied, so the target's editor asks for a name instead.
    QCOMPARE(fake.count("input"), 2);
    QCOMPARE(fake.asked.last().title, title);
    QCOMPARE(fake.asked.last().preset, QStringLiteral("Kat"));
    QCOMPARE(onto->Caption(), QStringLiteral("Hond"));
    QCOMPARE(from->Caption(), QString());
    QVERIFY(board->DroppedCaption.isEmpty());
}

void FiveBoardTest::longDroppedCaption_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("kept");
    QTest::newRow("rotated target keeps 255") << "ALabel7" << 255;
    QTest::newRow("row target keeps all") << "Label2" << 300;
}

void FiveBoardTest::longDroppedCaption()
{
    QFETCH(QString, target);
    QFETCH(int, kept);
    FakeDialogs fake;
    auto board = showBoard<Board>();
    TLabel* from = labelNamed(board.get(), QStringLiteral("ALabel6"));
    TLabel* onto = labelNamed(board.get(), target);
    QString caption;
    // The letters run through the alphabet, so a cut at the wrong place shows: the 255th letter is
    // a u (254 mod 26 = 20) and the 300th an n.
    for (int i = 0; i < 300; ++i) caption += QChar(u'a' + i % 26);
    from->setCaption(caption);
    settle();

    dragOnto(from, onto);

    QCOMPARE(fake.asked.size(), 0);
    QCOMPARE(onto->Caption(), caption.left(kept));
    // The cut applies to the target only; the source keeps all 300 letters.
    QCOMPARE(from->Caption(), caption);
    // A rotated label stops at the header's top edge. A row label has no such bound: it still ends
    // at 168, however far to the left it then starts.
    if (isRotated(onto))
        QCOMPARE(onto->Top(), 0);  // far wider than the header
    else
        QCOMPARE(onto->Left(), 168 - onto->Width());
}

void FiveBoardTest::splitterMovesRotatedItemLabels_data()
{
    // The height is 96 + dy within limits: 96 - 65 = 31 stays, 96 - 66 = 30 becomes 0, and 96 +
    // 480 = 576 is held at 552.
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("height");
    newRows("taller by 50", 50, 146);
    newRows("lower by 20", -20, 76);
    newRows("down to 31", -65, 31);
    newRows("down to 30 collapses", -66, 0);
    newRows("up past the top collapses", -200, 0);
    // Panel2 is 590 high: 8 for the bar and 30 below it stay free.
    newRows("down to the limit", 456, 552);
    newRows("past the limit stops there", 480, 552);
}

void FiveBoardTest::splitterMovesRotatedItemLabels()
{
    QFETCH(int, dy);
    QFETCH(int, height);
    auto board = showBoard<Board>();
    // Has to be taken before the drag, as the starting point for the expected places.
    const QList<QPoint> at96 = placesOf(*board);
    auto* panel2 = board->findChild<TPanel*>(QStringLiteral("Panel2"));
    QCOMPARE(panel2->height(), 590);

    QRubberBand* line = nullptr;
    dragSplitter(*board, dy, [&] {
        line = panel2->findChild<QRubberBand*>();
        // Only a line shows while dragging; nothing has moved yet.
        QVERIFY(line && line->isVisible());
        // The header begins at y = 1 in Panel2. The line already obeys the limits while dragging:
        // for dy = -66 it stands at 1, not at 31.
        QCOMPARE(line->y(), 1 + height);
        QCOMPARE(board->header()->height(), 96);
    });
    // A failed QVERIFY in the lambda leaves only the lambda, so the pointer is tested again. After
    // the release the line is hidden but must still exist.
    QVERIFY(line && !line->isVisible());

    QCOMPARE(board->header()->height(), height);
    QCOMPARE(board->HeaderShift, height - 96);
    QCOMPARE(placesOf(*board), placesForHeader(*board, at96, height));
    // The splitter, the left panel and the grid area follow the header.
    QCOMPARE(widgetNamed(board.get(), QStringLiteral("Splitter1"))->y(), 1 + height);
    // Below the header come 8 pixels of splitter, hence 1 + height + 8. The lower edge stays at
    // 589: for a height of 146 the panel starts at 155 and is 434 high.
    QCOMPARE(widgetNamed(board.get(), QStringLiteral("Panel4"))->geometry(), QRect(1, 9 + height, 185, 580 - height));
    QCOMPARE(widgetNamed(board.get(), QStringLiteral("Panel1"))->geometry(), QRect(186, 9 + height, 527, 580 - height));
    // Positions within the moved panels do not change.
    QCOMPARE(widgetNamed(board.get(), QStringLiteral("Button1"))->pos(), QPoint(24, 8));
}

void FiveBoardTest::collapsedHeaderOpensAgain()
{
    auto board = showBoard<Board>();
    const QList<QPoint> at96 = placesOf(*board);
    // 96 - 90 = 6 is too low to stay open, so the header closes fully. The labels then move by the
    // whole 96 and not by the 90 dragged.
    dragSplitter(*board, -90);
    QCOMPARE(board->header()->height(), 0);
    // Up by the old height, out of sight.
    QCOMPARE(labelNamed(board.get(), QStringLiteral("ALabel6"))->Top(), -20);

    // The drag now starts from a height of 0, so 120 down gives 120. The labels end 24 below their
    // first places, which shows that nothing is lost on the way through 0.
    dragSplitter(*board, 120);
    QCOMPARE(board->header()->height(), 120);
    QCOMPARE(placesOf(*board), placesForHeader(*board, at96, 120));
}

void FiveBoardTest::widthChangeAfterHeaderDragMovesNoLabel()
{
    auto board = showBoard<Board>();
    dragSplitter(*board, 50);
    const QList<QPoint> places = placesOf(*board);
    // Changes the header's width alone, first wider and then narrower than at the start. Labels
    // may move only by a change of height, so the 50 already applied must not be added again.
    board->resize(board->width() + 200, board->height());
    settle();
    QCOMPARE(board->header()->width(), 912);
    board->resize(board->width() - 300, board->height());
    settle();
    QCOMPARE(board->header()->height(), 146);
    QCOMPARE(placesOf(*board), places);
}

void FiveBoardTest::editedLabelFollowsTallerHeader()
{
    FakeDialogs fake;
    auto board = showBoard<Board>();
    dragSplitter(*board, 50);
    TLabel* rotated = labelNamed(board.get(), QStringLiteral("ALabel12"));
    // 76 + 50: the label kept its distance from the lower edge.
    QCOMPARE(rotated->Top(), 126);

    fake.inputs << QStringLiteral("Wolf");
    click(rotated, Qt::RightButton);
    // The editor reckons with the present height: 146 - 10 = 136, so a text 40 wide gets top 96.
    // With the described height it would land 50 too high.
    QCOMPARE(rotated->Top(), 136 - rotated->unrotatedTextSize().width());

    // A drop places by the same rule.
    labelNamed(board.get(), QStringLiteral("Label17"))->setCaption(QStringLiteral("Zebra"));
    TLabel* dropped = labelNamed(board.get(), QStringLiteral("ALabel28"));
    dragOnto(labelNamed(board.get(), QStringLiteral("Label17")), dropped);
    QCOMPARE(dropped->Caption(), QStringLiteral("Zebra"));
    QCOMPARE(dropped->Top(), 136 - dropped->unrotatedTextSize().width());
}

void FiveBoardTest::layoutFileSetsHeaderBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");  // "" cancels the file dialog
    // The header goes back to 96 once a file has been chosen, even if opening it then fails. Only
    // a cancelled dialog leaves it at 146.
    QTest::addColumn<int>("heightAfter");
    QTest::addColumn<QString>("error");
    QTest::newRow("save") << "Button2"
                          << "board.txt" << 96 << "";
    QTest::newRow("save cancelled") << "Button2"
                                    << "" << 146 << "";
    QTest::newRow("load") << "Button3"
                          << "fresh.txt" << 96 << "";
    QTest::newRow("load cancelled") << "Button3"
                                    << "" << 146 << "";
    QTest::newRow("load of a missing file") << "Button3"
                                            << "missing.txt" << 96 << "Cannot open file ";
}

void FiveBoardTest::layoutFileSetsHeaderBack()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(int, heightAfter);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        QFile fresh(dir.filePath("fresh.txt"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        // Gives the load row a file with the places of an untouched board, so the labels are
        // expected exactly where they began.
        fresh.write(freshLayoutFile(fiveItemBoard()));
    }
    FakeDialogs fake;
    auto board = showBoard<Board>();
    const QList<QPoint> at96 = placesOf(*board);
    dragSplitter(*board, 50);
    QCOMPARE(board->header()->height(), 146);

    const QString path = dir.filePath(file);
    // No value stands for a cancelled dialog, as distinct from a path.
    fake.files << (file.isEmpty() ? std::optional<QString>() : std::optional<QString>(path));
    QTest::mouseClick(board->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(board->header()->height(), heightAfter);
    // At 96 the shift is zero and the labels are back at their first places; at 146 they keep the
    // 50.
    QCOMPARE(placesOf(*board), placesForHeader(*board, at96, heightAfter));
    QCOMPARE(fake.errors(), error.isEmpty() ? QStringList() : QStringList{error + path + "."});
    // The saved file matches that of an untouched board byte for byte: the labels were moved back
    // before they were written, so tops of 76 and not 126 are in it.
    if (button == QLatin1String("Button2") && !file.isEmpty())
        QCOMPARE(readFile(path), freshLayoutFile(fiveItemBoard()));
}

void FiveBoardTest::freshBoardFile()
{
    QTemporaryDir dir;
    FakeDialogs fake;
    auto board = showBoard<Board>();
    const QString path = dir.filePath("five.txt");
    fake.files << path;
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(fake.errors(), QStringList());

    const QByteArray bytes = readFile(path);
    // Splitting at LF leaves the CR on each line and an empty piece after the last one, hence 37
    // pieces for 36 labels.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 37);  // 36 lines, each ended by CR LF
    // Top, left and caption, each number filled with spaces to three characters: "76 " and "358",
    // then "A".
    QCOMPARE(lines[0], QByteArray("76 358A\r"));
    QCOMPARE(lines[10], QByteArray("76 314A\r"));  // ALabel26
    QCOMPARE(lines[14], QByteArray("76 206A\r"));  // ALabel30
    QCOMPARE(lines[15], QByteArray("8  216Label11\r"));
    // A number of three digits leaves no space before the next: "332" is the top, "41 " the left
    // and "A" the caption.
    QCOMPARE(lines[35], QByteArray("33241 A\r"));  // ALabel4
    // The lines above pin the format by hand; this compares the whole file with the expected one,
    // line ends included.
    QCOMPARE(bytes, freshLayoutFile(fiveItemBoard()));
}

QTEST_MAIN(FiveBoardTest)
#include "tst_fiveboard.moc"
