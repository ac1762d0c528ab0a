/*
 * Supplies the tests with the labels, grids and layout text each board should have, and with data
 * rows that run a test once per board. labelTable is the centre: it picks a written table by board
 * name, or has describedLabels read one from a built window and keeps the result. freshLayoutLines
 * formats that table line by line through layoutLine, and freshLayoutFile joins the lines, so a
 * changed table entry changes the expected file too. A test's data function has to call
 * addBoardColumn before newBoardRow; addBoardRows does both.
 */
#include "BoardTables.h"

#include <QDialog>
#include <QHash>
#include <QTest>
#include <list>

#include "controls/ALabel.h"
#include "controls/ULogigram.h"
#include "platform/ExactClass.h"
#include "platform/TLabel.h"

namespace {

using K = LabelKind;

// The sixteen header labels share top 76 and caption "A", so only their names and left edges are
// listed; the loop pairs the two arrays by index. For example, i = 8 gives ALabel9 at left 447.
// The row labels are appended after them, which makes Label17 entry 16.
QList<ExpectedLabel> eightItemLabels()
{
    QList<ExpectedLabel> labels;
    // Must hold as many values as names below, since the loop reads both up to index 15. The wider
    // step from 395 to 447 is where the second group of eight columns begins.
    const int lefts[] = {201, 230, 260, 287, 313, 341, 368, 395, 447, 472, 500, 526, 554, 581, 608, 636};
    static const char* const names[] = {"ALabel1",  "ALabel2",  "ALabel3",  "ALabel4",  "ALabel5",  "ALabel6",
                                        "ALabel7",  "ALabel8",  "ALabel9",  "ALabel10", "ALabel11", "ALabel12",
                                        "ALabel13", "ALabel14", "ALabel15", "ALabel16"};
    for (int i = 0; i < 16; ++i) labels.append({names[i], K::RotatedItem, lefts[i], 76, "A"});
    labels << QList<ExpectedLabel>{
        {"Label17", K::RowItem, 168, 25, "1"},  {"Label18", K::RowItem, 168, 52, "2"},
        {"Label19", K::RowItem, 168, 78, "3"},  {"Label20", K::RowItem, 168, 105, "4"},
        {"Label21", K::RowItem, 168, 135, "5"}, {"Label22", K::RowItem, 169, 162, "6"},
        {"Label23", K::RowItem, 169, 186, "7"}, {"Label24", K::RowItem, 169, 216, "8"},
    };
    return labels;
}

// The numbers in the names have gaps (no ALabel5, ALabel10 or Label5), so a label's position can't
// be worked out from its name: ALabel6 is entry 4.
QList<ExpectedLabel> fourItemLabels()
{
    return {
        {"ALabel1", K::RotatedItem, 201, 76, "A"},  {"ALabel2", K::RotatedItem, 230, 76, "A"},
        {"ALabel3", K::RotatedItem, 260, 76, "A"},  {"ALabel4", K::RotatedItem, 287, 76, "A"},
        {"ALabel6", K::RotatedItem, 325, 76, "A"},  {"ALabel7", K::RotatedItem, 354, 76, "A"},
        {"ALabel8", K::RotatedItem, 384, 76, "A"},  {"ALabel9", K::RotatedItem, 411, 76, "A"},
        {"ALabel11", K::RotatedItem, 449, 76, "A"}, {"ALabel12", K::RotatedItem, 478, 76, "A"},
        {"ALabel13", K::RotatedItem, 508, 76, "A"}, {"ALabel14", K::RotatedItem, 535, 76, "A"},
        {"Label17", K::RowItem, 168, 17, "1"},      {"Label18", K::RowItem, 168, 44, "2"},
        {"Label19", K::RowItem, 168, 70, "3"},      {"Label20", K::RowItem, 168, 97, "4"},
        {"Label1", K::RowItem, 168, 137, "1"},      {"Label2", K::RowItem, 168, 164, "2"},
        {"Label3", K::RowItem, 168, 190, "3"},      {"Label4", K::RowItem, 168, 217, "4"},
        {"Label6", K::RowItem, 168, 255, "1"},      {"Label7", K::RowItem, 168, 282, "2"},
        {"Label8", K::RowItem, 168, 308, "3"},      {"Label9", K::RowItem, 168, 335, "4"},
    };
}

// The entries don't run from left to right: ALabel6 to ALabel15 come before ALabel26 to ALabel30,
// whose left edges fall from 314 to 206. Sorting them by place or by name would change the
// expected line order.
QList<ExpectedLabel> fiveItemLabels()
{
    return {
        {"ALabel6", K::RotatedItem, 358, 76, "A"},
        {"ALabel7", K::RotatedItem, 385, 76, "A"},
        {"ALabel8", K::RotatedItem, 412, 76, "A"},
        {"ALabel9", K::RotatedItem, 439, 76, "A"},
        {"ALabel10", K::RotatedItem, 466, 76, "A"},
        {"ALabel11", K::RotatedItem, 509, 76, "A"},
        {"ALabel12", K::RotatedItem, 538, 76, "A"},
        {"ALabel13", K::RotatedItem, 568, 76, "A"},
        {"ALabel14", K::RotatedItem, 595, 76, "A"},
        {"ALabel15", K::RotatedItem, 621, 76, "A"},
        {"ALabel26", K::RotatedItem, 314, 76, "A"},
        {"ALabel27", K::RotatedItem, 287, 76, "A"},
        {"ALabel28", K::RotatedItem, 260, 76, "A"},
        {"ALabel29", K::RotatedItem, 233, 76, "A"},
        {"ALabel30", K::RotatedItem, 206, 76, "A"},
        {"Label11", K::HeaderCategory, 216, 8, "Label11"},
        {"Label12", K::HeaderCategory, 360, 8, "Label11"},
        {"Label13", K::HeaderCategory, 504, 8, "Label11"},
        {"Label17", K::RowItem, 168, 25, "1"},
        {"Label18", K::RowItem, 168, 52, "2"},
        {"Label19", K::RowItem, 168, 78, "3"},
        {"Label20", K::RowItem, 168, 105, "4"},
        {"Label21", K::RowItem, 168, 135, "5"},
        {"Label1", K::RowItem, 168, 174, "1"},
        {"Label2", K::RowItem, 168, 201, "2"},
        {"Label3", K::RowItem, 168, 227, "3"},
        {"Label4", K::RowItem, 168, 256, "4"},
        {"Label5", K::RowItem, 168, 284, "5"},
        {"Label6", K::RowItem, 168, 326, "1"},
        {"Label7", K::RowItem, 168, 353, "2"},
        {"Label8", K::RowItem, 168, 380, "3"},
        {"Label9", K::RowItem, 168, 406, "4"},
        {"Label10", K::RowItem, 168, 436, "5"},
        {"ALabel1", K::RotatedCategory, 49, 28, "A"},
        {"ALabel2", K::RotatedCategory, 41, 172, "A"},
        {"ALabel4", K::RotatedCategory, 41, 332, "A"},
    };
}

// A board without a table of its own: its labels as its window description
// places them, read from the description built into a bare window.
QList<ExpectedLabel> describedLabels(const BoardRecord& board)
{
    // The names live as long as the tests: they are kept for good.
    static std::list<QByteArray> names;
    // Whether a label is a category is decided by its object name being in one of these two lists,
    // not by its class or place.
    const QStringList categories = board.headers.columnCategories + board.headers.rowCategories;
    QDialog window;
    board.buildWindow(&window);
    QList<ExpectedLabel> labels;
    for (const TLabel* label : window.findChildren<TLabel*>()) {
        const bool rotated = isExactly(label, TALabel::staticMetaObject);
        const bool inHeader = label->parentWidget()->objectName() == QLatin1String("Panel3");
        // A category is told apart by its panel, an item by its class. So a listed label in Panel3
        // becomes HeaderCategory and one elsewhere RotatedCategory, while for an unlisted label
        // the panel plays no part.
        const LabelKind kind = categories.contains(label->objectName())
                                   ? (inHeader ? K::HeaderCategory : K::RotatedCategory)
                                   : (rotated ? K::RotatedItem : K::RowItem);
        // ExpectedLabel holds bare character pointers, and the window with its labels is gone when
        // this function returns, so the bytes need an owner of their own. Elements of a std::list
        // stay where they are as more are added, which keeps the earlier pointers good.
        const char* name = names.emplace_back(label->objectName().toLatin1()).constData();
        const char* caption = names.emplace_back(label->Caption().toLatin1()).constData();
        labels.append({name, kind, label->Left(), label->Top(), caption});
    }
    return labels;
}

}  // namespace

