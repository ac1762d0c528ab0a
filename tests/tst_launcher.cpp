// The launcher window: its buttons, and each board opened modally and
// destroyed when it closes.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "BoardTables.h"
#include "FakeDialogs.h"
#include "app/FrmMain.h"
#include "app/WindowIcon.h"
#include "board/TBoard.h"
#include "controls/ULogigram.h"

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndButtons();
    void eachButtonOpensItsBoardModally_data();
    void eachButtonOpensItsBoardModally();
    void returnOnAButtonOpensItsBoard_data();
    void returnOnAButtonOpensItsBoard();
    void windowIconIsTheEntryIcon();
};

void LauncherTest::windowAndButtons()
{
    TFRMain launcher;
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    QCOMPARE(launcher.windowTitle(), QStringLiteral("Vuduzududo"));
    QCOMPARE(launcher.pos(), QPoint(367, 256));

    struct Expected {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    const Expected buttons[] = {
        {"Button1", "Vovuzuvorir 2 ", QRect(24, 16, 89, 25)},
        {"Button2", "Logigram normaal 3 - 5", QRect(24, 56, 169, 25)},
        {"Button4", "Logigram normaal 3 - 4", QRect(24, 96, 169, 25)},
    };
    QList<QWidget*> order;
    for (const Expected& e : buttons) {
        auto* button = launcher.findChild<QPushButton*>(QLatin1String(e.name));
        QVERIFY2(button, e.name);
        QCOMPARE(button->text(), QString::fromLatin1(e.caption));
        QCOMPARE(button->geometry(), e.geometry);
        order << button;
    }
    QVERIFY(!launcher.findChild<QPushButton*>(QStringLiteral("Button3")));
    // Tab order: Button1, Button2, Button4.
    QCOMPARE(order[0]->nextInFocusChain(), order[1]);
    QCOMPARE(order[1]->nextInFocusChain(), order[2]);
}

void LauncherTest::eachButtonOpensItsBoardModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("boardClass");
    for (const BoardRecord* board : boardList())
        QTest::newRow(board->name) << QString::fromLatin1(board->launcherButton)
                                   << QString::fromLatin1(board->className);
}

void LauncherTest::eachButtonOpensItsBoardModally()
{
    QFETCH(QString, button);
    QFETCH(QString, boardClass);
    FakeDialogs fake;  // the boards ask nothing
    TFRMain launcher;
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));

    // Twice: the second board is a new one, with empty grids and history.
    for (int round = 0; round < 2; ++round) {
        QPointer<QWidget> opened;
        QString openedClass;
        bool launcherBlocked = false;
        bool wasEmpty = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            opened = modal;
            openedClass = QString::fromLatin1(modal->metaObject()->className());
            // The launcher takes no input while the board is open.
            launcherBlocked = modal->windowModality() == Qt::ApplicationModal &&
                              QGuiApplication::modalWindow() == modal->windowHandle() &&
                              modal->parentWidget() == &launcher;
            if (auto* board = qobject_cast<TBoard*>(modal)) {
                wasEmpty = board->UndoList().empty() && !board->CurrentGrid();
                // Leave something behind that must not survive.
                board->grids().first()->setCells(0, 0, QStringLiteral("+"));
            }
            modal->close();  // the close box: no question
        });
        QTest::mouseClick(launcher.findChild<QPushButton*>(button), Qt::LeftButton);
        // The modal showing has ended and the board is gone.
        QCOMPARE(openedClass, boardClass);
        QVERIFY2(opened.isNull(), "the board outlived its modal showing");
        QVERIFY(launcherBlocked);
        QVERIFY(wasEmpty);
        QCOMPARE(launcher.findChildren<TBoard*>().size(), 0);
    }
}

void LauncherTest::returnOnAButtonOpensItsBoard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

void LauncherTest::returnOnAButtonOpensItsBoard()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    FakeDialogs fake;
    TFRMain launcher;
    launcher.show();
    launcher.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&launcher));
    auto* button = launcher.findChild<QPushButton*>(QStringLiteral("Button4"));
    button->setFocus();
    QString opened;
    int boards = 0;
    QTimer::singleShot(0, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    connect(button, &QPushButton::clicked, this, [&boards] { ++boards; });
    QTest::keyClick(button, key, modifiers);
    QCOMPARE(opened, QStringLiteral("TFRLogi_vier_vier"));
    QCOMPARE(boards, 1);
}

void LauncherTest::windowIconIsTheEntryIcon()
{
    // Built into the program, so it shows even where no icon theme or image
    // plugin is installed; drawn at the small and the large sizes that title
    // bars and window switchers use.
    const QIcon icon = windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(128, 128)));
    // The icon's white board with its dark frame, not an empty image.
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(image.pixelColor(24, 2).alpha(), 255);
    QCOMPARE(qGray(image.pixel(10, 10)), 255);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(LauncherTest)
#include "tst_launcher.moc"
