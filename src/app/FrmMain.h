#pragma once
// The launcher window: one button per board of the board list, each opening
// its board modally.

#include <QWidget>
#include <memory>

namespace Ui {
class TFRMain;
}

class QPushButton;
struct BoardRecord;

class TFRMain : public QWidget {
    Q_OBJECT

public:
    explicit TFRMain(QWidget* parent = nullptr);
    ~TFRMain() override;

    // The described buttons' click handlers: each opens the board whose
    // record names its button.
    void Button1Click();  // eight-item board
    void Button2Click();  // five-item board
    void Button3Click();  // four-item board (the button Button4)

private:
    // A board whose button the window description lacks gets one, under the
    // lowest button and like it.
    void addMissingButtons();
    void openBoardOf(const QPushButton* button);
    // Creates a board with this window as owner, shows it modally and
    // destroys it when it closes, whatever happens in between.
    void openBoard(const BoardRecord& record);

    std::unique_ptr<Ui::TFRMain> ui;
};
