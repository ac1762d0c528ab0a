// Renaming item labels on the four- and eight-item boards: a click asks for
// the new name, and the label is re-placed by its rule. A rotated item label's
// lower text end comes to 80 pixels down the header; a row item label's right
// edge comes to 168 in the left panel.

#include <QFontMetrics>
#include <QTemporaryDir>

#include "BoardTables.h"
#include "FakeDialogs.h"
#include "FileSupport.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"
#include "controls/ALabel.h"
#include "platform/ExactClass.h"
#include "platform/TLabel.h"

namespace {

constexpr int RotatedBase = 80;
constexpr int RowRightEdge = 168;

TLabel* labelNamed(const QWidget* board, const QString& name)
{
    return board->findChild<TLabel*>(name);
}

// The width that text measures as unrotated text in label's font: the width an
// auto-sized label takes the moment its caption changes.
int unrotatedWidth(const TLabel* label, const QString& text)
{
    TLabel scratch;
    scratch.setFont(label->font());
    scratch.setCaption(text);
    return scratch.unrotatedTextSize().width();
}

// The size a rotated label at 900 takes at its paint: text height plus 4
// wide, text width plus 4 high.
QSize rotatedSize(const TLabel* label, const QString& caption)
{
    const QFontMetrics metrics(label->font());
    return QSize(metrics.height() + 4, metrics.horizontalAdvance(caption.left(TALabel::MaxDrawnChars)) + 4);
}

// Lets the label paint, as a label on screen has by the time the user acts on it.
void paintNow(TLabel* label)
{
    label->repaint();
    settle();
}

void leftClick(TLabel* label)
{
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
}

QString describe(const TLabel* label)
{
    return QStringLiteral("%1 at %2,%3 size %4x%5 '%6'")
        .arg(label->objectName())
        .arg(label->Left())
        .arg(label->Top())
        .arg(label->Width())
        .arg(label->Height())
        .arg(label->Caption());
}

// Everything an editor must leave alone: every other label, the marks, the
// history and the current cell.
QStringList untouchedState(const TBoard* board, const TLabel* edited)
{
    QStringList state;
    for (const TLabel* label : board->labels())
        if (label != edited) state << describe(label);
    for (const TLogigram* grid : board->grids()) state << grid->objectName() + u' ' + gridText(grid);
    state << QStringLiteral("history %1").arg(board->UndoList().size());
    state << QStringLiteral("current %1 %2,%3")
                 .arg(board->CurrentGrid() ? board->CurrentGrid()->objectName() : QStringLiteral("none"))
                 .arg(board->CurrentCol())
                 .arg(board->CurrentRow());
    return state;
}

// A four-item board with a mark on it, so that there is something to leave alone.
std::unique_ptr<TFRLogi_vier_vier> markedFourItemBoard()
{
    auto board = showBoard<TFRLogi_vier_vier>();
    if (board) mark(board->grids().first(), 1, 2, 'x');
    return board;
}

// The label's line with another caption.
QByteArray lineWithCaption(const TLabel* label, const QByteArray& caption)
{
    return layoutLine(label->Top(), label->Left(), caption);
}

// Loads a layout file that keeps every label as it is except those in
// changes (label -> whole line), through the board's Load button.
void loadLayout(TBoard* board, FakeDialogs& fake, const QMap<const TLabel*, QByteArray>& changes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.txt"));
    QList<QByteArray> lines;
    for (const TLabel* label : board->labels())
        lines << changes.value(label, lineWithCaption(label, label->Caption().toLatin1()));
    if (!writeFile(path, layoutFile(lines))) return;
    load(board, fake, path);
}

using Answer = std::optional<QString>;

enum class Placement {
    Unrotated,  // Top = 80 - the unrotated width of the new caption
    Rotated,    // Top = 80 - the rotated width the label had (text height + 4)
    HeldAtTop,  // the caption is wider than 80: Top = 0
    Unchanged,  // Top stays where it was
};

}  // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Placement)

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void rotatedLabelEditor_data();
    void rotatedLabelEditor();
    void rowLabelEditor_data();
    void rowLabelEditor();
    void captionLongerThan255FromAFile_data();
    void captionLongerThan255FromAFile();
    void cancelReturnsALoadedRowLabelToTheEdge();
    void onlyALeftClickOnALabelEdits_data();
    void onlyALeftClickOnALabelEdits();
    void everyBoardRenamesItsItemLabels_data();
    void everyBoardRenamesItsItemLabels();
    void renamedItemsLineUpOnScreen();
};

