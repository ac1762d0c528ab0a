#include "boards/FRMLogi_vier_vier.h"

#include "boards/BoardList.h"

TFRLogi_vier_vier::TFRLogi_vier_vier(QWidget* owner) : TBoard(fourItemBoard(), owner) {}
