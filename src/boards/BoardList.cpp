/*
 * Describes the program's boards as data and turns a description into a window. Each record is a
 * function-local static, built on the first call and kept until the program ends, so a board can
 * hold a reference to its record for as long as it lives. A record carries two function addresses
 * made from the templates below: one constructs the board's class, the other fills a dialog from
 * its uic description. createBoard goes through the first, and boardList puts the records in their
 * fixed order.
 */
#include "boards/BoardList.h"

#include "boards/FRMLogiTwee.h"
#include "boards/FRMLogi_vier_vier.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "ui_FRMLogiTwee.h"
#include "ui_FRMLogi_vier_vier.h"
#include "ui_FRMLogi_vier_vijf.h"

namespace {

// Gives the board classes one plain function type, so that a record can store the address. Board
// must have a constructor that takes just the owner, and must derive publicly from TBoard for the
// returned pointer to convert.
template <typename Board>
std::unique_ptr<TBoard> create(QWidget* owner)
{
    // The pointer converts to the base type here; deleting the board through it works because
    // TBoard's destructor is virtual.
    return std::make_unique<Board>(owner);
}

// The components live on as the board's children; the pointers uic keeps to
// them are not needed (the board finds its parts by name).
template <typename WindowDescription>
void build(QDialog* board)
{
    WindowDescription description;
    description.setupUi(board);
}

using Renaming = BoardRecord::ItemRenaming;
using Base = BoardRecord::RotatedLabelBase;

// Three grids on top, two in the middle, one at the bottom.
QList<QPoint> staircaseOfSix()
{
    // x is the column of grids and y the row, and each is also the index of a label list in the
    // headers. The fifth entry, (1, 1), takes the second column list and the second row list: on
    // the four-item board ALabel6 to ALabel9 with Label1 to Label4.
    return {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
}

}  // namespace

// Both places have y = 0, so one row list serves the two grids: the second grid, at (1, 0), pairs
// ALabel9 to ALabel16 with Label17 to Label24.
const BoardRecord& eightItemBoard()
{
    static const BoardRecord record{
        .name = "eight",
        .className = "TFRLogiTwee",
        .launcherButton = "Button1",
        .launcherCaption = QStringLiteral("Vovuzuvorir 2 "),
        .create = &create<TFRLogiTwee>,
        .buildWindow = &build<Ui::TFRLogiTwee>,
        .placement = QPoint(254, 173),
        .outerSize = QSize(708, 401),
        .windowFontPixels = 11,
        .outerPanelFollowsWindow = false,
        .outerPanel = QRect(2, 2, 689, 360),
        .gridPlaces = {{0, 0}, {1, 0}},  // side by side, sharing their rows
        .asksFirst = false,
        .rotatedLabelPixels = 11,
        .itemRenaming = Renaming::LeftClick,
        .rotatedLabelBase = {Base::From::HeaderTop, 80},
        .rowLabelRightEdge = 168,
        // Two grids side by side share their rows.
        .headers =
            {
                .columnLabels = {{"ALabel1", "ALabel2", "ALabel3", "ALabel4", "ALabel5", "ALabel6", "ALabel7",
                                  "ALabel8"},
                                 {"ALabel9", "ALabel10", "ALabel11", "ALabel12", "ALabel13", "ALabel14", "ALabel15",
                                  "ALabel16"}},
                .rowLabels = {{"Label17", "Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label24"}},
                .columnCategories = {},
                .rowCategories = {},
            },
        .headerResizable = false,
    };
    return record;
}

// Without a placement the board is centred on the screen. Its header can change height, so the
// rotated labels' base is measured from the header's bottom, not its top. TFRLogi_vier_vijf finds
// its category labels by the names given here: a label in neither category list is wired as an
// item label.
const BoardRecord& fiveItemBoard()
{
    // Only the address of the create function is stored, so no board is made while the record is
    // being built; the board's constructor calls this function later and gets the finished record.
    static const BoardRecord record{
        .name = "five",
        .className = "TFRLogi_vier_vijf",
        .launcherButton = "Button2",
        .launcherCaption = QStringLiteral("Logigram normaal 3 - 5"),
        .create = &create<TFRLogi_vier_vijf>,
        .buildWindow = &build<Ui::TFRLogi_vier_vijf>,
        .placement = std::nullopt,
        .outerSize = QSize(722, 617),
        .windowFontPixels = 16,
        .outerPanelFollowsWindow = true,
        .outerPanel = QRect(0, 0, 714, 590),
        .gridPlaces = staircaseOfSix(),
        .asksFirst = true,
        .rotatedLabelPixels = 16,
        .itemRenaming = Renaming::RightButtonOrDrop,
        .rotatedLabelBase = {Base::From::HeaderBottom, 10},
        .rowLabelRightEdge = 168,
        // The left column of grids is named from right to left (ALabel26
        // stands over column 4).
        .headers =
            {
                .columnLabels = {{"ALabel30", "ALabel29", "ALabel28", "ALabel27", "ALabel26"},
                                 {"ALabel6", "ALabel7", "ALabel8", "ALabel9", "ALabel10"},
                                 {"ALabel11", "ALabel12", "ALabel13", "ALabel14", "ALabel15"}},
                .rowLabels = {{"Label17", "Label18", "Label19", "Label20", "Label21"},
                              {"Label1", "Label2", "Label3", "Label4", "Label5"},
                              {"Label6", "Label7", "Label8", "Label9", "Label10"}},
                .columnCategories = {"Label11", "Label12", "Label13"},
                .rowCategories = {"ALabel1", "ALabel2", "ALabel4"},
            },
        .headerResizable = true,
    };
    return record;
}

// The label numbers have gaps: ALabel5, ALabel10 and Label5 stand in no list, so the names can't
// be derived by counting on.
const BoardRecord& fourItemBoard()
{
    static const BoardRecord record{
        .name = "four",
        .className = "TFRLogi_vier_vier",
        .launcherButton = "Button4",
        .launcherCaption = QStringLiteral("Logigram normaal 3 - 4"),
        .create = &create<TFRLogi_vier_vier>,
        .buildWindow = &build<Ui::TFRLogi_vier_vier>,
        .placement = QPoint(245, 140),
        .outerSize = QSize(601, 515),
        .windowFontPixels = 11,
        .outerPanelFollowsWindow = false,
        .outerPanel = QRect(2, 2, 583, 479),
        .gridPlaces = staircaseOfSix(),
        .asksFirst = false,
        .rotatedLabelPixels = 11,
        .itemRenaming = Renaming::LeftClick,
        .rotatedLabelBase = {Base::From::HeaderTop, 80},
        .rowLabelRightEdge = 168,
        .headers =
            {
                .columnLabels = {{"ALabel1", "ALabel2", "ALabel3", "ALabel4"},
                                 {"ALabel6", "ALabel7", "ALabel8", "ALabel9"},
                                 {"ALabel11", "ALabel12", "ALabel13", "ALabel14"}},
                .rowLabels = {{"Label17", "Label18", "Label19", "Label20"},
                              {"Label1", "Label2", "Label3", "Label4"},
                              {"Label6", "Label7", "Label8", "Label9"}},
                .columnCategories = {},
                .rowCategories = {},
            },
        .headerResizable = false,
    };
    return record;
}

const QList<const BoardRecord*>& boardList()
{
    // Holds the addresses of the static records, so the first call also builds those not yet
    // built.
    static const QList<const BoardRecord*> boards = {&eightItemBoard(), &fiveItemBoard(), &fourItemBoard()};
    return boards;
}

// A record without a create function gets a plain TBoard, built from the record alone. The caller
// owns the result.
std::unique_ptr<TBoard> createBoard(const BoardRecord& record, QWidget* owner)
{
    // The record itself is not passed on, so a create function has to belong to the record that
    // names it.
    if (record.create) return record.create(owner);
    return std::make_unique<TBoard>(record, owner);
}
