// The boards on a screen with two device pixels to the logical pixel: every
// grid (border, lines, cells, focus rectangle) is the 1x picture with each
// pixel doubled, marks and labels keep their places, and clicks still find
// the cells they land on.

#include <QApplication>
#include <QImage>

#include "FakeDialogs.h"
#include "TestSupport.h"
#include "controls/ALabel.h"
#include "platform/TLabel.h"

namespace {

// The widget as a 1x screen shows it.
QImage at1x(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    widget->render(&image);
    return image;
}

// The widget as this process's screen shows it.
QImage onScreen(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Device pixels of area (logical, in the images' widget) that differ from
// the 1x pixel they should double.
int pixelsNotDoubled(const QImage& hi, const QImage& lo, QRect area)
{
    int wrong = 0;
    for (int y = 2 * area.top(); y < 2 * (area.bottom() + 1); ++y)
        for (int x = 2 * area.left(); x < 2 * (area.right() + 1); ++x)
            wrong += hi.pixel(x, y) != lo.pixel(x / 2, y / 2);
    return wrong;
}

// The smallest rectangle of pixels within area whose colour is not
// background, in the image's own pixels.
QRect ink(const QImage& image, QRect area, QRgb background)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) found |= QRect(x, y, 1, 1);
    return found;
}

QRect doubled(QRect r)
{
    return QRect(2 * r.topLeft(), 2 * r.size());
}

// Within a few device pixels: glyphs are hinted for each size on their own.
bool near(QRect actual, QRect expected, int slack)
{
    return std::abs(actual.left() - expected.left()) <= slack && std::abs(actual.top() - expected.top()) <= slack &&
           std::abs(actual.right() - expected.right()) <= slack &&
           std::abs(actual.bottom() - expected.bottom()) <= slack;
}

QString describe(QRect r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class tst_HiDpi : public QObject {
    Q_OBJECT

private slots:
    void gridsAreTheirOneToOnePictureDoubled_data();
    void gridsAreTheirOneToOnePictureDoubled();
    void marksAndLabelsKeepTheirPlaces_data();
    void marksAndLabelsKeepTheirPlaces();
    void clicksFindTheirCells_data();
    void clicksFindTheirCells();
};

void tst_HiDpi::gridsAreTheirOneToOnePictureDoubled_data()
{
    addBoardRows();
}

void tst_HiDpi::gridsAreTheirOneToOnePictureDoubled()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    QCOMPARE(board->devicePixelRatio(), 2.0);
    TLogigram* first = board->grids().first();
    TLogigram* last = board->grids().last();
    mark(first, 1, 1, 'x');
    // A selected range, and the focus rectangle on the selected cell.
    clickCell(last, 2, 2);
    clickCell(last, 3, 3, Qt::ShiftModifier);
    QVERIFY(last->hasFocus());
    settle();

    for (TLogigram* grid : board->grids()) {
        const QImage hi = onScreen(grid);
        QCOMPARE(hi.size(), 2 * grid->size());
        const QImage lo = at1x(grid);
        // Everything but the cells that hold text: glyphs are drawn anew for
        // each size, all the rest must be the same pixels, each doubled.
        QRegion plain(grid->rect());
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                if (!grid->Cells(c, r).isEmpty()) plain -= grid->cellRect(c, r);
        for (const QRect& area : plain)
            QVERIFY2(pixelsNotDoubled(hi, lo, area) == 0,
                     qPrintable(grid->objectName() + QStringLiteral(" differs in ") + describe(area)));
    }
}

void tst_HiDpi::marksAndLabelsKeepTheirPlaces_data()
{
    gridsAreTheirOneToOnePictureDoubled_data();
}

void tst_HiDpi::marksAndLabelsKeepTheirPlaces()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    mark(grid, 2, 0, 'x');
    board->grids().last()->setFocus();  // no highlight in the marked cells' way
    for (TLabel* label : board->labels()) label->setCaption(QStringLiteral("Wilhelmina ") + label->objectName());
    settle();

    // Each mark's ink lies inside its cell and where the 1x ink lies, doubled.
    const QImage hi = onScreen(grid);
    const QImage lo = at1x(grid);
    for (const QPoint cell : {QPoint(2, 0), QPoint(0, 0), QPoint(2, 3)}) {
        const QRect area = grid->cellRect(cell.x(), cell.y());
        const QRgb background = lo.pixel(area.topLeft());  // text starts 2 pixels in
        const QRect inkHi = ink(hi, doubled(area), background);
        const QRect inkLo = ink(lo, area, background);
        QVERIFY(!inkLo.isEmpty());
        QVERIFY2(near(inkHi, doubled(inkLo), 2),
                 qPrintable(describe(inkHi) + QStringLiteral(" vs ") + describe(doubled(inkLo))));
    }

    // Labels, rotated or not: the same.
    for (TLabel* label : board->labels()) {
        const QImage labelHi = onScreen(label);
        QCOMPARE(labelHi.size(), 2 * label->size());
        const QImage labelLo = at1x(label);
        const QRgb background = label->Color().rgb();
        const QRect inkHi = ink(labelHi, labelHi.rect(), background);
        const QRect inkLo = ink(labelLo, labelLo.rect(), background);
        QVERIFY(!inkLo.isEmpty());
        QVERIFY2(near(inkHi, doubled(inkLo), 3),
                 qPrintable(label->objectName() + QStringLiteral(": ") + describe(inkHi) + QStringLiteral(" vs ") +
                            describe(doubled(inkLo))));
    }
}

void tst_HiDpi::clicksFindTheirCells_data()
{
    QTest::addColumn<QPoint>("point");  // logical pixels in the grid
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("first pixel of the first cell") << QPoint(2, 2) << QPoint(0, 0);
    QTest::newRow("last pixel of a cell") << QPoint(26, 26) << QPoint(0, 0);
    QTest::newRow("the line after a cell") << QPoint(55, 82) << QPoint(1, 2);
    QTest::newRow("first pixel of the next cell") << QPoint(56, 83) << QPoint(2, 3);
    QTest::newRow("line after the last cell, inside the border") << QPoint(108, 108) << QPoint(3, 3);
}

void tst_HiDpi::clicksFindTheirCells()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    auto board = showBoardOf(fourItemBoard());
    QVERIFY(board);
    TLogigram* grid = board->grids().at(1);
    clickCell(grid, 3, 0);  // somewhere else first
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(QPoint(grid->Col(), grid->Row()), cell);
    QCOMPARE(board->CurrentGrid(), grid);
    QCOMPARE(QPoint(board->CurrentCol(), board->CurrentRow()), cell);
}

int main(int argc, char* argv[])
{
    // Two device pixels to the logical one, whatever the environment says.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_HiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
