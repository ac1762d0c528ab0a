// Makes the README's screenshots: opens the launcher and each board, names
// the items through the boards' own caption editors, makes a few marks with
// the mouse and the keyboard, and writes each window as a PNG.
//
//   screenshots [OUTPUT_DIR]                   (default: docs)
//   screenshots --palette NAME [OUTPUT_DIR]    the five-item board only, in
//                                              the "dark" or "high-contrast"
//                                              palette: board-five-NAME.png
//
// Run it on a display (scripts/screenshots.sh uses Xvfb); QWidget::grab()
// draws the windows' contents without any window frame.

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "Palettes.h"
#include "app/FrmMain.h"
#include "board/TBoard.h"
#include "boards/BoardList.h"
#include "controls/ULogigram.h"
#include "platform/Dialogs.h"
#include "platform/TLabel.h"

namespace {

// Answers the input box with the caption the tool is about to give; every
// other question is answered as harmlessly as possible.
class ScriptedDialogs : public Dialogs {
public:
    std::optional<QString> answer;

    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&, const QString&,
                                    const QString&) override
    {
        return std::exchange(answer, std::nullopt);
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> openFileName(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const QString&) override { return std::nullopt; }
    void errorBox(QWidget*, const QString& message) override
    {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    }
};

ScriptedDialogs scripted;

// A group of labels, left to right or top to bottom, and their captions.
struct Names {
    QStringList labels;
    QStringList captions;
};

QStringList numbered(const QString& prefix, QList<int> numbers)
{
    QStringList names;
    for (int n : numbers) names << prefix + QString::number(n);
    return names;
}

const QStringList people{"Anna", "Bert", "Carla", "Dirk", "Eva", "Frank", "Greta", "Hans"};
const QStringList pets{"cat", "dog", "rabbit", "parrot", "horse", "goat", "mouse", "snake"};
const QStringList colours{"red", "green", "blue", "yellow", "white", "black", "pink", "grey"};
const QStringList towns{"Gent", "Delft", "Breda", "Leiden", "Ieper"};

// Renames a label the way a user does: a click (or, on the five-item board's
// item labels, a right click) opens the editor, which gets the caption.
bool rename(TLabel* label, const QString& caption)
{
    scripted.answer = caption;
    QTest::mouseClick(label, Qt::RightButton);
    if (scripted.answer) QTest::mouseClick(label, Qt::LeftButton);
    if (!scripted.answer) return true;
    scripted.answer.reset();
    std::fprintf(stderr, "no editor answered a click on %s\n", qPrintable(label->objectName()));
    return false;
}

bool nameAll(QWidget* board, const QList<Names>& groups)
{
    bool ok = true;
    for (const Names& group : groups)
        for (qsizetype i = 0; i < group.labels.size(); ++i) {
            auto* label = board->findChild<TLabel*>(group.labels[i]);
            if (!label) {
                std::fprintf(stderr, "no label %s\n", qPrintable(group.labels[i]));
                ok = false;
                continue;
            }
            ok = rename(label, group.captions.value(i)) && ok;
        }
    return ok;
}

// A cell selected with the mouse, then marked with a key.
void mark(TLogigram* grid, int col, int row, Qt::Key key)
{
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(col, row).center());
    QTest::keyClick(grid, key);
}

TLogigram* grid(QWidget* board, const char* name)
{
    return board->findChild<TLogigram*>(QLatin1String(name));
}

