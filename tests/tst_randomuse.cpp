// Long random use of each board, checked after every step against a model of
// its own; Undo with very long histories; and the X key held down on the
// five-item board, which must ask one question at a time.
//
// The random use is seeded and replays exactly: a failure names the seed,
// the board and the step. LOGIGRAM_SEED=<number> runs with another seed.

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <random>

#include "FakeDialogs.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vijf.h"
#include "core/Marks.h"
#include "platform/VirtualKey.h"

namespace {

constexpr quint32 DefaultSeed = 20240611;
constexpr int StepsPerBoard = 2000;

quint32 seed()
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable("LOGIGRAM_SEED").toUInt(&ok);
    return ok ? value : DefaultSeed;
}

QString describe(const TUndorecord& r, const QList<TLogigram*>& grids)
{
    return QStringLiteral("(grid %1, col %2, row %3, key %4)")
        .arg(grids.indexOf(r.Grid))
        .arg(r.Col)
        .arg(r.Row)
        .arg(r.Key);
}

bool sameRecord(const TUndorecord& a, const TUndorecord& b)
{
    return a.Col == b.Col && a.Row == b.Row && a.Grid == b.Grid && a.Key == b.Key;
}

// The marks a history leaves in empty grids, worked out without the board:
// X writes the yes mark and the no mark into the rest of its row and column,
// slash writes the no mark.
class MarksModel {
public:
    explicit MarksModel(const QList<TLogigram*>& grids) : grids_(grids.begin(), grids.end())
    {
        for (const TLogigram* g : grids) cells_.emplace_back(std::size_t(g->ColCount() * g->RowCount()));
    }

    bool isEmpty(const TUndorecord& r) const { return cell(r.Grid, r.Col, r.Row).isEmpty(); }

    void apply(const TUndorecord& r)
    {
        if (r.Key == vk::Slash) {
            cell(r.Grid, r.Col, r.Row) = marks::No;
            return;
        }
        for (int c = 0; c < r.Grid->ColCount(); ++c) cell(r.Grid, c, r.Row) = marks::No;
        for (int row = 0; row < r.Grid->RowCount(); ++row) cell(r.Grid, r.Col, row) = marks::No;
        cell(r.Grid, r.Col, r.Row) = marks::Yes;
    }

    // The first cell where the grids differ from the model; empty if none.
    QString differenceFromGrids() const
    {
        for (const CellGrid* g : grids_)
            for (int row = 0; row < g->RowCount(); ++row)
                for (int col = 0; col < g->ColCount(); ++col)
                    if (g->Cells(col, row) != cell(g, col, row))
                        return QStringLiteral("grid %1 cell (%2, %3) holds \"%4\", the history makes \"%5\"")
                            .arg(grids_.indexOf(g))
                            .arg(col)
                            .arg(row)
                            .arg(g->Cells(col, row), cell(g, col, row));
        return {};
    }

private:
    QString& cell(const CellGrid* g, int col, int row)
    {
        return cells_[std::size_t(grids_.indexOf(g))][std::size_t(row * g->ColCount() + col)];
    }
    const QString& cell(const CellGrid* g, int col, int row) const
    {
        return cells_[std::size_t(grids_.indexOf(g))][std::size_t(row * g->ColCount() + col)];
    }

    QList<const CellGrid*> grids_;
    std::vector<std::vector<QString>> cells_;
};

// What the board should hold: its history and its current cell.
struct Expected {
    std::vector<TUndorecord> history;
    TLogigram* grid = nullptr;
    int col = 0;
    int row = 0;
};

// Drives one board at random and checks it after every step.
class RandomUse {
public:
    RandomUse(TBoard* board, FakeDialogs& fake, quint32 boardSeed, bool asks)
        : board_(board), grids_(board->grids()), fake_(fake), rng_(boardSeed), asks_(asks)
    {
        // Seven in ten questions are answered OK, so that histories grow.
        fake_.confirmAnswer = [this](const QString&) {
            const bool ok = random(10) < 7;
            answers_.push_back(ok);
            return ok;
        };
    }

