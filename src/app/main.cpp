// Logigram: a tool for working logic-grid puzzles by hand.

#include <QApplication>

#include "app/FrmMain.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFRMain launcher;
    launcher.show();
    return app.exec();
}
