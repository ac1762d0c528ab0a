#pragma once
// What every benchmark shares: a monotonic clock that means the same in every
// process, medians, the moment a window has finished its first paint, the
// process's peak memory, and the one row format that scripts/bench.sh turns
// into a table.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace bench {

// Nanoseconds on the system-wide monotonic clock: a time taken in one process
// can be compared with one taken in another.
std::int64_t monotonicNs();

// The median of a sample (the mean of the middle two for an even count).
double median(std::vector<double> sample);

// Milliseconds that f takes.
double timeMs(const std::function<void()>& f);

// Runs each measurement in turn, runs times, each round starting with the
// next one, and returns their medians in the same order. A negative result
// stops the series and makes every median -1.
std::vector<double> interleaved(int runs, const std::vector<std::function<double()>>& measurements);
// The same for ours and one baseline.
std::pair<double, double> interleaved(int runs, const std::function<double()>& ours,
                                      const std::function<double()>& baseline);

// Peak resident set size of this process (VmHWM), in KiB.
long peakResidentKiB();
// Resident set size of this process now (VmRSS), in KiB.
long residentKiB();
// Sets the peak back to the resident size now, so that peakResidentKiB()
// tells the peak of what runs next; false where the system cannot.
bool resetPeakResident();

// Watches the application for the first paint of a window: true once some
// widget of that window has been painted (by the time processEvents() returns
// from that paint, the whole frame is done).
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe();
    ~FirstPaintProbe() override;

    // Forgets any paint seen; from now on watches for a paint of window (any
    // top-level window when null) and calls done, if given, once the
    // frame holding that paint is complete.
    void watch(const QWidget* window, std::function<void(QWidget* window)> done = {});
    // The same for the first window that which accepts.
    void watchFor(std::function<bool(const QWidget* window)> which, std::function<void(QWidget* window)> done);
    bool painted() const { return painted_; }
    // Processes events until the watched window has painted (or ten seconds
    // have gone by: false).
    bool waitForPaint();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<bool(const QWidget*)> which_;
    std::function<void(QWidget*)> done_;
    bool watching_ = false;
    bool painted_ = false;
};

// One row of the results table, written to standard output as tab-separated
// fields: figure, our value, the baseline's name, its value, ratio, target,
// verdict. Values are in the unit given.
struct Row {
    QString figure;
    double ours = 0;
    QString unit;  // "ms", "KiB", ...
    QString baselineName;
    double baseline = 0;  // 0: no baseline
    QString target;       // e.g. "ratio <= 1.10", "< 0.2 ms"
    bool met = true;
};
void printRow(const Row& row);

// For the programs the process benchmarks start: writes to standard output
// and ends the process at once, without tearing anything down. "time" writes
// monotonicNs(); "memory" writes peakResidentKiB() and, when a window is
// given, that window's width and height.
[[noreturn]] void reportAndExit(const QString& what, const QWidget* window = nullptr);

}  // namespace bench