bool save(QWidget* window, const QString& path)
{
    QApplication::processEvents();
    // Twice: a rotated label takes its size at its first paint and paints again.
    window->grab();
    const QImage image = window->grab().toImage();
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

// What a board's screenshot shows: its items named, then a few marks.
struct Scene {
    QList<Names> names;
    void (*play)(QWidget* board) = nullptr;
};

bool shoot(const BoardRecord& record, const QString& path, const Scene& scene)
{
    const std::unique_ptr<TBoard> board = createBoard(record);
    board->show();
    // Active, so that the focused grid shows its focus rectangle.
    board->activateWindow();
    if (!QTest::qWaitForWindowExposed(board.get()) || !QTest::qWaitForWindowActive(board.get())) return false;
    bool ok = nameAll(board.get(), scene.names);
    if (scene.play) scene.play(board.get());
    return save(board.get(), path) && ok;
}

void playFour(QWidget* board)
{
    mark(grid(board, "box1"), 1, 2, Qt::Key_X);
    mark(grid(board, "box1"), 3, 0, Qt::Key_Slash);
    mark(grid(board, "Box2"), 0, 1, Qt::Key_Slash);
    mark(grid(board, "box4"), 2, 3, Qt::Key_X);
    QTest::mouseClick(grid(board, "Box2"), Qt::LeftButton, Qt::NoModifier,
                      grid(board, "Box2")->cellRect(3, 2).center());
}

void playFive(QWidget* board)
{
    mark(grid(board, "box1"), 0, 0, Qt::Key_X);
    mark(grid(board, "box1"), 3, 2, Qt::Key_X);
    mark(grid(board, "Box2"), 4, 1, Qt::Key_Slash);
    mark(grid(board, "Box5"), 1, 3, Qt::Key_X);
    QTest::mouseClick(grid(board, "box3"), Qt::LeftButton, Qt::NoModifier,
                      grid(board, "box3")->cellRect(2, 4).center());
}

void playEight(QWidget* board)
{
    mark(grid(board, "box1"), 2, 5, Qt::Key_X);
    mark(grid(board, "box1"), 6, 1, Qt::Key_Slash);
    mark(grid(board, "box1"), 7, 3, Qt::Key_Slash);
    mark(grid(board, "Box2"), 4, 0, Qt::Key_X);
    QTest::mouseClick(grid(board, "Box2"), Qt::LeftButton, Qt::NoModifier,
                      grid(board, "Box2")->cellRect(6, 6).center());
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString paletteName;
    if (args.size() >= 2 && args.first() == QLatin1String("--palette")) {
        paletteName = args.at(1);
        args = args.mid(2);
    }
    const QDir out(args.isEmpty() ? QStringLiteral("docs") : args.first());
    if (!QDir().mkpath(out.path())) return 1;
    setDialogs(&scripted);

    // Each board by its name; a board without a scene is shown fresh.
    const QHash<QByteArray, Scene> scenes = {
        // The four-item board: people down the first rows, then towns and
        // colours; pets, colours and towns across.
        {"four",
         {{{numbered("Label", {17, 18, 19, 20}), people},
           {numbered("Label", {1, 2, 3, 4}), towns},
           {numbered("Label", {6, 7, 8, 9}), colours},
           {numbered("ALabel", {1, 2, 3, 4}), pets},
           {numbered("ALabel", {6, 7, 8, 9}), colours},
           {numbered("ALabel", {11, 12, 13, 14}), towns}},
          playFour}},
        // The five-item board, with its category names.
        {"five",
         {{{{"Label11", "Label12", "Label13"}, {"Pet", "Colour", "Town"}},
           {{"ALabel1", "ALabel2", "ALabel4"}, {"Name", "Town", "Colour"}},
           {numbered("Label", {17, 18, 19, 20, 21}), people},
           {numbered("Label", {1, 2, 3, 4, 5}), towns},
           {numbered("Label", {6, 7, 8, 9, 10}), colours},
           {numbered("ALabel", {30, 29, 28, 27, 26}), pets},
           {numbered("ALabel", {6, 7, 8, 9, 10}), colours},
           {numbered("ALabel", {11, 12, 13, 14, 15}), towns}},
          playFive}},
        // The eight-item board: people down, pets and colours across.
        {"eight",
         {{{numbered("Label", {17, 18, 19, 20, 21, 22, 23, 24}), people},
           {numbered("ALabel", {1, 2, 3, 4, 5, 6, 7, 8}), pets},
           {numbered("ALabel", {9, 10, 11, 12, 13, 14, 15, 16}), colours}},
          playEight}},
    };
    if (!paletteName.isEmpty()) {
        QPalette palette;
        if (!paletteNamed(paletteName, palette)) {
            std::fprintf(stderr, "unknown palette %s\n", qPrintable(paletteName));
            return 2;
        }
        QApplication::setPalette(palette);
        const bool shot = shoot(fiveItemBoard(), out.filePath(QStringLiteral("board-five-%1.png").arg(paletteName)),
                                scenes.value("five"));
        setDialogs(nullptr);
        return shot ? 0 : 1;
    }

    bool ok = true;
    {
        TFRMain launcher;
        launcher.show();
        ok = QTest::qWaitForWindowExposed(&launcher) && save(&launcher, out.filePath("launcher.png"));
    }

    for (const BoardRecord* board : boardList())
        ok = shoot(*board, out.filePath(QStringLiteral("board-%1.png").arg(QLatin1String(board->name))),
                   scenes.value(board->name)) &&
             ok;

    setDialogs(nullptr);
    return ok ? 0 : 1;
}
