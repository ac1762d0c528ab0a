#pragma once
// The eight-item board: two 8 x 8 grids side by side. A click on an item
// label renames it. Everything it is stands in its record
// (boards/BoardList.cpp) and its window description.

#include "board/TBoard.h"

class TFRLogiTwee : public TBoard {
    Q_OBJECT

public:
    explicit TFRLogiTwee(QWidget* owner = nullptr);
};
