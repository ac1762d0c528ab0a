#include "app/FrmMain.h"

#include "boards/FRMLogiTwee.h"
#include "boards/FRMLogi_vier_vier.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "platform/ErrorBox.h"
#include "platform/WindowFont.h"
#include "ui_FrmMain.h"

TFRMain::TFRMain(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFRMain>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    ui->setupUi(this);
    move(367, 256);
    connect(ui->Button1, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button2Click));
    connect(ui->Button4, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button3Click));
}

TFRMain::~TFRMain() = default;

template <typename Board>
void TFRMain::openBoard()
{
    // Destroyed when the modal showing ends, also when an error passes out of
    // it; the error then goes on to the error box (atEdge).
    const auto board = std::make_unique<Board>(this);
    board->exec();
}

void TFRMain::Button1Click()
{
    openBoard<TFRLogiTwee>();
}

void TFRMain::Button2Click()
{
    openBoard<TFRLogi_vier_vijf>();
}

void TFRMain::Button3Click()
{
    openBoard<TFRLogi_vier_vier>();
}
