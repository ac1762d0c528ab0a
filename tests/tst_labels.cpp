// The plain label (TLabel) and the rotated label (TALabel): measuring,
// the two-stage size of a rotated label, painting and the mouse.

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "controls/ALabel.h"
#include "platform/TLabel.h"

namespace {

// Exercises TLabel and TALabel through their setters, a shown parent window and simulated mouse
// events, comparing sizes, signals and grabbed pixels with expected values. A setter's effect is
// checked at once, while an effect of painting is checked only after the event loop has run; that
// order separates the two stages of a rotated label's size. The helpers below compute the expected
// sizes from the label's own font, so no pixel count depends on the machine. Tests that need
// painting or a parent get one from showParent(), and cleanup() destroys it with its labels.
// Angles are in tenths of a degree, so 900 is a quarter turn.
constexpr int QuarterTurn = 900;

// Runs the event loop until no paint or resize is waiting: a rotated label
// resizes in its paint and so asks for one paint more. Counts rounds, not
// time, so a busy machine cannot make it stop early.
void settlePaints()
{
    // The fixed number of rounds also means that a label which asks for a new paint in each paint
    // cannot hang the test.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
const QColor ParentPaint(0, 200, 0);  // distinct from every palette colour

// A parent that paints itself green, whatever its palette says, so that a
// transparent label shows green and an opaque one its Color().
class GreenParent : public QWidget {
public:
    // Counts the presses that a child label let through; a label that handles its press leaves
    // this at 0.
    int presses = 0;

protected:
    // The painter is a temporary, so it ends at the semicolon, before paintEvent returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ParentPaint); }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Counts paints, so that a test can tell whether a setter asked for a repaint or left the label
// alone.
class CountingALabel : public TALabel {
public:
    using TALabel::TALabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        TALabel::paintEvent(event);
    }
};

// Replaces the start of a drag with a counter. The base method is not called, so a test sees that
// the label asked for a drag without one being run.
class DragHookLabel : public TLabel {
public:
    using TLabel::TLabel;
    int dragsStarted = 0;

protected:
    void startAutomaticDrag() override { ++dragsStarted; }
};

// The extent of unrotated text as a label measures it: the advance width of
// the widest line (tabs expanded) by the font's line height, one line spacing
// more for each further line. A rotated label measures its text the same way
// when it paints, so the two stages of its size agree.
QSize textExtent(const QFontMetrics& fm, const QString& text)
{
    // split keeps empty parts, so even an empty text gives one line and the height below never
    // falls under one line.
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width,
                         line.contains(u'\t') ? fm.size(Qt::TextExpandTabs, line).width() : fm.horizontalAdvance(line));
    // Two lines give height() plus one lineSpacing(); a single line gives height() alone.
    return QSize(width, fm.height() + int(lines.size() - 1) * fm.lineSpacing());
}

// The auto-sized box of a label at a quarter turn: text height plus 4 wide,
// the drawn text's width plus 4 high.
QSize quarterTurnBox(const TALabel& label, const QString& drawn)
{
    // Reads the font at the time of the call, so set the label's font first. The formula suits one
    // line without tabs, since horizontalAdvance neither breaks lines nor expands tabs.
    const QFontMetrics fm(label.font());
    return QSize(fm.height() + 4, fm.horizontalAdvance(drawn) + 4);
}

// The smallest rectangle holding every pixel that differs from the
// background (null when there is none).
QRect inkBounds(const QImage& image, QColor background)
{
    // Starts null; uniting a null rectangle with a pixel gives just that pixel, so the first ink
    // found sets the bounds. The comparison is exact, so the soft edge pixels of a glyph count as
    // ink too.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. A slot
// ending in _data fills the table for the test of the same name, which then runs once per row.
class tst_labels : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // TALabel: angle and geometry
    void angleIsKeptWithinOneTurn_data();
    void angleIsKeptWithinOneTurn();
    void autoSizePlacementAtQuarterTurns_data();
    void autoSizePlacementAtQuarterTurns();
    void rotatedTextFitsItsBoxAtEveryAngle();
    void centredTextHasItsCentreAtTheAreaCentre();

    // TALabel: the two-stage size
    void captionChangeGivesUnrotatedSizeThenRotatedAfterPaint();
    void sameCaptionKeepsTheRotatedSize();
    void angleChangeResizesAtTheNextPaint();
    void ampersandIsAShortcutWhenMeasuredButDrawnWhenRotated();
    void captionBeyond255CharsIsCutOnlyWhenRotated();
    void autoSizeOffKeepsTheGivenSize();
    void quarterTurnReadsUpwardsFromTheBottom();
    void disabledRotatedLabelLooksEnabled();

    // Both labels: painting
    void opaqueFillsWithColorTransparentShowsParent_data();
    void opaqueFillsWithColorTransparentShowsParent();
    void markupCaptionIsPaintedAsPlainText();

    // TLabel: measuring
    void captionMeasuresAsUnrotatedText_data();
    void captionMeasuresAsUnrotatedText();
    void sameCaptionMeasuresNothing();
    void fontAndAutoSizeChangesRemeasure();
    void movingKeepsTheSize();

    // TLabel: mouse
    void clickNeedsPressAndReleaseOverTheLabel_data();
    void clickNeedsPressAndReleaseOverTheLabel();
    void doubleClickIsOneClick();
    void automaticDragModeTakesTheLeftPress();
    void dragOverHandlerIsSeen();

private:
    // A shown green parent; labels made on it are destroyed with it.
    GreenParent* showParent();
    // Stays null in tests that make their label on the stack; deleting null in cleanup() does
    // nothing.
    GreenParent* parent_ = nullptr;
};

// The patterns hold only for the running test function, so they are set again before each one.
void tst_labels::init()
{
    // A resize during a paint must not make Qt complain.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QWidget|QPainter|paint")));
}

// Also runs after a failed check, which leaves its test early, so the window never stays open for
// the next test.
void tst_labels::cleanup()
{
    // Deletes the labels as children of the window. The pointer must then be cleared, because the
    // next test may not call showParent() and cleanup() would delete the same window again.
    delete parent_;
    parent_ = nullptr;
}

// Call it once per test: parent_ holds one window, and only that one is deleted by cleanup().
GreenParent* tst_labels::showParent()
{
    parent_ = new GreenParent;
    parent_->resize(400, 400);
    parent_->show();
    // QVERIFY returns without a value, so it cannot be used in a function that returns a pointer;
    // qFatal stops the whole run instead.
    if (!QTest::qWaitForWindowExposed(parent_)) qFatal("window not exposed");
    return parent_;
}

// ---------------------------------------------------------------------------

void tst_labels::angleIsKeptWithinOneTurn_data()
{
    // The label first gets "before", then "assigned"; "stored" is what Angle() must then give, in
    // the range 0 to 3599.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("3600 is 0") << 900 << 3600 << 0 << true;
    // One turn is added to a negative angle: -900 + 3600 = 2700.
    QTest::newRow("-900 is 2700") << 0 << -900 << 2700 << true;
    // Two whole turns come off: 7299 - 7200 = 99.
    QTest::newRow("7299 is 99") << 0 << 7299 << 99 << true;
    // The remainder of -2147483648 by 3600 is -848, and adding a turn gives 2752. Negating INT_MIN
    // would overflow, which is why this value is tried.
    QTest::newRow("huge negative") << 0 << INT_MIN << 2752 << true;
    // 2147483647 is 596523 whole turns and 847 over.
    QTest::newRow("huge positive") << 0 << INT_MAX << 847 << true;
    // Compared before it is brought into range: 3600 is not the current 0.
    QTest::newRow("3600 onto 0 still repaints") << 0 << 3600 << 0 << true;
    QTest::newRow("same value does not repaint") << 900 << 900 << 900 << false;
}

// Checks the stored angle straight after the setter, then whether a paint follows.
void tst_labels::angleIsKeptWithinOneTurn()
{
    QFETCH(int, before);
    QFETCH(int, assigned);
    QFETCH(int, stored);
    QFETCH(bool, repaints);

    auto* label = new CountingALabel(showParent());
    label->setCaption(QStringLiteral("Angle"));
    label->setAngle(before);
    label->show();
    QTRY_VERIFY(label->paints > 0);
    // The first paint resizes the label and so causes another. Both must be over before the count
    // is taken, or the late one would pass for an effect of the second setAngle.
    settlePaints();  // the resize and its repaint
    const int paintsBefore = label->paints;

    label->setAngle(assigned);
    QCOMPARE(label->Angle(), stored);
    if (repaints) {
        QTRY_VERIFY(label->paints > paintsBefore);
    } else {
        // There is no event to wait for when nothing should happen, so the loop is run until quiet
        // and the count must not have moved.
        settlePaints();
        QCOMPARE(label->paints, paintsBefore);
    }
}

void tst_labels::autoSizePlacementAtQuarterTurns_data()
{
    // "size" is the box with a margin of 2 on each side; "start" is the point in it where the
    // text's top left corner lands after turning.
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("start");

    // A text 30 wide and 14 high.
    QTest::newRow("0") << 0 << QSize(34, 18) << QPoint(2, 2);
    // The sides swap to 14 + 4 and 30 + 4. The text runs up from y = 32 to y = 2, and its height
    // extends to the right from x = 2 to x = 16.
    QTest::newRow("900") << 900 << QSize(18, 34) << QPoint(2, 32);
    // Upside down: the text runs left from x = 32 to x = 2, and its height extends upwards from y
    // = 16 to y = 2.
    QTest::newRow("1800") << 1800 << QSize(34, 18) << QPoint(32, 16);
    // The text runs down from y = 2 to y = 32, and its height extends to the left from x = 16 to x
    // = 2.
    QTest::newRow("2700") << 2700 << QSize(18, 34) << QPoint(16, 2);
}

void tst_labels::autoSizePlacementAtQuarterTurns()
{
    QFETCH(int, angle);
    QFETCH(QSize, size);
    QFETCH(QPoint, start);

    // A static function on plain numbers, so neither a label nor a window is needed.
    const TALabel::Placement p = TALabel::autoSizePlacement(angle, 30, 14);
    QCOMPARE(p.size, size);
    QCOMPARE(p.start, start);
}

void tst_labels::rotatedTextFitsItsBoxAtEveryAngle()
{
    // The four corners of the turned text cell stay inside the box (the
    // truncations may eat into the 2-pixel margin). A wrong sign or a wrong
    // quadrant term pushes a corner out by a whole side of the text.
    const int w = 57;
    const int h = 19;
    // Tries each tenth of a degree, so the changes of quadrant and the angles just beside them are
    // all covered.
    for (int angle = 0; angle < 3600; ++angle) {
        const TALabel::Placement p = TALabel::autoSizePlacement(angle, w, h);
        // Tenths of a degree to radians: 900 * pi / 1800 is pi / 2.
        const double a = angle * std::numbers::pi / 1800.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        for (const auto& [u, v] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
            // Counter-clockwise on a screen whose y axis points down.
            const double x = p.start.x() + u * c + v * s;
            // With the 30 by 14 text at 900 and its start at (2, 32), the corner (30, 0) comes out
            // at (2, 2), the top of the box.
            const double y = p.start.y() - u * s + v * c;
            if (x < 0 || y < 0 || x > p.size.width() || y > p.size.height())
                QFAIL(qPrintable(QStringLiteral("angle %1: corner (%2, %3) at (%4, %5) outside %6 x %7")
                                     .arg(angle)
                                     .arg(u)
                                     .arg(v)
                                     .arg(x)
                                     .arg(y)
                                     .arg(p.size.width())
                                     .arg(p.size.height())));
        }
    }
}

// Turns the middle of the text cell about the start point and expects it at the middle of the
// area. The start is in whole pixels, hence the tolerance of 1.
void tst_labels::centredTextHasItsCentreAtTheAreaCentre()
{
    const int w = 57;
    const int h = 19;
    const QSize area(120, 90);
    // Holds the four quarter turns, an angle inside each quadrant, and the last angle before a
    // full turn.
    for (int angle : {0, 300, 900, 1350, 1800, 2250, 2700, 3599}) {
        const QPoint start = TALabel::centredStart(angle, w, h, area);
        const double a = angle * std::numbers::pi / 1800.0;
        // At angle 0 this is start.x() + 28.5, to be compared with 60, so a start of 31 or 32
        // passes.
        const double cx = start.x() + (w / 2.0) * std::cos(a) + (h / 2.0) * std::sin(a);
        const double cy = start.y() - (w / 2.0) * std::sin(a) + (h / 2.0) * std::cos(a);
        QVERIFY2(std::abs(cx - area.width() / 2.0) <= 1 && std::abs(cy - area.height() / 2.0) <= 1,
                 qPrintable(QStringLiteral("angle %1: centre at (%2, %3)").arg(angle).arg(cx).arg(cy)));
    }
}

// ---------------------------------------------------------------------------

void tst_labels::captionChangeGivesUnrotatedSizeThenRotatedAfterPaint()
{
    auto* label = new TALabel(showParent());
    label->setFontPixelHeight(16);
    label->setAngle(QuarterTurn);
    label->move(10, 20);
    label->show();

    const QString caption = QStringLiteral("Groningen");
    label->setCaption(caption);
    const QSize unrotated = textExtent(QFontMetrics(label->font()), caption);
    // Must come before anything that runs the event loop: a paint would already have given the
    // label its rotated size.
    QCOMPARE(label->size(), unrotated);

    // QTRY_COMPARE runs the event loop while it waits, which lets the paint happen that sets the
    // second size.
    QTRY_COMPARE(label->size(), quarterTurnBox(*label, caption));
    // The resize in the paint keeps the top left corner where move() put it.
    QCOMPARE(label->pos(), QPoint(10, 20));

    // A different caption starts over at the unrotated size.
    label->setCaption(QStringLiteral("Ede"));
    QCOMPARE(label->size(), textExtent(QFontMetrics(label->font()), QStringLiteral("Ede")));
    QTRY_COMPARE(label->size(), quarterTurnBox(*label, QStringLiteral("Ede")));
}

// Assigning the caption the label already has must neither go back to the unrotated size nor cause
// a paint.
void tst_labels::sameCaptionKeepsTheRotatedSize()
{
    auto* label = new CountingALabel(showParent());
    label->setAngle(QuarterTurn);
    label->setCaption(QStringLiteral("A"));
    label->show();
    const QSize rotated = quarterTurnBox(*label, QStringLiteral("A"));
    QTRY_COMPARE(label->size(), rotated);
    // The size is right as soon as the first paint has resized the label, but the paint that
    // follows it may still be waiting.
    settlePaints();
    const int paints = label->paints;

    label->setCaption(QStringLiteral("A"));
    QCOMPARE(label->Width(), rotated.width());  // not the width of "A"
    settlePaints();
    QCOMPARE(label->paints, paints);
}

// setAngle leaves the size alone; the next paint works it out from the new angle. From a quarter
// turn to 0 the sides just swap, as 18 x 34 becomes 34 x 18.
void tst_labels::angleChangeResizesAtTheNextPaint()
{
    auto* label = new TALabel(showParent());
    label->setAngle(QuarterTurn);
    label->setCaption(QStringLiteral("Zwolle"));
    label->show();
    const QSize rotated = quarterTurnBox(*label, QStringLiteral("Zwolle"));
    QTRY_COMPARE(label->size(), rotated);

    label->setAngle(0);
    // Checked before the event loop runs, so this is still the box of the old angle.
    QCOMPARE(label->size(), rotated);
    QTRY_COMPARE(label->size(), rotated.transposed());
}

// The first stage measures "R&D" as "RD", with the ampersand taken as a shortcut mark. The paint
// draws the ampersand, so the second stage counts it.
void tst_labels::ampersandIsAShortcutWhenMeasuredButDrawnWhenRotated()
{
    auto* label = new TALabel(showParent());
    label->setAngle(QuarterTurn);
    label->show();
    const QFontMetrics fm(label->font());

    label->setCaption(QStringLiteral("R&D"));
    QCOMPARE(label->Width(), fm.horizontalAdvance(QStringLiteral("RD")));

    QTRY_COMPARE(label->Height(), fm.horizontalAdvance(QStringLiteral("R&D")) + 4);
    // Shows that the two readings differ in width in this font; if they did not, the check above
    // could not tell them apart.
    QVERIFY(label->Height() > fm.horizontalAdvance(QStringLiteral("RD")) + 4);
}

// The unrotated stage measures all 300 characters; the paint draws and measures only the first
// MaxDrawnChars.
void tst_labels::captionBeyond255CharsIsCutOnlyWhenRotated()
{
    auto* label = new TALabel(showParent());
    label->setAngle(QuarterTurn);
    label->show();
    const QFontMetrics fm(label->font());
    QString caption;
    for (int i = 0; i < 300; ++i) caption += QChar(u'a' + i % 26);

    label->setCaption(caption);
    QCOMPARE(label->Width(), fm.horizontalAdvance(caption));

    const QString drawn = caption.left(TALabel::MaxDrawnChars);
    QTRY_COMPARE(label->size(), quarterTurnBox(*label, drawn));
    // The cut box must be shorter than the one for the whole caption, which proves that characters
    // were dropped.
    QVERIFY(label->Height() < fm.horizontalAdvance(caption) + 4);
}

void tst_labels::autoSizeOffKeepsTheGivenSize()
{
    auto* label = new CountingALabel(showParent());
    // Comes before setCaption, which would otherwise resize the label to its text.
    label->setAutoSize(false);
    label->setAngle(QuarterTurn);
    label->setGeometry(5, 5, 40, 120);
    label->setCaption(QStringLiteral("Maastricht"));
    // Covers the first stage, the caption change; the same check after the paints covers the
    // second.
    QCOMPARE(label->size(), QSize(40, 120));
    label->show();
    QTRY_VERIFY(label->paints > 0);
    settlePaints();
    QCOMPARE(label->size(), QSize(40, 120));
}

void tst_labels::quarterTurnReadsUpwardsFromTheBottom()
{
    // One glyph followed by blanks: its ink must sit at the bottom end, to
    // the right of the start point, inside the 2-pixel margin.
    auto* label = new TALabel(showParent());
    label->setAngle(QuarterTurn);
    const QString caption = QStringLiteral("W      ");
    label->setCaption(caption);
    label->show();
    // Waits for the rotated size, since the ink positions below are measured from the edges of
    // that box.
    QTRY_COMPARE(label->size(), quarterTurnBox(*label, caption));

    const QFontMetrics fm(label->font());
    // The label is opaque here, so each pixel that is not Color() belongs to the glyph.
    const QRect ink = inkBounds(label->grab().toImage(), label->Color());
    const QString where = QStringLiteral("ink at (%1, %2) %3 x %4 in %5 x %6")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(label->Width())
                              .arg(label->Height());
    QVERIFY2(!ink.isNull(), qPrintable(where));
    // right() is the last column with ink, not one past it. In a label 18 wide it may be 15 at
    // most, which leaves columns 16 and 17 free.
    QVERIFY2(ink.left() >= 2 && ink.right() < label->Width() - 2, qPrintable(where));
    QVERIFY2(ink.bottom() < label->Height() - 2, qPrintable(where));
    // The text starts at Height() - 2 and runs upwards by the width of "W", with one pixel of
    // slack. In a label 34 high and with a "W" 12 wide, ink may begin no higher than y = 19. Text
    // reading downwards would put it near the top.
    QVERIFY2(ink.top() >= label->Height() - 2 - fm.horizontalAdvance(QStringLiteral("W")) - 1, qPrintable(where));
}

// Takes the enabled label as the reference and expects the disabled one to match it pixel for
// pixel, without the usual greyed text.
void tst_labels::disabledRotatedLabelLooksEnabled()
{
    auto* label = new TALabel(showParent());
    label->setAngle(QuarterTurn);
    label->setCaption(QStringLiteral("Delft"));
    label->show();
    QTRY_COMPARE(label->size(), quarterTurnBox(*label, QStringLiteral("Delft")));

    const QImage enabled = label->grab().toImage();
    label->setEnabled(false);
    QCOMPARE(label->grab().toImage(), enabled);
}

// ---------------------------------------------------------------------------

void tst_labels::opaqueFillsWithColorTransparentShowsParent_data()
{
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("transparent");

    QTest::newRow("plain, opaque") << false << false;
    QTest::newRow("plain, transparent") << false << true;
    QTest::newRow("rotated, opaque") << true << false;
    QTest::newRow("rotated, transparent") << true << true;
}

// Grabs the label's area from the parent and checks the pixels that hold no glyphs: they show
// Color() when opaque and the parent's green when transparent.
void tst_labels::opaqueFillsWithColorTransparentShowsParent()
{
    QFETCH(bool, rotated);
    QFETCH(bool, transparent);

    GreenParent* parent = showParent();
    TLabel* label = nullptr;
    if (rotated) {
        auto* turned = new TALabel(parent);
        turned->setAngle(QuarterTurn);
        label = turned;
    } else {
        label = new TLabel(parent);
    }
    label->setTransparent(transparent);
    label->move(30, 40);
    // The rotated label keeps a 2-pixel margin free of glyphs; a blank
    // plain label has no glyphs at all.
    label->setCaption(rotated ? QStringLiteral("Venlo") : QStringLiteral(" "));
    label->show();
    // The cast holds because the rotated branch made a TALabel. The wait matters because
    // geometry() is used below to choose the area to grab.
    if (rotated) QTRY_COMPARE(label->size(), quarterTurnBox(*static_cast<TALabel*>(label), QStringLiteral("Venlo")));
    settlePaints();

    // If both colours were the same, an opaque and a transparent label would look alike and the
    // test would prove nothing.
    QVERIFY(label->Color() != ParentPaint);
    const QColor expected = transparent ? ParentPaint : label->Color();
    const QImage shot = parent->grab(label->geometry()).toImage();
    // For the plain label the margin is the full width, so x < margin holds for each pixel and the
    // whole label is checked. For the rotated one only the outer 2 pixels on each side are.
    const int margin = rotated ? 2 : shot.width();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool inMargin = x < margin || y < margin || x >= shot.width() - margin || y >= shot.height() - margin;
            if (inMargin && shot.pixelColor(x, y) != expected)
                QFAIL(
                    qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(shot.pixelColor(x, y).name())));
        }
}

