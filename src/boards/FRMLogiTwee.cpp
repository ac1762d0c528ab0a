#include "boards/FRMLogiTwee.h"

#include "platform/WindowFont.h"
#include "ui_FRMLogiTwee.h"

TFRLogiTwee::TFRLogiTwee(QWidget* owner) : TBoard(owner), ui(std::make_unique<Ui::TFRLogiTwee>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    ui->setupUi(this);
    ui->Panel2->realign();
    move(254, 173);
    wireUp();
    wireClickEditors();
    // Its window title is empty: a screen reader calls it as the launcher does.
    setAccessibleName(QStringLiteral("Vovuzuvorir 2"));

    // Two grids side by side share their rows: which labels name which
    // grid's columns and rows.
    nameGridHeaders({
        .grids = {{ui->box1, 0, 0}, {ui->Box2, 1, 0}},
        .columnLabels = {{ui->ALabel1, ui->ALabel2, ui->ALabel3, ui->ALabel4, ui->ALabel5, ui->ALabel6, ui->ALabel7,
                          ui->ALabel8},
                         {ui->ALabel9, ui->ALabel10, ui->ALabel11, ui->ALabel12, ui->ALabel13, ui->ALabel14,
                          ui->ALabel15, ui->ALabel16}},
        .rowLabels = {{ui->Label17, ui->Label18, ui->Label19, ui->Label20, ui->Label21, ui->Label22, ui->Label23,
                       ui->Label24}},
        .columnCategories = {},
        .rowCategories = {},
    });
}

TFRLogiTwee::~TFRLogiTwee() = default;
