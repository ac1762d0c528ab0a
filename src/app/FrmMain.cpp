#include "app/FrmMain.h"

#include "board/TBoard.h"
#include "boards/BoardList.h"
#include "platform/ErrorBox.h"
#include "platform/ReturnPresses.h"
#include "platform/WindowFont.h"
#include "ui_FrmMain.h"

namespace {

// The described buttons stand one under the other, this far apart.
constexpr int ButtonSpacing = 40;

}  // namespace

TFRMain::TFRMain(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFRMain>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    ui->setupUi(this);
    move(367, 256);
    connect(ui->Button1, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button2Click));
    connect(ui->Button4, &QPushButton::clicked, this, atEdge(this, &TFRMain::Button3Click));
    addMissingButtons();
    // Return on the focused button presses it, as Space does.
    for (QPushButton* button : findChildren<QPushButton*>()) pressOnReturn(button);
}

TFRMain::~TFRMain() = default;

void TFRMain::addMissingButtons()
{
    for (const BoardRecord* record : boardList()) {
        const QString name = QLatin1String(record->launcherButton);
        if (findChild<QPushButton*>(name)) continue;
        QRect lowest;
        for (const QPushButton* button : findChildren<QPushButton*>())
            if (button->geometry().bottom() > lowest.bottom()) lowest = button->geometry();
        auto* button = new QPushButton(record->launcherCaption, this);
        button->setObjectName(name);
        button->setGeometry(lowest.translated(0, ButtonSpacing));
        if (button->geometry().bottom() >= height()) resize(width(), button->geometry().bottom() + ButtonSpacing);
        connect(button, &QPushButton::clicked, this, [this, record] { guarded(this, [&] { openBoard(*record); }); });
    }
}

void TFRMain::openBoardOf(const QPushButton* button)
{
    for (const BoardRecord* record : boardList())
        if (button->objectName() == QLatin1String(record->launcherButton)) return openBoard(*record);
}

void TFRMain::openBoard(const BoardRecord& record)
{
    // Destroyed when the modal showing ends, also when an error passes out of
    // it; the error then goes on to the error box (atEdge).
    const std::unique_ptr<TBoard> board = createBoard(record, this);
    board->exec();
}

void TFRMain::Button1Click()
{
    openBoardOf(ui->Button1);
}

void TFRMain::Button2Click()
{
    openBoardOf(ui->Button2);
}

void TFRMain::Button3Click()
{
    openBoardOf(ui->Button4);
}
