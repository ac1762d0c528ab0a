/*
 * Reads the monotonic clock and the process's memory figures, reduces samples to medians and
 * catches a window's first paint. watch() and watchFor() arm the probe through its four members;
 * eventFilter(), which sees the whole application's events, disarms it at the first matching
 * paint, and waitForPaint() pumps events until that has happened. A probe must therefore be armed
 * before the paint it is to see, and again for the next one. Results go to standard output,
 * flushed as they are written.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Works on its own copy, so the caller's order survives the sort. {4, 1, 3, 2} sorts to 1 2 3 4,
// mid is 2 and the result (2 + 3) / 2 = 2.5; an empty sample gives 0.
double median(std::vector<double> sample)
{
    if (sample.empty()) return 0;
    std::sort(sample.begin(), sample.end());
    const std::size_t mid = sample.size() / 2;
    return sample.size() % 2 ? sample[mid] : (sample[mid - 1] + sample[mid]) / 2;
}

double timeMs(const std::function<void()>& f)
{
    const std::int64_t start = monotonicNs();
    f();
    return double(monotonicNs() - start) / 1e6;
}

std::vector<double> interleaved(int runs, const std::vector<std::function<double()>>& measurements)
{
    const std::size_t n = measurements.size();
    std::vector<std::vector<double>> samples(n);
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < n; ++k) {
            // With two measurements round 0 runs 0, 1 and round 1 runs 1, 0, so neither gains by
            // keeping the same place.
            const std::size_t which = (std::size_t(round) + k) % n;
            const double value = measurements[which]();
            // Earlier samples are dropped too, but the result keeps n entries, so callers can
            // index it either way.
            if (value < 0) return std::vector<double>(n, -1);
            samples[which].push_back(value);
        }
    }
    std::vector<double> medians;
    for (const auto& sample : samples) medians.push_back(median(sample));
    return medians;
}

std::pair<double, double> interleaved(int runs, const std::function<double()>& ours,
                                      const std::function<double()>& baseline)
{
    const std::vector<double> medians = interleaved(runs, {ours, baseline});
    return {medians[0], medians[1]};
}

namespace {

// A "Vm...:" figure of /proc/self/status, in KiB.
long statusKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   1234 kB" loses its label, then the padding, and the first word
    // left, 1234, is the figure.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace

long peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

long residentKiB()
{
    return statusKiB("VmRSS:");
}

bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

FirstPaintProbe::FirstPaintProbe()
{
    qApp->installEventFilter(this);
}

FirstPaintProbe::~FirstPaintProbe()
{
    qApp->removeEventFilter(this);
}

void FirstPaintProbe::watch(const QWidget* window, std::function<void(QWidget*)> done)
{
    watchFor([window](const QWidget* w) { return !window || w == window; }, std::move(done));
}

void FirstPaintProbe::watchFor(std::function<bool(const QWidget*)> which, std::function<void(QWidget*)> done)
{
    which_ = std::move(which);
    done_ = std::move(done);
    watching_ = true;
    painted_ = false;
}

bool FirstPaintProbe::waitForPaint()
{
    const QDeadlineTimer deadline(10'000);
    while (!painted_ && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return painted_;
}

bool FirstPaintProbe::eventFilter(QObject* object, QEvent* event)
{
    if (!watching_ || event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    // A paint of a child counts for the top-level window around it. The filter runs before the
    // widget handles the event, so painted_ turns true ahead of the drawing itself.
    QWidget* window = static_cast<QWidget*>(object)->window();
    if (!which_(window)) return false;
    // Disarming happens now and done runs later from the event loop, so done may arm the probe
    // again.
    watching_ = false;
    painted_ = true;
    if (done_) {
        // Queued: runs once the paint pass that sent this event is complete.
        QMetaObject::invokeMethod(qApp, [done = std::move(done_), window] { done(window); }, Qt::QueuedConnection);
        done_ = nullptr;
    }
    return false;
}

void printRow(const Row& row)
{
    const QString ratio = row.baseline > 0 ? QString::number(row.ours / row.baseline, 'f', 2) : QStringLiteral("-");
    const QString base = row.baseline > 0 ? QString::number(row.baseline, 'f', row.unit == QLatin1String("KiB") ? 0 : 3)
                                          : QStringLiteral("-");
    const QString ours = QString::number(row.ours, 'f', row.unit == QLatin1String("KiB") ? 0 : 3);
    const QString line =
        QStringList{
            row.figure,
            ours + u' ' + row.unit,
            row.baselineName.isEmpty() ? QStringLiteral("-") : row.baselineName,
            row.baseline > 0 ? base + u' ' + row.unit : base,
            ratio,
            row.target.isEmpty() ? QStringLiteral("-") : row.target,
            row.target.isEmpty() ? QStringLiteral("-") : (row.met ? QStringLiteral("met") : QStringLiteral("MISSED"))}
            .join(u'\t');
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void reportAndExit(const QString& what, const QWidget* window)
{
    if (what == QLatin1String("time"))
        std::printf("%lld\n", static_cast<long long>(monotonicNs()));
    else if (window)
        std::printf("%ld %d %d\n", peakResidentKiB(), window->width(), window->height());
    else
        std::printf("%ld\n", peakResidentKiB());
    // _Exit() need not flush stdio buffers, so without this the line could be lost when output
    // goes to a pipe.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace bench
