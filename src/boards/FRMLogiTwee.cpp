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
}

TFRLogiTwee::~TFRLogiTwee() = default;