    // Runs one random step; returns what went wrong, or an empty string.
    QString step(QString& what)
    {
        answers_.clear();
        fake_.asked.clear();
        int questions = 0;
        // Out of 40: clicks 11, navigation 8, marking keys 14, Undo 3, paint 4.
        const int kind = random(40);
        if (kind < 10)
            what = clickCell();
        else if (kind < 11)
            what = clickBorder();
        else if (kind < 19)
            what = navigate();
        else if (kind < 33)
            what = markKey(questions);
        else if (kind < 36)
            what = undo(questions);
        else {
            what = QStringLiteral("paint");
            settle();
            return paintedAsDrawn();
        }
        if (!modelFault_.isEmpty()) return modelFault_;
        if (fake_.unexpected) return QStringLiteral("a question nobody expected");
        if (answers_.size() != std::size_t(questions))
            return QStringLiteral("%1 questions asked, %2 expected").arg(answers_.size()).arg(questions);
        return check();
    }

private:
    int random(int n) { return int(rng_() % quint32(n)); }
    TLogigram* randomGrid() { return grids_[random(int(grids_.size()))]; }

    QString clickCell()
    {
        TLogigram* g = randomGrid();
        const int col = random(g->ColCount());
        const int row = random(g->RowCount());
        ::clickCell(g, col, row);
        expected_.grid = g;
        expected_.col = col;
        expected_.row = row;
        return QStringLiteral("click on grid %1 cell (%2, %3)").arg(grids_.indexOf(g)).arg(col).arg(row);
    }

    QString clickBorder()
    {
        // The focus goes to the grid, the current cell stays.
        TLogigram* g = randomGrid();
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        return QStringLiteral("click on the border of grid %1").arg(grids_.indexOf(g));
    }

    // The grid that has the focus, or one that is given it (as the Tab key
    // would) when a button has it.
    TLogigram* focusedGrid()
    {
        auto* g = qobject_cast<TLogigram*>(board_->focusWidget());
        if (!g || !grids_.contains(g)) {
            g = randomGrid();
            g->setFocus(Qt::TabFocusReason);
        }
        return g;
    }