void CaptionsTest::rotatedLabelEditor_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Placement>("placement");
    const Answer cancel;
    QTest::newRow("several characters") << "A" << Answer("Peter") << "Peter" << Placement::Unrotated;
    QTest::newRow("one new character is measured unrotated") << "A" << Answer("W") << "W" << Placement::Unrotated;
    QTest::newRow("cancel keeps a longer caption and re-places it") << "Jan" << cancel << "Jan" << Placement::Unrotated;
    QTest::newRow("ok unchanged on a longer caption") << "Jan" << Answer("Jan") << "Jan" << Placement::Unrotated;
    QTest::newRow("ok unchanged on one character keeps the turned width")
        << "A" << Answer("A") << "A" << Placement::Rotated;
    QTest::newRow("cancel on one character keeps the turned width") << "A" << cancel << "A" << Placement::Rotated;
    QTest::newRow("empty text changes nothing") << "A" << Answer("") << "A" << Placement::Unchanged;
    QTest::newRow("empty text on a longer caption") << "Jan" << Answer("") << "Jan" << Placement::Unchanged;
    QTest::newRow("wider than 80 pixels")
        << "A" << Answer("Wilhelmina van Oranje-Nassau") << "Wilhelmina van Oranje-Nassau" << Placement::HeldAtTop;
    QTest::newRow("markup is plain text") << "A" << Answer("<b>bold</b>") << "<b>bold</b>" << Placement::Unrotated;
    QTest::newRow("an image tag is plain text")
        << "A" << Answer("<img src=x>") << "<img src=x>" << Placement::Unrotated;
    QTest::newRow("beyond the code page becomes ?") << "A" << Answer("\u03a9mega") << "?mega" << Placement::Unrotated;
    QTest::newRow("an emoji is one ?") << "A" << Answer("Hi \U0001F600") << "Hi ?" << Placement::Unrotated;
}

void CaptionsTest::rotatedLabelEditor()
{
    QFETCH(QString, before);
    QFETCH(Answer, answer);
    QFETCH(QString, caption);
    QFETCH(Placement, placement);
    FakeDialogs fake;
    auto board = markedFourItemBoard();
    QVERIFY(board);
    TLabel* label = labelNamed(board.get(), QStringLiteral("ALabel6"));
    label->setCaption(before);
    paintNow(label);
    QCOMPARE(label->size(), rotatedSize(label, before));
    const int leftBefore = label->Left();
    const int topBefore = label->Top();
    const QStringList othersBefore = untouchedState(board.get(), label);

    fake.inputs << answer;
    leftClick(label);

    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(fake.asked[0].kind, QStringLiteral("input"));
    QCOMPARE(fake.asked[0].title, QStringLiteral("What caption ??"));
    QCOMPARE(fake.asked[0].text, QStringLiteral("Geef de naam"));
    QCOMPARE(fake.asked[0].preset, before);
    QCOMPARE(label->Caption(), caption);
    QCOMPARE(label->Left(), leftBefore);
    switch (placement) {
        case Placement::Unrotated:
            QVERIFY(unrotatedWidth(label, caption) <= RotatedBase);
            QCOMPARE(label->Width(), unrotatedWidth(label, caption));
            QCOMPARE(label->Top(), RotatedBase - unrotatedWidth(label, caption));
            break;
        case Placement::Rotated:
            QCOMPARE(label->Top(), RotatedBase - rotatedSize(label, caption).width());
            break;
        case Placement::HeldAtTop:
            QVERIFY(unrotatedWidth(label, caption) > RotatedBase);
            QCOMPARE(label->Top(), 0);
            break;
        case Placement::Unchanged:
            QCOMPARE(label->Top(), topBefore);
            QCOMPARE(label->size(), rotatedSize(label, caption));
            break;
    }
    QCOMPARE(untouchedState(board.get(), label), othersBefore);

    // At its next paint the label takes the size of its turned text.
    paintNow(label);
    QCOMPARE(label->size(), rotatedSize(label, caption));
}