void tst_labels::markupCaptionIsPaintedAsPlainText()
{
    auto* label = new TLabel(showParent());
    const QString markup = QStringLiteral("<b>x</b>");
    label->setCaption(markup);
    label->show();
    const QFontMetrics fm(label->font());
    // The tags count towards the width, so the caption is measured as plain text as well as
    // painted so.
    QCOMPARE(label->size(), textExtent(fm, markup));

    // Ink reaches beyond the first four characters: the tags are painted.
    const QRect ink = inkBounds(label->grab().toImage(), label->Color());
    QVERIFY(!ink.isNull());
    QVERIFY2(ink.right() >= fm.horizontalAdvance(QStringLiteral("<b>x")),
             qPrintable(QStringLiteral("ink ends at %1").arg(ink.right())));
}

// ---------------------------------------------------------------------------

void tst_labels::captionMeasuresAsUnrotatedText_data()
{
    // "measuredAs" is the text whose plain extent the label must have, after shortcut marks are
    // taken out and an empty result is replaced by a blank.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("showAccelChar");
    QTest::addColumn<QString>("measuredAs");

    // A blank keeps an empty label one line high and one blank wide, rather than 0 by 0.
    QTest::newRow("empty is one blank") << QString() << true << QStringLiteral(" ");
    QTest::newRow("lone ampersand is one blank") << QStringLiteral("&") << true << QStringLiteral(" ");
    QTest::newRow("double ampersand is one") << QStringLiteral("a&&b") << true << QStringLiteral("a&b");
    QTest::newRow("ampersand marks a shortcut") << QStringLiteral("a&b") << true << QStringLiteral("ab");
    QTest::newRow("ampersand counts without accel chars") << QStringLiteral("a&b") << false << QStringLiteral("a&b");
    QTest::newRow("tabs expand") << QStringLiteral("a\tb") << true << QStringLiteral("a\tb");
    QTest::newRow("lines measure as a block")
        << QStringLiteral("one\nlonger line") << true << QStringLiteral("one\nlonger line");
}

