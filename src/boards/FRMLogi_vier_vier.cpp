/*
 * Builds the four-item board: sets the font, fills the window from its uic description, places it,
 * wires its grids and labels, and last tells the six grids which labels name their columns and
 * rows.
 */
#include "boards/FRMLogi_vier_vier.h"

#include "platform/WindowFont.h"
#include "ui_FRMLogi_vier_vier.h"

TFRLogi_vier_vier::TFRLogi_vier_vier(QWidget* owner) : TBoard(owner), ui(std::make_unique<Ui::TFRLogi_vier_vier>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    ui->setupUi(this);
    ui->Panel2->realign();
    move(245, 140);
    // Has to follow setupUi: it looks for the grids and labels, which exist only once the window
    // description has made them.
    wireUp();
    wireClickEditors();
    // Told apart from the five-item board, which has the same title.
    setAccessibleName(QStringLiteral("Logigram normaal 3 - 4"));

    // The staircase: which labels name which grid's columns and rows.
    nameGridHeaders({
        .grids = BoardHeaders::staircase({ui->box1, ui->Box2, ui->box3, ui->box4, ui->Box5, ui->Box6}),
        .columnLabels = {{ui->ALabel1, ui->ALabel2, ui->ALabel3, ui->ALabel4},
                         {ui->ALabel6, ui->ALabel7, ui->ALabel8, ui->ALabel9},
                         {ui->ALabel11, ui->ALabel12, ui->ALabel13, ui->ALabel14}},
        .rowLabels = {{ui->Label17, ui->Label18, ui->Label19, ui->Label20},
                      {ui->Label1, ui->Label2, ui->Label3, ui->Label4},
                      {ui->Label6, ui->Label7, ui->Label8, ui->Label9}},
        .columnCategories = {},
        .rowCategories = {},
    });
}

TFRLogi_vier_vier::~TFRLogi_vier_vier() = default;
