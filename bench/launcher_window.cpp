// The launcher as the program starts it, with a probe: "time" reports the end
// of the launcher's first paint; "memory" the peak memory then;
// "memory-" and a board's name ("memory-eight") click the launcher's button
// for that board and report the peak memory once the board has painted, with
// the board's size.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "BenchSupport.h"
#include "app/FrmMain.h"
#include "board/TBoard.h"
#include "boards/BoardList.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("time");

    bench::FirstPaintProbe probe;
    TFRMain launcher;
    const auto reportBoard = [](QWidget* board) { bench::reportAndExit(QStringLiteral("memory"), board); };
    const auto openBoard = [&] {
        // The board's first paint happens in the modal loop the click starts.
        QTimer::singleShot(0, &launcher, [&] {
            probe.watchFor([](const QWidget* window) { return qobject_cast<const TBoard*>(window) != nullptr; },
                           reportBoard);
            for (const BoardRecord* board : boardList())
                if (mode == QLatin1String("memory-") + QLatin1String(board->name))
                    launcher.findChild<QPushButton*>(QLatin1String(board->launcherButton))->click();
        });
    };
    probe.watch(&launcher, [&](QWidget*) {
        if (mode == QLatin1String("time") || mode == QLatin1String("memory")) bench::reportAndExit(mode);
        openBoard();
    });
    launcher.show();
    return app.exec();
}