    QString navigate()
    {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                       Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
        static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                          Qt::ControlModifier};
        TLogigram* g = focusedGrid();
        const Qt::Key key = keys[random(8)];
        const Qt::KeyboardModifiers mods = modifiers[random(4)];
        const QPoint before(g->Col(), g->Row());
        QTest::keyClick(g, key, mods);
        // A move of the grid's selected cell is a selection: it becomes the
        // current cell.
        if (QPoint(g->Col(), g->Row()) != before) {
            expected_.grid = g;
            expected_.col = g->Col();
            expected_.row = g->Row();
        }
        return QStringLiteral("key %1 (modifiers %2) in grid %3")
            .arg(QKeySequence(key).toString())
            .arg(int(mods))
            .arg(grids_.indexOf(g));
    }

    QString markKey(int& questions)
    {
        const bool yes = random(3) < 2;
        TLogigram* g = focusedGrid();
        if (yes)
            QTest::keyClick(g, Qt::Key_X, random(4) ? Qt::NoModifier : Qt::ShiftModifier);
        else if (random(4))
            QTest::keyClick(g, Qt::Key_Slash);
        else
            QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);

        if (expected_.grid) {
            const TUndorecord record{expected_.col, expected_.row, expected_.grid, yes ? vk::X : vk::Slash};
            const bool empty = model(expected_.history).isEmpty(record);
            if (!empty && asks_) questions = 1;
            // Written when the cell is empty, or marked and the question answered OK.
            if (empty || (asks_ && answers_.size() == 1 && answers_.front())) expected_.history.push_back(record);
        }
        return QStringLiteral("%1 in grid %2").arg(yes ? "X" : "slash").arg(grids_.indexOf(g));
    }

    QString undo(int& questions)
    {
        QTest::mouseClick(board_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        std::size_t answer = 0;
        const auto nextAnswer = [&] { return answer < answers_.size() && answers_[answer++]; };
        if (asks_) {
            questions = 1;
            if (!nextAnswer()) return QStringLiteral("Undo, cancelled");
        }
        if (expected_.history.empty()) return QStringLiteral("Undo of nothing");
        std::vector<TUndorecord> old = expected_.history;
        old.pop_back();
        // The replay: each record on the marks of those before it; a marked
        // cell asks again, and Cancel drops the record.
        MarksModel replayed(grids_);
        expected_.history.clear();
        for (const TUndorecord& r : old) {
            if (!replayed.isEmpty(r)) {
                if (!asks_) modelFault_ = QStringLiteral("record %1 meets a marked cell").arg(describe(r, grids_));
                ++questions;
                if (!nextAnswer()) continue;
            }
            replayed.apply(r);
            expected_.history.push_back(r);
        }
        if (!old.empty()) {
            expected_.grid = asPuzzleGrid(old.back().Grid);
            expected_.col = old.back().Col;
            expected_.row = old.back().Row;
        }
        return QStringLiteral("Undo, %1 records replayed").arg(old.size());
    }

    MarksModel model(const std::vector<TUndorecord>& history) const
    {
        MarksModel m(grids_);
        for (const TUndorecord& r : history) m.apply(r);
        return m;
    }

    QString check() const
    {
        const std::vector<TUndorecord>& actual = board_->UndoList();
        if (actual.size() != expected_.history.size())
            return QStringLiteral("history holds %1 records, %2 expected")
                .arg(actual.size())
                .arg(expected_.history.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!sameRecord(actual[i], expected_.history[i]))
                return QStringLiteral("history record %1 is %2, %3 expected")
                    .arg(i)
                    .arg(describe(actual[i], grids_), describe(expected_.history[i], grids_));
        if (board_->CurrentGrid() != expected_.grid ||
            (expected_.grid && (board_->CurrentCol() != expected_.col || board_->CurrentRow() != expected_.row)))
            return QStringLiteral("current cell is grid %1 (%2, %3), grid %4 (%5, %6) expected")
                .arg(grids_.indexOf(board_->CurrentGrid()))
                .arg(board_->CurrentCol())
                .arg(board_->CurrentRow())
                .arg(grids_.indexOf(expected_.grid))
                .arg(expected_.col)
                .arg(expected_.row);
        return model(expected_.history).differenceFromGrids();
    }

    // Once every paint is done, the window shows each grid as the grid
    // draws itself now: no written cell was left unpainted.
    QString paintedAsDrawn() const
    {
        for (TLogigram* g : grids_) {
            const QRect onWindow(g->mapTo(board_, QPoint(0, 0)), g->size());
            const QImage shown =
                board_->screen()
                    ->grabWindow(board_->winId(), onWindow.x(), onWindow.y(), onWindow.width(), onWindow.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (shown != drawn)
                return QStringLiteral("grid %1 on screen differs from its cells").arg(grids_.indexOf(g));
        }
        return check();
    }

    TBoard* board_;
    QList<TLogigram*> grids_;
    FakeDialogs& fake_;
    std::mt19937 rng_;
    bool asks_;
    Expected expected_;
    std::vector<bool> answers_;
    // A history that cannot have come about on this board.
    QString modelFault_;
};

// A made-up history of n records, every cell of every grid in turn. On the
// five-item board, with every question answered OK, each record writes.
std::vector<TUndorecord> madeUpHistory(const TBoard& board, int n)
{
    std::vector<TUndorecord> history;
    const auto& grids = board.grids();
    for (int i = 0; i < n; ++i) {
        TLogigram* g = grids[i / 7 % grids.size()];
        const int cell = i * 3 % (g->ColCount() * g->RowCount());
        history.push_back({cell % g->ColCount(), cell / g->ColCount(), g, i % 2 ? vk::Slash : vk::X});
    }
    return history;
}

// The real dialogs, counting how deeply their questions nest.
class NestingDialogs : public RealDialogs {
public:
    bool confirm(QWidget* parent, const QString& text, const QString& description) override
    {
        ++asked;
        maxDepth = std::max(maxDepth, ++depth);
        const bool ok = QtDialogs::confirm(parent, text, description);
        --depth;
        return ok;
    }
    int asked = 0;
    int depth = 0;
    int maxDepth = 0;
};

void autoRepeatX(QWidget* target)
{
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    QApplication::sendEvent(target, &repeat);
}

}  // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private slots:
    void randomUseKeepsGridsAndHistoryInStep_data();
    void randomUseKeepsGridsAndHistoryInStep();
    void undoOfAVeryLongHistoryReplaysEveryRecord_data();
    void undoOfAVeryLongHistoryReplaysEveryRecord();
    void heldXAsksOneQuestionPerRepeat();
    void heldXNeverStacksMessageBoxes();
};

void RandomUseTest::randomUseKeepsGridsAndHistoryInStep_data()
{
    addBoardColumn();
    QTest::addColumn<quint32>("offset");
    for (const BoardRecord* board : boardList()) newBoardRow(*board) << quint32(boardList().indexOf(board));
}

