// Logigram: a tool for working logic-grid puzzles by hand.

#include <QApplication>

#include "app/FrmMain.h"

int main(int argc, char* argv[])
{
    // The program has no command line: the application object sees only the
    // program's own name, so that no option, the toolkit's included, changes
    // anything. The toolkit's environment (display, platform, scale) stays.
    int ownNameOnly = argc > 0 ? 1 : 0;
    char* ownName[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(ownNameOnly, ownName);
    TFRMain launcher;
    launcher.show();
    return app.exec();
}
