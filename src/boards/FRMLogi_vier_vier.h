#pragma once
// The four-item board: six 4 x 4 grids in a staircase. A click on an item
// label renames it. Everything it is stands in its record
// (boards/BoardList.cpp) and its window description.

#include "board/TBoard.h"

class TFRLogi_vier_vier : public TBoard {
    Q_OBJECT

public:
    explicit TFRLogi_vier_vier(QWidget* owner = nullptr);
};
