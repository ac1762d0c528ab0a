// Drives a four-item board the way a user does, for the checks that need a
// real display server and a real accessibility bus (tests/desktop/*.sh).
//
// Each first says which Qt platform it runs on ("platform: wayland").
//
//   board_driver smoke   opens the board, selects cell (1, 1) of the first
//                        grid with the mouse, presses X, checks the mark and
//                        closes; exit status 0 when the mark is there.
//   board_driver serve   opens the board, says "ready" and then takes one
//                        command a line on standard input, answering each
//                        with "done": "name" names row 0 "Anna" and column 0
//                        "cat" through the labels' editors (the real input
//                        dialog, typed into), "mark" selects cell (0, 0) and
//                        presses X, "where" answers "cell C R" (the first
//                        grid's selected cell) before "done", "quit"
//                        closes the board.
//   board_driver files NAME  saves the board to NAME and loads it back,
//                        typing the name into the program's own file
//                        dialogs; exit status 0 when both went through
//                        them and the file was written.
//   board_driver empty-title  shows the eight-item board, whose title is
//                        empty, for half a second under the program's own
//                        application name, which Qt would show in its place;
//                        the caller reads the title the window system got.
//
// Every event goes straight to the widgets (QTest), so no desktop automation
// tool is needed, under X11 or Wayland alike.

#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "boards/BoardList.h"
#include "boards/FRMLogi_vier_vier.h"
#include "controls/ULogigram.h"
#include "core/Marks.h"
#include "platform/TLabel.h"

namespace {

void say(const char* line)
{
    std::cout << line << std::endl;
}

// Clicks the label and types caption into the input dialog its editor opens.
void renameThroughEditor(TBoard& board, const char* labelName, const QString& caption)
{
    auto* label = board.findChild<TLabel*>(QLatin1String(labelName));
    if (!label) return;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        auto* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        if (!edit) return;
        answer.stop();
        edit->selectAll();
        QTest::keyClicks(edit, caption);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    answer.start(20);
    QTest::mouseClick(label, Qt::LeftButton);
}

// Presses the board's button and types name into the file dialog it opens.
// False when the dialog is not Qt's own (a desktop's dialog stands in for
// a hidden one): it is cancelled then.
bool chooseFile(TBoard& board, const char* button, const QString& name)
{
    bool chosen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        chosen = edit && dialog->isVisible();
        if (!chosen) {
            dialog->reject();
            return;
        }
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();
    });
    answer.start(20);
    QTest::mouseClick(board.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    return chosen;
}

void markCell(TLogigram* grid, int col, int row)
{
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(col, row).center());
    QTest::keyClick(grid, Qt::Key_X);
}

int showEmptyTitle()
{
    QCoreApplication::setApplicationName(QStringLiteral("logigram"));
    const std::unique_ptr<TBoard> board = createBoard(eightItemBoard());
    board->show();
    if (!QTest::qWaitForWindowExposed(board.get())) {
        std::cerr << "the board never appeared\n";
        return 1;
    }
    std::cout << "platform: " << qPrintable(QGuiApplication::platformName()) << std::endl;
    QTest::qWait(500);
    board->close();
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "smoke" && mode != "serve" && mode != "files" && mode != "empty-title") {
        std::cerr << "usage: board_driver smoke|serve|files NAME|empty-title\n";
        return 2;
    }
    if (mode == "empty-title") return showEmptyTitle();

    TFRLogi_vier_vier board;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board)) {
        std::cerr << "the board never appeared\n";
        return 1;
    }
    TLogigram* grid = board.grids().first();
    std::cout << "platform: " << qPrintable(QGuiApplication::platformName()) << std::endl;

    if (mode == "smoke") {
        markCell(grid, 1, 1);
        const bool marked = grid->Cells(1, 1) == marks::Yes;
        board.close();
        QApplication::processEvents();
        if (!marked) std::cerr << "cell (1, 1) holds no yes mark\n";
        return marked ? 0 : 1;
    }

    if (mode == "files") {
        const QString name = QString::fromLocal8Bit(argc > 2 ? argv[2] : "");
        const bool saved = chooseFile(board, "Button2", name) && QFileInfo(name).size() > 0;
        const bool loaded = saved && chooseFile(board, "Button3", name);
        board.close();
        QApplication::processEvents();
        if (!saved || !loaded) std::cerr << "Save or Load did not go through Qt's own file dialog\n";
        return saved && loaded ? 0 : 1;
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string command;
        if (!std::getline(std::cin, command) || command == "quit") {
            input.setEnabled(false);
            board.close();
            QApplication::quit();
            return;
        }
        if (command == "name") {
            renameThroughEditor(board, "Label17", QStringLiteral("Anna"));
            renameThroughEditor(board, "ALabel1", QStringLiteral("cat"));
        } else if (command == "mark") {
            markCell(grid, 0, 0);
        } else if (command == "where") {
            std::cout << "cell " << grid->Col() << ' ' << grid->Row() << std::endl;
        }
        say("done");
    });
    say("ready");
    return QApplication::exec();
}