// Needs no window: the size is set by setCaption itself and not by a paint.
void tst_labels::captionMeasuresAsUnrotatedText()
{
    QFETCH(QString, caption);
    QFETCH(bool, showAccelChar);
    QFETCH(QString, measuredAs);

    TLabel label;
    label.setShowAccelChar(showAccelChar);
    // Makes the next assignment a real change, since a caption equal to the current one is not
    // measured.
    label.setCaption(QStringLiteral("something else"));
    label.setCaption(caption);
    const QSize expected = textExtent(QFontMetrics(label.font()), measuredAs);
    QCOMPARE(label.size(), expected);
    QCOMPARE(label.unrotatedTextSize(), expected);
}

void tst_labels::sameCaptionMeasuresNothing()
{
    TLabel label;
    label.setCaption(QStringLiteral("Breda"));
    // A size that differs from the text's own, so that a new measurement would show.
    label.resize(200, 50);
    label.setCaption(QStringLiteral("Breda"));
    QCOMPARE(label.size(), QSize(200, 50));

    // A different caption does measure, and replaces the size set by hand.
    label.setCaption(QStringLiteral("Assen"));
    QCOMPARE(label.size(), textExtent(QFontMetrics(label.font()), QStringLiteral("Assen")));
}

// A new font height and switching auto-size on each measure the caption at once, without waiting
// for a paint.
void tst_labels::fontAndAutoSizeChangesRemeasure()
{
    TLabel label;
    const QString caption = QStringLiteral("Leeuwarden");
    label.setCaption(caption);

    label.setFontPixelHeight(30);
    QCOMPARE(label.FontPixelHeight(), 30);
    QCOMPARE(label.size(), textExtent(QFontMetrics(label.font()), caption));

    label.setAutoSize(false);
    label.resize(10, 10);
    label.setCaption(QStringLiteral("Lelystad"));
    QCOMPARE(label.size(), QSize(10, 10));
    // Uses the caption that was set while auto-size was off, not the one last measured.
    label.setAutoSize(true);
    QCOMPARE(label.size(), textExtent(QFontMetrics(label.font()), QStringLiteral("Lelystad")));
}