void RandomUseTest::randomUseKeepsGridsAndHistoryInStep()
{
    QFETCH(const BoardRecord*, record);
    QFETCH(quint32, offset);
    FakeDialogs fake;
    auto board = showBoardOf(*record);
    QVERIFY(board);
    const quint32 base = seed();
    RandomUse use(board.get(), fake, base * 3 + offset, record->asksFirst);
    for (int step = 1; step <= StepsPerBoard; ++step) {
        QString what;
        const QString fault = use.step(what);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("LOGIGRAM_SEED=%1, %2 board, step %3 (%4): %5")
                                 .arg(base)
                                 .arg(QLatin1String(record->name))
                                 .arg(step)
                                 .arg(what, fault)));
    }
}

void RandomUseTest::undoOfAVeryLongHistoryReplaysEveryRecord_data()
{
    QTest::addColumn<const BoardRecord*>("record");
    // Every record writes again (each marked cell asked and confirmed).
    QTest::newRow("five, every record writes") << &fiveItemBoard();
    // Records that meet a marked cell are dropped.
    QTest::newRow("eight, most records dropped") << &eightItemBoard();
}

void RandomUseTest::undoOfAVeryLongHistoryReplaysEveryRecord()
{
    QFETCH(const BoardRecord*, record);
    FakeDialogs fake;
    fake.confirmAnswer = [](const QString&) { return true; };
    auto board = showBoardOf(*record);
    QVERIFY(board);
    // Undo of the newest of 100,001 records replays the other 100,000; how
    // long that takes is measured by the benchmarks.
    board->marks().replaceHistory(madeUpHistory(*board, 100'000 + 1));
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);

    // The grids and the history are what the 100,000 records make.
    MarksModel model(board->grids());
    std::vector<TUndorecord> kept;
    for (const TUndorecord& r : madeUpHistory(*board, 100'000)) {
        if (!model.isEmpty(r) && !record->asksFirst) continue;
        model.apply(r);
        kept.push_back(r);
    }
    QCOMPARE(board->UndoList().size(), kept.size());
    QVERIFY(std::equal(kept.begin(), kept.end(), board->UndoList().begin(), sameRecord));
    QCOMPARE(model.differenceFromGrids(), QString());
}

void RandomUseTest::heldXAsksOneQuestionPerRepeat()
{
    FakeDialogs fake;
    int depth = 0;
    int maxDepth = 0;
    int asked = 0;
    fake.confirmAnswer = [&](const QString&) {
        maxDepth = std::max(maxDepth, ++depth);
        const bool ok = asked++ % 2 == 0;  // OK, Cancel, OK, ...
        --depth;
        return ok;
    };
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    TLogigram* grid = board->grids().first();
    clickCell(grid, 2, 1);
    // The press marks the empty cell; each automatic repeat finds it marked
    // and asks.
    QTest::keyPress(grid, Qt::Key_X);
    QCOMPARE(asked, 0);
    for (int i = 0; i < 6; ++i) autoRepeatX(grid);
    QTest::keyRelease(grid, Qt::Key_X);

    QCOMPARE(asked, 6);
    QCOMPARE(maxDepth, 1);
    QCOMPARE(board->UndoList().size(), size_t(1 + 3));
    QCOMPARE(gridText(grid), QStringLiteral("..-../--+--/..-../..-../..-.."));
}

void RandomUseTest::heldXNeverStacksMessageBoxes()
{
    NestingDialogs dialogs;
    auto board = showBoard<TFRLogi_vier_vijf>();
    QVERIFY(board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    TLogigram* grid = board->grids().first();
    clickCell(grid, 1, 1);
    QWindow* window = board->windowHandle();

    // Answers each message box, the first OK and the next Cancel; before
    // answering, the held key goes on repeating at the board.
    const QList<QMessageBox::StandardButton> answers = {QMessageBox::Ok, QMessageBox::Cancel};
    QPointer<QMessageBox> seen;
    int boxes = 0;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box != seen) {
            seen = box;
            ++boxes;
            if (dialogs.depth == 1)
                QTimer::singleShot(0, window, [window] {
                    for (int i = 0; i < 3; ++i)
                        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"),
                                          true);
                });
            return;
        }
        box->button(answers.value(boxes - 1, QMessageBox::Cancel))->click();
    });
    answerer.start(10);

    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCOMPARE(dialogs.asked, 0);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    answerer.stop();

    QCOMPARE(boxes, 2);
    QCOMPARE(dialogs.asked, 2);
    QCOMPARE(dialogs.maxDepth, 1);
    QCOMPARE(board->UndoList().size(), size_t(2));
    QCOMPARE(gridText(grid), QStringLiteral(".-.../-+---/.-.../.-.../.-..."));
}

QTEST_MAIN(RandomUseTest)
#include "tst_randomuse.moc"
