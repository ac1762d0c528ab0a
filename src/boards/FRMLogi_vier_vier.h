#pragma once
// The four-item board: six 4 x 4 grids in a staircase. A click on an item
// label renames it.

#include <memory>

#include "board/TBoard.h"

namespace Ui {
class TFRLogi_vier_vier;
}

class TFRLogi_vier_vier : public TBoard {
    Q_OBJECT

public:
    explicit TFRLogi_vier_vier(QWidget* owner = nullptr);
    ~TFRLogi_vier_vier() override;

private:
    std::unique_ptr<Ui::TFRLogi_vier_vier> ui;
};
