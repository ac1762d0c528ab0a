// The grid stays visible in every theme: its lines stand out from its cells
// by at least 3:1, and the grid with the keyboard focus rings its selected
// cell with at least 2 pixels that stand out by 3:1 from both sides, so that
// it is told apart from the other grids' selected cells. A focused push
// button or text field is ringed the same way. Measured on the painted pixels
// in the default, a dark and a high-contrast palette.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "Palettes.h"
#include "controls/ULogigram.h"
#include "platform/FocusStyle.h"

Q_DECLARE_METATYPE(QPalette)

namespace {

// Contrast as the accessibility guidelines define it, written out here on
// its own so that a fault in the program's version shows.
double contrastOf(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString describe(QRgb a, QRgb b)
{
    return QStringLiteral("%1 against %2: %3:1")
        .arg(QColor(a).name(), QColor(b).name())
        .arg(contrastOf(a, b), 0, 'f', 2);
}

}  // namespace

class tst_GridColours : public QObject {
    Q_OBJECT

private slots:
    void linesAndFocusStandOut_data();
    void linesAndFocusStandOut();
    void focusedButtonAndFieldAreRinged_data();
    void focusedButtonAndFieldAreRinged();
};

void tst_GridColours::linesAndFocusStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("default") << QApplication::palette() << 2;
    QTest::newRow("default, thin lines") << QApplication::palette() << 1;
    QTest::newRow("dark") << darkPalette() << 2;
    QTest::newRow("high contrast") << highContrastPalette() << 2;
    QTest::newRow("dark, no lines") << darkPalette() << 0;
}

void tst_GridColours::linesAndFocusStandOut()
{
    QFETCH(QPalette, palette);
    QFETCH(int, lineWidth);
    QWidget window;
    window.setPalette(palette);
    auto* focused = new TLogigram(&window);
    auto* other = new TLogigram(&window);
    other->move(200, 0);
    for (TLogigram* grid : {focused, other}) {
        grid->setGridLineWidth(lineWidth);
        grid->resize(grid->sizeHint());
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The same cell selected in both grids; one has the focus.
    for (TLogigram* grid : {focused, other}) QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(1, 2).center());
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());

    const QImage focusedImage = focused->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage otherImage = other->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // A line between two unselected cells against the cells.
    const QRect cell = focused->cellRect(3, 3);
    const QRgb cellPixel = focusedImage.pixel(cell.center());
    if (lineWidth > 0) {
        for (int x = cell.right() + 1; x <= cell.right() + lineWidth; ++x) {
            const QRgb line = focusedImage.pixel(x, cell.center().y());
            QVERIFY2(contrastOf(line, cellPixel) >= 3.0, qPrintable(describe(line, cellPixel)));
        }
    }

    // The ring: two pixels along the inside of the selected cell's edge,
    // against the highlight inside and what lies outside.
    const QRect selected = focused->cellRect(1, 2);
    const int y = selected.center().y();
    const QRgb inside = focusedImage.pixel(selected.left() + 2, y);
    const QRgb outside = focusedImage.pixel(selected.left() - 1, y);
    for (const QPoint at :
         {QPoint(selected.left(), y), QPoint(selected.left() + 1, y), QPoint(selected.center().x(), selected.top() + 1),
          QPoint(selected.right(), y), QPoint(selected.center().x(), selected.bottom() - 1)}) {
        const QRgb ring = focusedImage.pixel(at);
        QVERIFY2(contrastOf(ring, inside) >= 3.0, qPrintable(describe(ring, inside)));
        QVERIFY2(contrastOf(ring, outside) >= 3.0, qPrintable(describe(ring, outside)));
    }
    // The other grid's selected cell has no ring: its edge is its highlight.
    QCOMPARE(otherImage.pixel(selected.left(), y), otherImage.pixel(selected.center()));
    QCOMPARE(otherImage.pixel(selected.center()), inside);
}

void tst_GridColours::focusedButtonAndFieldAreRinged_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("default") << QApplication::palette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

void tst_GridColours::focusedButtonAndFieldAreRinged()
{
    QFETCH(QPalette, palette);
    focusstyle::install();  // as the program does at its start
    QWidget window;
    window.setPalette(palette);
    auto* button = new QPushButton(QStringLiteral("Undo"), &window);
    button->setGeometry(16, 8, 75, 25);
    auto* field = new QLineEdit(QStringLiteral("Anna"), &window);
    field->setGeometry(16, 48, 150, 25);
    window.resize(200, 90);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (QWidget* focused : {static_cast<QWidget*>(button), static_cast<QWidget*>(field)}) {
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect r = focused->geometry();
        const int y = r.center().y();
        // The window around it, and its face inside the ring.
        const QRgb outside = image.pixel(r.left() - 1, y);
        const QRgb inside = image.pixel(r.left() + focusstyle::RingWidth, y);
        for (const QPoint at :
             {QPoint(r.left(), y), QPoint(r.left() + 1, y), QPoint(r.center().x(), r.top()),
              QPoint(r.center().x(), r.top() + 1), QPoint(r.right(), y), QPoint(r.center().x(), r.bottom() - 1)}) {
            const QRgb ring = image.pixel(at);
            QVERIFY2(contrastOf(ring, inside) >= 3.0, qPrintable(describe(ring, inside)));
            QVERIFY2(contrastOf(ring, outside) >= 3.0, qPrintable(describe(ring, outside)));
        }
    }
}

QTEST_MAIN(tst_GridColours)
#include "tst_gridcolours.moc"
