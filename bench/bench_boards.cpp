// The boards at work, in one process: opening each board against the same
// window built from stock widgets, one X mark against the same writes into a
// QTableWidget, Undo with long histories, and Save and Load of the five-item
// board's layout file against the same file work done with stock widgets.
// Ours and the baseline take turns; each figure is a median.
//
// Usage: bench_boards [runs [only]]   only: run just the benchmarks whose
// name holds this text ("open", "mark", "undo-eight", "undo-five", "file"),
// e.g. under valgrind --tool=callgrind.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "StockMirror.h"
#include "board/TBoard.h"
#include "boards/BoardList.h"
#include "controls/ULogigram.h"
#include "core/Marks.h"
#include "platform/Dialogs.h"
#include "platform/TLabel.h"

using bench::FirstPaintProbe;
using bench::Row;

namespace {

// Answers every question at once: OK to every confirmation (the time a user
// takes to answer is not the program's), the one file name to the file
// dialogs.
class BenchDialogs : public Dialogs {
public:
    // The name both file dialogs answer with; set it before a Save or Load click.
    QString file;
    int errors = 0;

    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&, const QString&,
                                    const QString&) override
    {
        return std::nullopt;
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> openFileName(QWidget*, const QString&) override { return file; }
    std::optional<QString> saveFileName(QWidget*, const QString&) override { return file; }
    // Counted and logged but not shown, so no modal box stops a run that has nobody to close it.
    void errorBox(QWidget*, const QString& message) override
    {
        ++errors;
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    }
};

// Handling events can post further ones, so a single pass may leave some behind. Called outside
// the timed parts, to keep leftovers out of the next figure.
void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void showAndPaint(QWidget* window, FirstPaintProbe& probe)
{
    // Armed before show(), since a paint that arrived earlier would go unseen. A timeout is only
    // reported: the caller's time then includes the ten seconds waited.
    probe.watch(window);
    window->show();
    if (!probe.waitForPaint()) std::fprintf(stderr, "no paint seen\n");
}

void click(QWidget* widget, QPoint at)
{
    // sendEvent() returns after the widget has handled the event, so both handlers have run when
    // click() ends. The release names the left button as the one that changed but NoButton as
    // still held.
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void pressKey(QWidget* widget, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// A real mark: a click on the cell, then the key.
void mark(TLogigram* grid, int col, int row, bool yes)
{
    click(grid, grid->cellRect(col, row).center());
    if (yes)
        pressKey(grid, Qt::Key_X, QStringLiteral("x"));
    else
        pressKey(grid, Qt::Key_Slash, QStringLiteral("/"));
}

// ---------------------------------------------------------------- opening

void benchOpening(const BoardRecord& record, int runs, FirstPaintProbe& probe)
{
    StockDescription description;
    {
        // Described after its first paint, with the geometry it has on screen; the scope then
        // destroys it, so it is gone before the timing starts.
        const std::unique_ptr<TBoard> board = createBoard(record);
        showAndPaint(board.get(), probe);
        description = describe(board.get());
    }
    settle();

    const auto ours = [&] {
        // Declared outside the timed lambda, so that destroying the board falls after the clock
        // has stopped.
        std::unique_ptr<TBoard> board;
        const double ms = bench::timeMs([&] {
            board = createBoard(record);
            showAndPaint(board.get(), probe);
        });
        board.reset();
        settle();
        return ms;
    };
    const auto stock = [&] {
        StockWindow window;
        const double ms = bench::timeMs([&] {
            window = build(description);
            showAndPaint(window.window.get(), probe);
        });
        window.window.reset();
        settle();
        return ms;
    };
    // One run of each whose result is thrown away: what only the first opening has to load is then
    // not in the samples.
    ours();
    stock();
    const auto [a, b] = bench::interleaved(runs, ours, stock);
    bench::printRow({QStringLiteral("Open %1-item board (create, show, first paint)").arg(QLatin1String(record.name)),
                     a, QStringLiteral("ms"), QStringLiteral("same window, stock widgets"), b,
                     QStringLiteral("ratio <= 1.0"), a <= b});
}

// ---------------------------------------------------------------- one mark

void benchMark(int runs, FirstPaintProbe& probe)
{
    const std::unique_ptr<TBoard> board = createBoard(eightItemBoard());
    StockWindow stock = build(describe(board.get()));
    showAndPaint(stock.window.get(), probe);
    showAndPaint(board.get(), probe);
    board->activateWindow();
    TLogigram* grid = board->grids().first();
    grid->setFocus();
    QTableWidget* table = stock.grids.front();
    // item() returns null for a cell that was never given one, and the baseline writes through it
    // without a test.
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) table->setItem(r, c, new QTableWidgetItem);
    settle();

    int ourCell = 0;
    int failures = 0;
    const auto ours = [&] {
        // Walks the 64 cells row by row: ourCell 10 is column 2, row 1, and 64 starts over at the
        // first cell.
        const int col = ourCell % 8;
        const int row = ourCell / 8 % 8;
        ++ourCell;
        // Clearing the grid and clicking the cell are settled before the probe is armed. Otherwise
        // their repaint could be taken for the one that follows the key.
        grid->clearCells();
        click(grid, grid->cellRect(col, row).center());
        settle();
        probe.watch(board.get());
        const double ms = bench::timeMs([&] {
            pressKey(grid, Qt::Key_X, QStringLiteral("x"));
            probe.waitForPaint();
        });
        failures += grid->Cells(col, row) != marks::Yes;
        return ms;
    };
    int stockCell = 0;
    const auto baseline = [&] {
        const int col = stockCell % 8;
        const int row = stockCell / 8 % 8;
        ++stockCell;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) table->item(r, c)->setText(QString());
        table->setCurrentCell(row, col);
        settle();
        probe.watch(stock.window.get());
        return bench::timeMs([&] {
            // One yes, 7 no marks along the row and 7 down the column: 15 writes. No events are
            // processed between them, so one paint pass can show them all.
            table->item(row, col)->setText(marks::Yes);
            for (int c = 0; c < 8; ++c)
                if (c != col) table->item(row, c)->setText(marks::No);
            for (int r = 0; r < 8; ++r)
                if (r != row) table->item(r, col)->setText(marks::No);
            probe.waitForPaint();
        });
    };
    // A warm-up whose times are dropped. Both counters move on too, so the first sample comes from
    // cell 1.
    ours();
    baseline();
    const auto [a, b] = bench::interleaved(runs, ours, baseline);
    if (failures) std::fprintf(stderr, "X wrote no yes mark %d times\n", failures);
    bench::printRow({QStringLiteral("X on an empty cell, 8 x 8 (key handler + repaint)"), a, QStringLiteral("ms"),
                     QStringLiteral("QTableWidget, same 15 writes"), b, QStringLiteral("< 0.2 ms"), a < 0.2});
}

// ---------------------------------------------------------------- undo

// A history of n records made up directly: every cell of every grid in turn,
// X and slash alternating. Only the records that meet an empty cell write
// anything when replayed; the others are looked at and dropped.
std::vector<TUndorecord> madeUpHistory(const TBoard& board, int n)
{
    std::vector<TUndorecord> history;
    history.reserve(std::size_t(n));
    const auto& grids = board.grids();
    for (int i = 0; i < n; ++i) {
        // A grid takes 64 records in a row: with two or more grids i = 74 means grid 1, cell 10,
        // which with 8 columns is column 2, row 1. As 64 is even, a cell meets the same key on
        // each pass. The board must have at least one grid.
        TLogigram* grid = grids[i / 64 % grids.size()];
        const int cell = i % 64;
        history.push_back({cell % grid->ColCount(), cell / grid->ColCount() % grid->RowCount(), grid,
                           i % 2 ? quint16(191) : quint16(88)});
    }
    return history;
}

// Undo: the click's handler and the repaint it leaves behind.
double undoMs(TBoard& board)
{
    return bench::timeMs([&] {
        board.Button1Click();
        QApplication::processEvents();
    });
}

struct Growth {
    int records;
    double ms;
};

void printGrowth(const QString& what, const std::vector<Growth>& series)
{
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Growth& g = series[i];
        Row row;
        row.figure = QStringLiteral("Undo, %1, %L2 records").arg(what).arg(g.records);
        row.ours = g.ms;
        row.unit = QStringLiteral("ms");
        if (i > 0) {
            row.baselineName = QStringLiteral("same, %L1 records").arg(series[i - 1].records);
            row.baseline = series[i - 1].ms;
            // Ten times the records: linear growth is a ratio near 10 (less
            // while the fixed cost of clearing and repainting still counts).
            row.target = QStringLiteral("ratio <= 12 (linear)");
            row.met = g.ms <= 12 * series[i - 1].ms;
        }
        // This limit is added to the ratio's, and both must hold for met to stay true.
        if (g.records == 10'000) {
            row.target = row.target.isEmpty() ? QStringLiteral("< 16 ms") : row.target + QStringLiteral(", < 16 ms");
            row.met = row.met && g.ms < 16;
        }
        bench::printRow(row);
    }
}

