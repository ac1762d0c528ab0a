// Assistive technology finds things where the screen shows them, at any
// scale (run at QT_SCALE_FACTOR 1, 2 and 3): the extents of boards, grids,
// cells and labels are in screen pixels, and a point in screen pixels leads
// from the board down to the cell under it. Measured against the board as
// the screen shows it (its grab, in device pixels).

#include <QAccessible>
#include <QApplication>
#include <QScreen>

#include "TestSupport.h"
#include "boards/BoardList.h"
#include "platform/TLabel.h"

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The deepest interface at a screen point, asked as a screen reader asks:
// from the window down.
QAccessibleInterface* deepestAt(QAccessibleInterface* iface, QPoint at)
{
    while (QAccessibleInterface* child = iface->childAt(at.x(), at.y())) iface = child;
    return iface;
}

}  // namespace

class tst_ScreenExtents : public QObject {
    Q_OBJECT

private slots:
    void extentsMatchTheScreen_data();
    void extentsMatchTheScreen();
};

void tst_ScreenExtents::extentsMatchTheScreen_data()
{
    QTest::addColumn<const BoardRecord*>("kind");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("labelName");
    QTest::newRow("four") << &fourItemBoard() << "Box5"
                          << "ALabel7";
    QTest::newRow("five") << &fiveItemBoard() << "box3"
                          << "Label19";
    QTest::newRow("eight") << &eightItemBoard() << "Box2"
                           << "ALabel12";
}

void tst_ScreenExtents::extentsMatchTheScreen()
{
    QFETCH(const BoardRecord*, kind);
    QFETCH(QString, gridName);
    QFETCH(QString, labelName);
    auto board = showBoardOf(*kind);
    QVERIFY(board);
    const qreal scale = board->screen()->devicePixelRatio();
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());

    TLogigram* grid = gridNamed(board.get(), qPrintable(gridName));
    clickCell(grid, 1, 2);
    settle();
    const QImage screen = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect window = accessibleOf(board.get())->rect();
    QCOMPARE(window.size(), screen.size());

    // The grid's extents hold exactly the grid's own picture.
    const QRect gridExtents = accessibleOf(grid)->rect();
    const QImage gridPicture = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(gridExtents.size(), gridPicture.size());
    QCOMPARE(screen.copy(gridExtents.translated(-window.topLeft())), gridPicture);

    // The selected cell's extents hold its highlight, and the line lies just
    // outside them.
    QAccessibleInterface* cell = accessibleOf(grid)->tableInterface()->cellAt(2, 1);
    const QRect cellOnScreen = cell->rect().translated(-window.topLeft());
    const QRgb highlight = grid->palette().color(QPalette::Highlight).rgb();
    const QRgb line = grid->gridLineColour().rgb();
    const int ring = int(3 * scale);  // past the focus ring
    QCOMPARE(screen.pixel(cellOnScreen.center()), highlight);
    QCOMPARE(screen.pixel(cellOnScreen.right() - ring, cellOnScreen.bottom() - ring), highlight);
    QCOMPARE(screen.pixel(cellOnScreen.right() + 1, cellOnScreen.center().y()), line);
    QCOMPARE(screen.pixel(cellOnScreen.center().x(), cellOnScreen.bottom() + 1), line);

    // A screen reader's point, in screen pixels, finds that cell.
    QAccessibleInterface* found = deepestAt(accessibleOf(board.get()), cell->rect().center());
    QVERIFY(found && found->tableCellInterface());
    QCOMPARE(found->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(found->tableCellInterface()->columnIndex(), 1);

    // A label: its extents are its size on the screen, where it stands.
    auto* label = board->findChild<TLabel*>(labelName);
    QVERIFY(label);
    const QRect labelExtents = accessibleOf(label)->rect();
    QCOMPARE(labelExtents.size(), label->grab().size());
    QCOMPARE(screen.copy(labelExtents.translated(-window.topLeft())).size(), labelExtents.size());
    QCOMPARE(deepestAt(accessibleOf(board.get()), labelExtents.center())->object(), label);
}

QTEST_MAIN(tst_ScreenExtents)
#include "tst_screenextents.moc"
