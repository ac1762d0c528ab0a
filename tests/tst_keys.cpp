// The marking keys on real keyboard layouts: which key events, with the
// native codes the window systems give them, are the X key (88), the slash
// key (191) or the keypad's divide key (111), and which are none of them.

#include <QKeyEvent>
#include <QTest>

#include "platform/VirtualKey.h"

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void markingKeysOnEachLayout_data();
    void markingKeysOnEachLayout();
};

void KeysTest::markingKeysOnEachLayout_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("qtKey");  // what the key types, as Qt names it
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("scanCode");    // X11 and Wayland: the evdev code + 8
    QTest::addColumn<int>("virtualKey");  // X11 and Wayland: the key symbol
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    constexpr int xPlace = 53;      // where X sits on a US keyboard
    constexpr int slashPlace = 61;  // where slash sits on a US keyboard

    // Latin layouts: the character decides, never the place.
    QTest::newRow("US: x") << "xcb" << int(Qt::Key_X) << none << xPlace << 0x78 << 88;
    QTest::newRow("US: slash") << "xcb" << int(Qt::Key_Slash) << none << slashPlace << 0x2f << 191;
    QTest::newRow("US: Shift+slash") << "xcb" << int(Qt::Key_Question) << shift << slashPlace << 0x3f << 191;
    QTest::newRow("Dvorak: q at the X place") << "xcb" << int(Qt::Key_Q) << none << xPlace << 0x71 << int('Q');
    QTest::newRow("Dvorak: z at the slash place")
        << "wayland" << int(Qt::Key_Z) << none << slashPlace << 0x7a << int('Z');
    QTest::newRow("Dvorak: x at the US b place") << "xcb" << int(Qt::Key_X) << none << 56 << 0x78 << 88;
    QTest::newRow("Dvorak: slash at the US [ place") << "xcb" << int(Qt::Key_Slash) << none << 34 << 0x2f << 191;
    QTest::newRow("Turkish F: o with diaeresis at the X place")
        << "xcb" << int(Qt::Key_Odiaeresis) << none << xPlace << 0xf6 << 0;
    QTest::newRow("a digit at the slash place") << "xcb" << int(Qt::Key_7) << none << slashPlace << 0x37 << int('7');
    QTest::newRow("German: minus at the slash place")
        << "xcb" << int(Qt::Key_Minus) << none << slashPlace << 0x2d << 191;
    QTest::newRow("German: Shift+7 types slash") << "xcb" << int(Qt::Key_Slash) << shift << 16 << 0x2f << 191;
    QTest::newRow("macOS Dvorak: q at the X place") << "cocoa" << int(Qt::Key_Q) << none << 0 << 0x07 << int('Q');

    // Other scripts: the place decides.
    QTest::newRow("Russian: che at the X place") << "xcb" << 0x0427 << none << xPlace << 0x6de << 88;
    QTest::newRow("Russian: period at the slash place")
        << "wayland" << int(Qt::Key_Period) << none << slashPlace << 0x2e << 191;
    QTest::newRow("Russian: es elsewhere") << "xcb" << 0x0421 << none << 54 << 0x6d3 << 0;
    QTest::newRow("Greek: chi at the X place") << "wayland" << 0x03A7 << none << xPlace << 0x7f7 << 88;
    QTest::newRow("Greek: slash at the slash place")
        << "xcb" << int(Qt::Key_Slash) << none << slashPlace << 0x2f << 191;
    QTest::newRow("Hebrew: samekh at the X place") << "xcb" << 0x05E1 << none << xPlace << 0xcf1 << 88;
    QTest::newRow("Hebrew: period at the slash place")
        << "xcb" << int(Qt::Key_Period) << none << slashPlace << 0x2e << 191;
    QTest::newRow("Arabic: hamza at the X place") << "wayland" << 0x0621 << none << xPlace << 0x5c1 << 88;
    QTest::newRow("Arabic: zah at the slash place") << "xcb" << 0x0638 << none << slashPlace << 0x5d8 << 191;

    // The keypad: its divide key never marks, with or without the flag.
    QTest::newRow("X11: keypad divide") << "xcb" << int(Qt::Key_Slash) << keypad << 106 << 0xffaf << 111;
    QTest::newRow("Wayland: keypad divide, no flag") << "wayland" << int(Qt::Key_Slash) << none << 106 << 0xffaf << 111;
    QTest::newRow("Wayland: keypad divide by its symbol alone")
        << "wayland" << int(Qt::Key_Slash) << none << 0 << 0xffaf << 111;
    QTest::newRow("Wayland: keypad divide by its place alone")
        << "wayland" << int(Qt::Key_Slash) << none << 106 << 0 << 111;
    QTest::newRow("Wayland: keypad 5, no flag") << "wayland" << int(Qt::Key_5) << none << 92 << 0xffb5 << 101;
    QTest::newRow("Windows: keypad divide, no flag") << "windows" << int(Qt::Key_Slash) << none << 0x135 << 0x6f << 111;
    QTest::newRow("macOS: keypad divide, no flag") << "cocoa" << int(Qt::Key_Slash) << none << 0 << 0x4b << 111;
}

void KeysTest::markingKeysOnEachLayout()
{
    QFETCH(QString, platform);
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, scanCode);
    QFETCH(int, virtualKey);
    QFETCH(int, expected);
    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, quint32(scanCode), quint32(virtualKey), 0);
    QCOMPARE(int(vk::fromEvent(press, vk::keyPlacesOf(platform))), expected);
}

QTEST_GUILESS_MAIN(KeysTest)
#include "tst_keys.moc"
