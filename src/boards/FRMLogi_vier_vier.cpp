#include "boards/FRMLogi_vier_vier.h"

#include "platform/WindowFont.h"
#include "ui_FRMLogi_vier_vier.h"

TFRLogi_vier_vier::TFRLogi_vier_vier(QWidget* owner) : TBoard(owner), ui(std::make_unique<Ui::TFRLogi_vier_vier>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    ui->setupUi(this);
    ui->Panel2->realign();
    move(245, 140);
    wireUp();
    wireClickEditors();
}

TFRLogi_vier_vier::~TFRLogi_vier_vier() = default;
