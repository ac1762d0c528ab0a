#include "boards/FRMLogiTwee.h"

#include "boards/BoardList.h"

TFRLogiTwee::TFRLogiTwee(QWidget* owner) : TBoard(eightItemBoard(), owner) {}
