// Logigram: a tool for working logic-grid puzzles by hand.

#include "app/FrmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFRMain launcher;
    launcher.show();
    return app.exec();
}