void CaptionsTest::rowLabelEditor_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("measuredAs");
    QTest::addColumn<bool>("negativeLeft");
    const QString veryLong = QStringLiteral("Wilhelmina Helena Pauline Maria van Oranje-Nassau");
    QTest::newRow("a name") << Answer("Anna") << "Anna"
                            << "Anna" << false;
    QTest::newRow("cancel still re-places") << Answer() << "2"
                                            << "2" << false;
    QTest::newRow("ok unchanged") << Answer("2") << "2"
                                  << "2" << false;
    QTest::newRow("empty text measures as one blank") << Answer("") << ""
                                                      << " " << false;
    QTest::newRow("no lower bound") << Answer(veryLong) << veryLong << veryLong << true;
    QTest::newRow("markup is plain text") << Answer("<b>bold</b>") << "<b>bold</b>"
                                          << "<b>bold</b>" << false;
    QTest::newRow("an image tag is plain text") << Answer("<img src=x>") << "<img src=x>"
                                                << "<img src=x>" << false;
    QTest::newRow("beyond the code page becomes ?") << Answer("\u03a9") << "?"
                                                    << "?" << false;
}

void CaptionsTest::rowLabelEditor()
{
    QFETCH(Answer, answer);
    QFETCH(QString, caption);
    QFETCH(QString, measuredAs);
    QFETCH(bool, negativeLeft);
    FakeDialogs fake;
    auto board = markedFourItemBoard();
    QVERIFY(board);
    TLabel* label = labelNamed(board.get(), QStringLiteral("Label2"));
    QCOMPARE(label->Caption(), QStringLiteral("2"));
    const int topBefore = label->Top();
    const QStringList othersBefore = untouchedState(board.get(), label);

    fake.inputs << answer;
    leftClick(label);

    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(fake.asked[0].kind, QStringLiteral("input"));
    QCOMPARE(fake.asked[0].title, QStringLiteral("naam"));
    QCOMPARE(fake.asked[0].text, QStringLiteral("geefnaam"));
    QCOMPARE(fake.asked[0].preset, QStringLiteral("2"));
    QCOMPARE(label->Caption(), caption);
    QCOMPARE(label->Width(), unrotatedWidth(label, measuredAs));
    QCOMPARE(label->Left(), RowRightEdge - unrotatedWidth(label, measuredAs));
    QCOMPARE(label->Left() < 0, negativeLeft);
    QCOMPARE(label->Top(), topBefore);
    QCOMPARE(untouchedState(board.get(), label), othersBefore);
}

void CaptionsTest::captionLongerThan255FromAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kept");
    QTest::newRow("rotated label cuts it to 255") << "ALabel1" << 255;
    QTest::newRow("row label keeps it whole") << "Label17" << 300;
}

void CaptionsTest::captionLongerThan255FromAFile()
{
    QFETCH(QString, name);
    QFETCH(int, kept);
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLabel* label = labelNamed(board.get(), name);
    QByteArray caption;
    for (int i = 0; i < 30; ++i) caption += "0123456789"[i % 10] + QByteArray("bcdefghij");
    QCOMPARE(caption.size(), 300);
    loadLayout(board.get(), fake, {{label, lineWithCaption(label, caption)}});
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(label->Caption(), QString::fromLatin1(caption));
    paintNow(label);

    fake.inputs << Answer();
    leftClick(label);
    QCOMPARE(fake.count(QStringLiteral("input")), 1);
    QCOMPARE(label->Caption(), QString::fromLatin1(caption.left(kept)));
}

void CaptionsTest::cancelReturnsALoadedRowLabelToTheEdge()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    TLabel* label = labelNamed(board.get(), QStringLiteral("Label17"));
    loadLayout(board.get(), fake, {{label, "50 20 Oost"}});
    QCOMPARE(fake.errors(), QStringList());
    QCOMPARE(label->pos(), QPoint(20, 50));

    fake.inputs << Answer();
    leftClick(label);
    QCOMPARE(label->Caption(), QStringLiteral("Oost"));
    QCOMPARE(label->Left(), RowRightEdge - unrotatedWidth(label, QStringLiteral("Oost")));
    QCOMPARE(label->Top(), 50);
}

void CaptionsTest::onlyALeftClickOnALabelEdits_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");  // (-1,-1): the target's centre
    const QPoint centre(-1, -1);
    QTest::newRow("right click on a rotated label") << "ALabel1" << int(Qt::RightButton) << centre;
    QTest::newRow("right click on a row label") << "Label17" << int(Qt::RightButton) << centre;
    QTest::newRow("middle click on a rotated label") << "ALabel1" << int(Qt::MiddleButton) << centre;
    QTest::newRow("header background") << "Panel3" << int(Qt::LeftButton) << QPoint(400, 30);
    QTest::newRow("left panel background") << "Panel4" << int(Qt::LeftButton) << QPoint(40, 5);
}