// setLeft and setTop change the position only; a negative position is kept as given.
void tst_labels::movingKeepsTheSize()
{
    TLabel label;
    label.setCaption(QStringLiteral("Arnhem"));
    const QSize size = label.size();
    label.setLeft(-40);
    label.setTop(77);
    QCOMPARE(label.Left(), -40);
    QCOMPARE(label.Top(), 77);
    QCOMPARE(label.size(), size);
}

// ---------------------------------------------------------------------------

void tst_labels::clickNeedsPressAndReleaseOverTheLabel_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left, released inside") << Qt::LeftButton << true << 1;
    QTest::newRow("left, released outside") << Qt::LeftButton << false << 0;
    QTest::newRow("right, released inside") << Qt::RightButton << true << 0;
}

// Sends press and release separately, to check that the press reports OnMouseDown for either
// button, and that OnClick waits for a left release inside the label.
void tst_labels::clickNeedsPressAndReleaseOverTheLabel()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(int, clicks);

    GreenParent* parent = showParent();
    auto* label = new TLabel(parent);
    label->setCaption(QStringLiteral("Utrecht"));
    label->move(50, 50);
    label->show();
    QSignalSpy clicked(label, &TLabel::OnClick);
    QSignalSpy pressed(label, &TLabel::OnMouseDown);

    const QPoint inside(3, 4);
    // Shift is held so that the modifiers passed on by OnMouseDown can be told from none.
    QTest::mousePress(label, button, Qt::ShiftModifier, inside);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed[0][0].value<TLabel*>(), label);
    QCOMPARE(pressed[0][1].value<Qt::MouseButton>(), button);
    QCOMPARE(pressed[0][2].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(pressed[0][3].toInt(), inside.x());
    QCOMPARE(pressed[0][4].toInt(), inside.y());
    QCOMPARE(clicked.size(), 0);  // a click comes with the release

    // Ten pixels past the right edge. The release is still sent to the label, which must judge by
    // the position whether it counts as a click.
    const QPoint release = releaseInside ? QPoint(5, 5) : QPoint(label->width() + 10, 5);
    QTest::mouseRelease(label, button, Qt::ShiftModifier, release);
    QCOMPARE(clicked.size(), clicks);
    // Without a click the list is empty and must not be indexed.
    if (clicks) QCOMPARE(clicked[0][0].value<TLabel*>(), label);
    // The label keeps the press for itself; one passed on would have been counted by the parent.
    QCOMPARE(parent->presses, 0);
}

