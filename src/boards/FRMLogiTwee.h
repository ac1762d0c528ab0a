#pragma once
// The eight-item board: two 8 x 8 grids side by side. A click on an item
// label renames it.

#include <memory>

#include "board/TBoard.h"

namespace Ui {
class TFRLogiTwee;
}

class TFRLogiTwee : public TBoard {
    Q_OBJECT

public:
    explicit TFRLogiTwee(QWidget* owner = nullptr);
    ~TFRLogiTwee() override;

private:
    std::unique_ptr<Ui::TFRLogiTwee> ui;
};