void CaptionsTest::onlyALeftClickOnALabelEdits()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(QPoint, at);
    FakeDialogs fake;
    auto board = markedFourItemBoard();
    QVERIFY(board);
    auto* widget = board->findChild<QWidget*>(target);
    QVERIFY(widget);
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    // The background point really is background.
    QCOMPARE(widget->childAt(at), nullptr);
    const QStringList before = untouchedState(board.get(), nullptr);

    QTest::mouseClick(widget, Qt::MouseButton(button), Qt::NoModifier, at);
    QCOMPARE(fake.asked.size(), 0);
    QCOMPARE(untouchedState(board.get(), nullptr), before);
}

// Every board renames its item labels, each in the way its record gives:
// the editor's question, then the label re-placed against the board's base
// line (rotated) or right edge (row), the rest of the board untouched.
void CaptionsTest::everyBoardRenamesItsItemLabels_data()
{
    addBoardColumn();
    QTest::addColumn<QString>("name");
    for (const BoardRecord* board : boardList()) {
        QString rotated, row;
        for (const ExpectedLabel& label : labelTable(*board)) {
            if (label.kind == LabelKind::RotatedItem) rotated = QLatin1String(label.name);
            if (label.kind == LabelKind::RowItem) row = QLatin1String(label.name);
        }
        newBoardRow(*board, "last rotated item") << rotated;
        newBoardRow(*board, "last row item") << row;
    }
}

void CaptionsTest::everyBoardRenamesItsItemLabels()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(QString, name);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    mark(board->grids().last(), 3, 3, '/');
    TLabel* label = labelNamed(board.get(), name);
    const bool rotated = isExactly(label, TALabel::staticMetaObject);
    const QPoint before = label->pos();
    const QStringList othersBefore = untouchedState(board.get(), label);

    fake.inputs << Answer("Bernadette");
    renameByMouse(*record, label);
    QCOMPARE(fake.asked.size(), 1);
    QCOMPARE(fake.asked[0].title, rotated ? QStringLiteral("What caption ??") : QStringLiteral("naam"));
    QCOMPARE(label->Caption(), QStringLiteral("Bernadette"));
    const int width = unrotatedWidth(label, QStringLiteral("Bernadette"));
    if (rotated) {
        const BoardRecord::RotatedLabelBase& base = record->rotatedLabelBase;
        const int baseLine = base.from == BoardRecord::RotatedLabelBase::From::HeaderTop
                                 ? base.distance
                                 : board->describedHeaderHeight() - base.distance;
        QCOMPARE(label->pos(), QPoint(before.x(), baseLine - width));
    } else {
        QCOMPARE(label->pos(), QPoint(record->rowLabelRightEdge - width, before.y()));
    }
    QCOMPARE(untouchedState(board.get(), label), othersBefore);
}

// What the user sees: after renaming and a paint, the turned names all end at
// one height above the grids, and the row names all end at the same right
// edge, whatever their length. (The label measures its text twice, as it is
// renamed and as it paints; both measures must agree for this.)
void CaptionsTest::renamedItemsLineUpOnScreen()
{
    FakeDialogs fake;
    auto board = showBoard<TFRLogi_vier_vier>();
    const QStringList names = {"Bert", "Anna", "rabbit", "Leiden", "W", "mm", "Il", "Zoë"};
    const QStringList rotated = {"ALabel1", "ALabel2", "ALabel3", "ALabel4",
                                 "ALabel6", "ALabel7", "ALabel8", "ALabel9"};
    const QStringList rows = {"Label17", "Label18", "Label19", "Label20", "Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < names.size(); ++i) {
        fake.inputs = {names[i], names[i]};
        leftClick(labelNamed(board.get(), rotated[i]));
        leftClick(labelNamed(board.get(), rows[i]));
    }
    settle();
    board->repaint();
    settle();
    for (const QString& name : rotated) {
        const TLabel* label = labelNamed(board.get(), name);
        // The text starts 2 pixels above the label's lower edge.
        QCOMPARE(label->Top() + label->Height() - 2, RotatedBase + 2);
    }
    for (const QString& name : rows) QCOMPARE(labelNamed(board.get(), name)->geometry().right() + 1, RowRightEdge);
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
