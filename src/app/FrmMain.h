#pragma once
// The launcher window: three buttons, each opening one board modally.

#include <QWidget>
#include <memory>

namespace Ui {
class TFRMain;
}

class TFRMain : public QWidget {
    Q_OBJECT

public:
    explicit TFRMain(QWidget* parent = nullptr);
    ~TFRMain() override;

    void Button1Click();  // eight-item board
    void Button2Click();  // five-item board
    void Button3Click();  // four-item board (the button Button4)

private:
    // Creates a board with this window as owner, shows it modally and
    // destroys it when it closes, whatever happens in between.
    template <typename Board>
    void openBoard();

    std::unique_ptr<Ui::TFRMain> ui;
};