// The column holds a pointer, not a copy, so a record must outlive the test function that uses its
// row.
void addBoardColumn()
{
    QTest::addColumn<const BoardRecord*>("record");
}

QTestData& newBoardRow(const BoardRecord& board, const char* detail)
{
    // newRow takes the tag as it stands, while addRow builds it from a format: board "four" with
    // detail "wide" is tagged "four, wide". Either way the record is already streamed in, so the
    // caller goes on with the second column.
    if (!detail) return QTest::newRow(board.name) << &board;
    return QTest::addRow("%s, %s", board.name, detail) << &board;
}

void addBoardRows()
{
    addBoardColumn();
    for (const BoardRecord* board : boardList()) newBoardRow(*board);
}

// Goes by kind alone. For a table read from a window this means that an item label is placed by
// its class, whatever its real parent was.
const char* ExpectedLabel::panel() const
{
    return kind == LabelKind::RotatedItem || kind == LabelKind::HeaderCategory ? "Panel3" : "Panel4";
}

// The tables are keyed by board name, so two boards of the same name would share one. A written
// table wins over the window description.
const QList<ExpectedLabel>& labelTable(const BoardRecord& board)
{
    // What the window descriptions say, by board name.
    static const QHash<QByteArray, QList<ExpectedLabel>> tables = {
        {"eight", eightItemLabels()},
        {"four", fourItemLabels()},
        {"five", fiveItemLabels()},
    };
    static QHash<QByteArray, QList<ExpectedLabel>> described;
    const auto found = tables.constFind(board.name);
    if (found != tables.constEnd()) return *found;
    // The window is built only the first time a name is asked for; later calls find the stored
    // table.
    if (!described.contains(board.name)) described.insert(board.name, describedLabels(board));
    return described[board.name];
}

