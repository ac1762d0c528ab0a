// Start-up and peak memory, measured from outside: starts the launcher and
// the bare three-button program in turn, interleaved, and compares the
// medians. Start-up runs from just before the process is spawned to the end
// of its first paint, on the system-wide monotonic clock. Peak memory with a
// board open is also set against the bare program with an empty window of
// the board's size: the pixels of a window that size are the toolkit's
// floor, whatever is in it.
//
// Usage: bench_processes [runs]   (the start-up runs; memory takes half)

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "boards/BoardList.h"

extern char** environ;

namespace {

// Starts exe with its arguments and returns the numbers it writes; none when
// it fails.
std::vector<long long> runChild(const char* exe, std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(exe)};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(out[0]);
    if (failed) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<long long> numbers;
    std::istringstream in(text);
    for (long long n; in >> n;) numbers.push_back(n);
    return numbers;
}

// The first number a run writes, -1 when it failed.
double firstNumber(const std::vector<long long>& numbers)
{
    return numbers.empty() ? -1 : double(numbers.front());
}

// Milliseconds from spawning to the end of the first paint.
double startUpMs(const char* exe)
{
    const std::int64_t start = bench::monotonicNs();
    const double painted = firstNumber(runChild(exe, {"time"}));
    return painted < 0 ? -1 : (painted - double(start)) / 1e6;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // Both programs on the same platform; offscreen unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    const char* launcher = LAUNCHER_WINDOW_EXE;
    const char* bare = BARE_WINDOW_EXE;
    const QString bareName = QStringLiteral("bare Qt, 3 buttons");

    // One of each first, so that both find the libraries in the page cache.
    runChild(bare, {"time"});
    runChild(launcher, {"time"});

    const auto [start, startBare] =
        bench::interleaved(runs, [&] { return startUpMs(launcher); }, [&] { return startUpMs(bare); });
    if (start < 0) return std::fprintf(stderr, "a start-up run failed\n"), 1;
    bench::printRow({QStringLiteral("Start-up to first paint (launcher)"), start, QStringLiteral("ms"), bareName,
                     startBare, QStringLiteral("ratio <= 1.10"), start <= 1.10 * startBare});

    const int memoryRuns = std::max(1, runs / 2);
    const auto bareMemory = [&] { return firstNumber(runChild(bare, {"memory"})); };
    const auto launcherOnly =
        bench::interleaved(memoryRuns, [&] { return firstNumber(runChild(launcher, {"memory"})); }, bareMemory);
    if (launcherOnly.first < 0) return std::fprintf(stderr, "a memory run failed\n"), 1;
    bench::printRow({QStringLiteral("Peak memory, launcher"), launcherOnly.first, QStringLiteral("KiB"), bareName,
                     launcherOnly.second, QStringLiteral("ratio <= 1.10"),
                     launcherOnly.first <= 1.10 * launcherOnly.second});

    for (const BoardRecord* board : boardList()) {
        const std::string mode = std::string("memory-") + board->name;
        const std::vector<long long> probe = runChild(launcher, {mode});
        if (probe.size() < 3) return std::fprintf(stderr, "a memory run failed\n"), 1;
        const std::string width = std::to_string(probe[1]);
        const std::string height = std::to_string(probe[2]);
        const std::vector<double> peaks = bench::interleaved(
            memoryRuns, {[&] { return firstNumber(runChild(launcher, {mode})); }, bareMemory,
                         [&] { return firstNumber(runChild(bare, {"memory-window", width, height})); }});
        if (peaks[0] < 0) return std::fprintf(stderr, "a memory run failed\n"), 1;
        const QString figure = QStringLiteral("Peak memory, %1-item board open").arg(QLatin1String(board->name));
        bench::printRow({figure, peaks[0], QStringLiteral("KiB"), bareName, peaks[1], QStringLiteral("ratio <= 1.10"),
                         peaks[0] <= 1.10 * peaks[1]});
        bench::printRow({figure, peaks[0], QStringLiteral("KiB"),
                         QStringLiteral("bare Qt, 3 buttons + empty %1 x %2 window").arg(probe[1]).arg(probe[2]),
                         peaks[2], QStringLiteral("ratio <= 1.10"), peaks[0] <= 1.10 * peaks[2]});
    }
    return 0;
}
