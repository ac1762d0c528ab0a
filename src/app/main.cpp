// Logigram: a tool for working logic-grid puzzles by hand.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/DisplayCheck.h"
#include "app/FrmMain.h"
#include "app/QtAccessibilityWarnings.h"
#include "app/WindowIcon.h"
#include "platform/FocusStyle.h"

int main(int argc, char* argv[])
{
    // A display that does not answer is said in one line, with what to do,
    // where Qt would abort.
    const DisplayVerdict display = checkDisplay();
    if (!display.problem.empty()) {
        std::fprintf(stderr, "%s\n", display.problem.c_str());
        return EXIT_FAILURE;
    }
    if (!display.platform.empty()) qputenv("QT_QPA_PLATFORM", display.platform.c_str());
#ifdef QT_NO_DEBUG
    qtwarnings::hideAccessibilityWarnings();
#endif
    // The program has no command line: the application object sees only the
    // program's own name, so that no option, the toolkit's included, changes
    // anything. The toolkit's environment (display, platform, scale) stays.
    int ownNameOnly = argc > 0 ? 1 : 0;
    char* ownName[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(ownNameOnly, ownName);
    // Ties the windows to the desktop entry, so that docks and window
    // switchers show Logigram's name and icon: under Wayland the app id is
    // the entry's name; under X11 the window class is the application name,
    // which the entry gives as StartupWMClass, whatever name the program was
    // started by.
    QGuiApplication::setDesktopFileName(QStringLiteral(LOGIGRAM_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral("logigram"));
    QGuiApplication::setWindowIcon(windowIcon());
    // A focused button or text field is ringed so that low vision finds it
    // in any theme.
    focusstyle::install();
    TFRMain launcher;
    launcher.show();
    return app.exec();
}
