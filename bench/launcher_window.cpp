// The launcher as the program starts it, with a probe: "time" reports the end
// of the launcher's first paint; "memory" the peak memory then;
// "memory-eight", "memory-four" and "memory-five" click the launcher's button
// for that board and report the peak memory once the board has painted, with
// the board's size.

#include <QApplication>
#include <QTimer>

#include "BenchSupport.h"
#include "app/FrmMain.h"
#include "board/TBoard.h"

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
            if (mode == QLatin1String("memory-eight"))
                launcher.Button1Click();
            else if (mode == QLatin1String("memory-five"))
                launcher.Button2Click();
            else
                launcher.Button3Click();
        });
    };
    probe.watch(&launcher, [&](QWidget*) {
        if (mode == QLatin1String("time") || mode == QLatin1String("memory")) bench::reportAndExit(mode);
        openBoard();
    });
    launcher.show();
    return app.exec();
}
