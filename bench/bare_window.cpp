// The floor for the launcher: a bare Qt program that shows a window with
// three push buttons, placed and sized like the launcher's. It reports the
// end of its first paint ("time") or its peak memory then ("memory") and
// ends at once. "memory-window W H" first opens an empty dialog of W x H
// pixels, the floor for any window of a board's size, and reports once that
// has painted.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "BenchSupport.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("time");
    const QSize dialogSize = argc > 3 ? QSize(std::atoi(argv[2]), std::atoi(argv[3])) : QSize();

    bench::FirstPaintProbe probe;
    QWidget window;
    QDialog dialog(&window);
    probe.watch(&window, [&](QWidget*) {
        if (mode != QLatin1String("memory-window")) bench::reportAndExit(mode);
        QTimer::singleShot(0, &window, [&] {
            probe.watch(&dialog, [](QWidget*) { bench::reportAndExit(QStringLiteral("memory")); });
            dialog.resize(dialogSize);
            dialog.show();
        });
    });

    window.setWindowTitle(QStringLiteral("Bare"));
    window.setGeometry(367, 256, 407, 207);
    const struct {
        QRect geometry;
        const char* text;
    } buttons[] = {
        {{24, 16, 89, 25}, "Button 1"},
        {{24, 56, 169, 25}, "Button 2"},
        {{24, 96, 169, 25}, "Button 3"},
    };
    for (const auto& b : buttons) (new QPushButton(QString::fromLatin1(b.text), &window))->setGeometry(b.geometry);
    window.show();
    return app.exec();
}