// The longest history gets a quarter of the runs, but no fewer than 3: 21 gives 5, 8 gives 3, and
// so does 1.
int runsFor(int records, int runs)
{
    return records >= 100'000 ? std::max(3, runs / 4) : runs;
}

void benchUndoEightItem(int runs, FirstPaintProbe& probe)
{
    const std::unique_ptr<TBoard> board = createBoard(eightItemBoard());
    showAndPaint(board.get(), probe);
    std::vector<Growth> series;
    for (int records : {1'000, 10'000, 100'000}) {
        // One more than the figure names, since Undo takes a record away and then replays the
        // rest.
        const std::vector<TUndorecord> history = madeUpHistory(*board, records + 1);
        std::vector<double> sample;
        for (int i = 0; i < runsFor(records, runs); ++i) {
            // The grids as the history leaves them, then the whole history back.
            board->marks().replaceHistory(history);
            board->marks().ReplayUndoList();
            // Needed again because the replay drops the records that wrote nothing; without it
            // Undo would be timed on a shortened list.
            board->marks().replaceHistory(history);
            settle();
            sample.push_back(undoMs(*board));
        }
        series.push_back({records, bench::median(sample)});
    }
    printGrowth(QStringLiteral("eight-item, made-up history"), series);
}

// The five-item board's history by real marks: clicks and keys, X and slash
// taking turns on each grid, every marked cell confirmed. Every record then
// writes its mark again on replay (and X its cross-out).
void markInTurn(TBoard& board, int i)
{
    const auto& grids = board.grids();
    TLogigram* grid = grids[i % grids.size()];
    // 7 and 25 have no common factor, so 25 values of i in a row give each cell number once: 0, 7,
    // 14, 21, 3 and so on. Cell 7 is column 2, row 1. The mark changes after each full round of
    // the grids.
    const int cell = i * 7 % 25;
    mark(grid, cell % 5, cell / 5, i / int(grids.size()) % 2 == 0);
}

void benchUndoFiveItem(int runs, FirstPaintProbe& probe)
{
    std::vector<Growth> series;
    for (int records : {1'000, 10'000, 100'000}) {
        const std::unique_ptr<TBoard> board = createBoard(fiveItemBoard());
        showAndPaint(board.get(), probe);
        int next = 0;
        while (next < records + 1) {
            markInTurn(*board, next++);
            if (next % 1000 == 0) settle();
        }
        // Marks that left no record would make the figure one for a shorter history.
        if (board->UndoList().size() != std::size_t(records + 1)) std::fprintf(stderr, "five-item history is short\n");
        settle();
        std::vector<double> sample;
        for (int i = 0; i < runsFor(records, runs); ++i) {
            // Undo takes off the last record and the mark below puts one back, so the samples
            // start from the same length.
            sample.push_back(undoMs(*board));
            if (board->UndoList().size() != std::size_t(records)) std::fprintf(stderr, "five-item Undo lost records\n");
            markInTurn(*board, next++);  // back to records + 1
            settle();
        }
        series.push_back({records, bench::median(sample)});
    }
    printGrowth(QStringLiteral("five-item, real marks"), series);
}

// ---------------------------------------------------------------- layout file

void stockSave(const std::vector<QLabel*>& labels, const QString& fileName)
{
    // Fixed columns: y in three characters, x in three, then the caption. A label at x 120, y 8
    // saying "Naam 1" becomes "  8120Naam 1". Coordinates over 999 would push the caption out of
    // the place where stockLoad() looks for it.
    QByteArray bytes;
    for (const QLabel* label : labels)
        bytes += QStringLiteral("%1%2%3\r\n").arg(label->y(), 3).arg(label->x(), 3).arg(label->text()).toLatin1();
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::fprintf(stderr, "stock save failed\n");
}

void stockLoad(const std::vector<QLabel*>& labels, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Stops at the shorter of the two. A file of 36 lines splits into 37 pieces, the last one
    // empty after the final line feed; a shorter file leaves the remaining labels as they are.
    for (std::size_t i = 0; i < labels.size() && i < std::size_t(lines.size()); ++i) {
        const QByteArray line = lines[qsizetype(i)].chopped(lines[qsizetype(i)].endsWith('\r') ? 1 : 0);
        // x comes second in the file but first in move().
        labels[i]->move(line.mid(3, 3).trimmed().toInt(), line.left(3).trimmed().toInt());
        labels[i]->setText(QString::fromLatin1(line.mid(6)));
    }
}

void benchLayoutFile(int runs, BenchDialogs& dialogs, FirstPaintProbe& probe)
{
    QTemporaryDir dir;
    const std::unique_ptr<TBoard> board = createBoard(fiveItemBoard());
    showAndPaint(board.get(), probe);
    StockWindow stock = build(describe(board.get()));
    showAndPaint(stock.window.get(), probe);

    // Two layouts that differ in every caption, so that every Load changes
    // every label.
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    const QString named = dir.filePath(QStringLiteral("named.txt"));
    // The file name has to be in place first, as the click asks the dialogs for it. The board
    // saves its own captions here and the new ones below, which gives two files in its own format.
    dialogs.file = plain;
    board->Button2Click();
    for (qsizetype i = 0; i < board->labels().size(); ++i)
        board->labels()[i]->setCaption(QStringLiteral("Naam %1").arg(i + 1));
    dialogs.file = named;
    board->Button2Click();
    settle();

    const QString ourSave = dir.filePath(QStringLiteral("ours.txt"));
    const QString stockFile = dir.filePath(QStringLiteral("stock.txt"));
    const auto [save, saveBase] = bench::interleaved(
        runs,
        [&] {
            dialogs.file = ourSave;
            return bench::timeMs([&] { board->Button2Click(); });
        },
        [&] { return bench::timeMs([&] { stockSave(stock.labels, stockFile); }); });
    // An empty target prints dashes for target and verdict: the row informs and cannot be missed.
    bench::printRow({QStringLiteral("Save, five-item board (36 lines)"), save, QStringLiteral("ms"),
                     QStringLiteral("QSaveFile, 36 QLabels"), saveBase, QString(), true});

    int ourTurn = 0;
    int stockTurn = 0;
    const auto [load, loadBase] = bench::interleaved(
        runs,
        [&] {
            dialogs.file = ourTurn++ % 2 ? plain : named;
            return bench::timeMs([&] {
                board->Button3Click();
                // The repaint that the load leaves behind belongs to its time.
                QApplication::processEvents();
            });
        },
        [&] {
            const QString file = stockTurn++ % 2 ? plain : named;
            return bench::timeMs([&] {
                stockLoad(stock.labels, file);
                QApplication::processEvents();
            });
        });
    bench::printRow({QStringLiteral("Load, five-item board (36 lines, all captions change)"), load,
                     QStringLiteral("ms"), QStringLiteral("QFile, 36 QLabels"), loadBase, QString(), true});
}

// Loading files far larger than a layout file needs: 36 lines followed by
// 100 MB of line feeds, and 36 lines whose first caption is 50 MB long,
// against the 36 lines alone. Time, and how far the process's peak memory
// rises above what it held before the load.
void benchLoadingHugeFiles(int runs, BenchDialogs& dialogs)
{
    QTemporaryDir dir;
    const std::unique_ptr<TBoard> board = createBoard(fiveItemBoard());
    settle();
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    dialogs.file = plain;
    board->Button2Click();
    QFile plainFile(plain);
    if (!plainFile.open(QIODevice::ReadOnly)) return;
    const QByteArray lines = plainFile.readAll();

    const auto writeHuge = [&](const QString& name, const QByteArray& head, char fill, qint64 count,
                               const QByteArray& tail) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) return QString();
        file.write(head);
        // Writes the fill in 1 MiB blocks, so that the whole of it is never held in memory here.
        // 100 MB takes 95 full blocks and a last one of 385,280 bytes; left then drops below 0 and
        // the loop ends.
        const QByteArray block(1 << 20, fill);
        for (qint64 left = count; left > 0; left -= block.size()) file.write(block.left(std::min(left, block.size())));
        file.write(tail);
        return file.fileName();
    };
    constexpr qint64 MB = 1000 * 1000;
    const QString lineFeeds = writeHuge(QStringLiteral("linefeeds.txt"), lines, '\n', 100 * MB, {});
    const qsizetype firstEnd = lines.indexOf("\r\n");
    // Keeps the six characters of coordinates, puts the long fill in place of the caption and goes
    // on from the first line's end, so the other 35 lines are unchanged.
    const QString longCaption =
        writeHuge(QStringLiteral("caption.txt"), lines.left(6), 'a', 50 * MB, lines.mid(firstEnd));

    const auto loadMs = [&](const QString& file) {
        dialogs.file = file;
        return bench::timeMs([&] {
            board->Button3Click();
            QApplication::processEvents();
        });
    };
    const auto peakRiseKiB = [&](const QString& file) {
        // -1 marks a system that cannot reset the peak. Resetting comes first, because an earlier,
        // higher peak would hide the rise: from 80,000 KiB before to a peak of 80,600 the rise is
        // 600.
        if (!bench::resetPeakResident()) return -1.0;
        const long before = bench::residentKiB();
        loadMs(file);
        return double(bench::peakResidentKiB() - before);
    };

    const struct {
        QString figure;
        QString file;
    } cases[] = {
        {QStringLiteral("Load, 36 lines then 100 MB of line feeds"), lineFeeds},
        {QStringLiteral("Load, 36 lines, the first caption 50 MB"), longCaption},
    };
    for (const auto& c : cases) {
        const auto [ours, base] =
            bench::interleaved(runs, [&] { return loadMs(c.file); }, [&] { return loadMs(plain); });
        bench::printRow(
            {c.figure, ours, QStringLiteral("ms"), QStringLiteral("the 36 lines alone"), base, QString(), true});
        // Measured after the timed loads, so memory that these left with the process already
        // counts as held before.
        const double rise = peakRiseKiB(c.file);
        const double plainRise = peakRiseKiB(plain);
        // An unmeasured rise of -1 is below 1024 as well, hence the test for rise >= 0, which
        // makes that row missed.
        bench::printRow({c.figure + QStringLiteral(": peak memory rise"), rise, QStringLiteral("KiB"),
                         QStringLiteral("the 36 lines alone"), plainRise, QStringLiteral("< 1024 KiB"),
                         rise >= 0 && rise < 1024});
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Has to come before QApplication, which chooses its platform when constructed. The 0 leaves a
    // value already set in the environment alone.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and becomes 1 run. The default is odd, so a median is
    // one of the samples and not a mean of two.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The text may match several names: "undo" runs both Undo benchmarks, and "file" also runs
    // "huge-file".
    const auto wanted = [&](const char* name) { return only.isEmpty() || QLatin1String(name).contains(only); };

    BenchDialogs dialogs;
    // Installed before the first board is made and taken out again before dialogs goes out of
    // scope.
    setDialogs(&dialogs);
    FirstPaintProbe probe;

    for (const BoardRecord* board : boardList())
        if (wanted(qPrintable(QStringLiteral("open-%1").arg(QLatin1String(board->name)))))
            benchOpening(*board, runs, probe);
    if (wanted("mark")) benchMark(runs * 10, probe);
    if (wanted("undo-eight")) benchUndoEightItem(runs, probe);
    if (wanted("undo-five")) benchUndoFiveItem(runs, probe);
    if (wanted("file")) benchLayoutFile(runs, dialogs, probe);
    if (wanted("huge-file")) benchLoadingHugeFiles(runs, dialogs);

    setDialogs(nullptr);
    // The exit code tells of error boxes; a missed target shows in its row and leaves the code at
    // 0.
    return dialogs.errors ? 1 : 0;
}