// The second press arrives as a double-click event. It still reports OnMouseDown, but the two
// releases together give one OnClick.
void tst_labels::doubleClickIsOneClick()
{
    auto* label = new TLabel(showParent());
    label->setCaption(QStringLiteral("Hoorn"));
    label->show();
    QSignalSpy clicked(label, &TLabel::OnClick);
    QSignalSpy pressed(label, &TLabel::OnMouseDown);

    // Through the window, as a user's double click comes: press, release,
    // press (with the double-click event), release.
    QTest::mouseDClick(parent_->windowHandle(), Qt::LeftButton, {}, label->mapTo(parent_, QPoint(2, 2)));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(pressed.size(), 2);
}

// With dmAutomatic a left press starts a drag in place of OnMouseDown and OnClick, while the right
// button keeps its normal handling.
void tst_labels::automaticDragModeTakesTheLeftPress()
{
    auto* label = new DragHookLabel(showParent());
    label->setCaption(QStringLiteral("Gouda"));
    label->setDragMode(TLabel::dmAutomatic);
    label->show();
    QSignalSpy clicked(label, &TLabel::OnClick);
    QSignalSpy pressed(label, &TLabel::OnMouseDown);

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(label->dragsStarted, 1);
    QCOMPARE(pressed.size(), 0);
    QCOMPARE(clicked.size(), 0);

    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(2, 2));
    // Still 1 from the left press: the right button adds no drag.
    QCOMPARE(label->dragsStarted, 1);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);
}

// hasDragOverHandler() follows the connections to OnDragOver: false at first, true once one is
// made and false again after it is removed. The signal itself is not sent here.
void tst_labels::dragOverHandlerIsSeen()
{
    TLabel label;
    QVERIFY(!label.hasDragOverHandler());
    const auto connection =
        connect(&label, &TLabel::OnDragOver, this, [](TLabel*, TLabel*, int, int, bool& accept) { accept = true; });
    QVERIFY(label.hasDragOverHandler());
    disconnect(connection);
    QVERIFY(!label.hasDragOverHandler());
}

QTEST_MAIN(tst_labels)
#include "tst_labels.moc"
