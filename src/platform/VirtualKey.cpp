#include "platform/VirtualKey.h"

#include <QKeyEvent>

namespace vk {

quint16 fromEvent(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);

    // Letters and digits: the code is the upper-case character.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<quint16>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<quint16>(keypad ? 96 + (key - Qt::Key_0) : key);

    switch (key) {
        // Slash and, with Shift, question mark share one key on a US layout.
        case Qt::Key_Slash:
            return keypad ? Divide : Slash;
        case Qt::Key_Question:
            return Slash;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Tab;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Return;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return Escape;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return Prior;
        case Qt::Key_PageDown:
            return Next;
        case Qt::Key_End:
            return End;
        case Qt::Key_Home:
            return Home;
        case Qt::Key_Left:
            return Left;
        case Qt::Key_Up:
            return Up;
        case Qt::Key_Right:
            return Right;
        case Qt::Key_Down:
            return Down;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Asterisk:
            return keypad ? 106 : 0;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Semicolon:
            return 186;
        case Qt::Key_Equal:
            return 187;
        default:
            break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<quint16>(112 + (key - Qt::Key_F1));
    return 0;
}

}  // namespace vk