QByteArray layoutLine(int top, int left, const QByteArray& caption)
{
    // The last argument makes leftJustified cut as well as pad: 76 becomes "76 ", 201 stays "201"
    // and 1234 becomes "123". With top 76, left 201 and caption "A" the line is "76 201A".
    auto field = [](int n) { return QByteArray::number(n).leftJustified(3, ' ', true); };
    return field(top) + field(left) + caption;
}

QList<QByteArray> freshLayoutLines(const BoardRecord& board)
{
    QList<QByteArray> lines;
    // The line puts top first, although ExpectedLabel stores left first.
    for (const ExpectedLabel& label : labelTable(board)) lines << layoutLine(label.top, label.left, label.caption);
    return lines;
}

QByteArray freshLayoutFile(const BoardRecord& board)
{
    QByteArray file;
    // The last line gets its line end as well. The four-item board has 24 labels with
    // one-character captions, so its file is 24 times 6 + 1 + 2 bytes, 216 in all.
    for (const QByteArray& line : freshLayoutLines(board)) file += line + "\r\n";
    return file;
}

// Category labels take the left click even on a board whose items take the right button. The
// right-button case sends a press with no release after it.
void renameByMouse(const BoardRecord& board, TLabel* label)
{
    const QStringList categories = board.headers.columnCategories + board.headers.rowCategories;
    if (board.itemRenaming == BoardRecord::ItemRenaming::RightButtonOrDrop && !categories.contains(label->objectName()))
        QTest::mousePress(label, Qt::RightButton);
    else
        QTest::mouseClick(label, Qt::LeftButton);
}

// Name and size are copied out of each grid, because the grids go away with the local window.
// Columns become the width of the QSize and rows its height.
QList<DescribedGrid> describedGrids(const BoardRecord& board)
{
    QDialog window;
    board.buildWindow(&window);
    QList<DescribedGrid> grids;
    for (const TLogigram* grid : window.findChildren<TLogigram*>())
        grids.append({grid->objectName(), QSize(grid->ColCount(), grid->RowCount())});
    return grids;
}
