#include "platform/VirtualKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace vk {

namespace {

// Where X and slash sit on a US keyboard, as each platform names the place.
constexpr quint32 EvdevX = 45 + 8;      // KEY_X
constexpr quint32 EvdevSlash = 53 + 8;  // KEY_SLASH
constexpr quint32 MacX = 0x07;          // kVK_ANSI_X
constexpr quint32 MacSlash = 0x2C;      // kVK_ANSI_Slash

// The keypad's keys as each platform names them. Wayland sends no keypad
// flag, so the key itself tells: its key symbol, or for the divide key its
// place as well.
constexpr quint32 KeysymKeypadFirst = 0xff80;  // XK_KP_Space
constexpr quint32 KeysymKeypadLast = 0xffbd;   // XK_KP_Equal
constexpr quint32 EvdevKeypadDivide = 98 + 8;  // KEY_KPSLASH
constexpr quint32 WindowsDivide = 0x6F;        // VK_DIVIDE
constexpr quint32 MacKeypadDivide = 0x4B;      // kVK_ANSI_KeypadDivide

bool onKeypad(const QKeyEvent& event, KeyPlaces places)
{
    if (event.modifiers().testFlag(Qt::KeypadModifier)) return true;
    switch (places) {
        case KeyPlaces::Evdev:
            return (event.nativeVirtualKey() >= KeysymKeypadFirst && event.nativeVirtualKey() <= KeysymKeypadLast) ||
                   event.nativeScanCode() == EvdevKeypadDivide;
        case KeyPlaces::WindowsVirtual:
            return event.nativeVirtualKey() == WindowsDivide;
        case KeyPlaces::MacVirtual:
            return event.nativeVirtualKey() == MacKeypadDivide;
        case KeyPlaces::None:
            break;
    }
    return false;
}

// Whether the key types a Latin letter or a digit. Such a key marks by what
// it types alone: on a Dvorak layout the keys at the US X and slash places
// type "q" and "z", which are not marking keys. Keys of other scripts have
// no X or slash of their own, so their place decides.
bool typesLatinOrDigit(int key)
{
    if (key <= 0 || key > 0x10FFFF) return false;  // Qt's named keys lie beyond Unicode
    const auto character = char32_t(key);
    return QChar::isDigit(character) || (QChar::isLetter(character) && QChar::script(character) == QChar::Script_Latin);
}

// X or Slash for a key at one of the two places; 0 for any other place, or
// when the event tells no place.
quint16 byPlace(const QKeyEvent& event, KeyPlaces places)
{
    switch (places) {
        case KeyPlaces::Evdev:
            if (event.nativeScanCode() == EvdevX) return X;
            if (event.nativeScanCode() == EvdevSlash) return Slash;
            return 0;
        case KeyPlaces::WindowsVirtual:
            if (event.nativeVirtualKey() == X || event.nativeVirtualKey() == Slash)
                return static_cast<quint16>(event.nativeVirtualKey());
            return 0;
        case KeyPlaces::MacVirtual:
            if (event.nativeVirtualKey() == MacX) return X;
            if (event.nativeVirtualKey() == MacSlash) return Slash;
            return 0;
        case KeyPlaces::None:
            break;
    }
    return 0;
}

// Whether the event tells its key's place at all: a made-up event often
// carries no native codes.
bool tellsPlace(const QKeyEvent& event, KeyPlaces places)
{
    switch (places) {
        case KeyPlaces::Evdev:
            return event.nativeScanCode() != 0;
        case KeyPlaces::WindowsVirtual:
            return event.nativeVirtualKey() != 0;
        case KeyPlaces::MacVirtual:
            return true;  // 0 is the place of A
        case KeyPlaces::None:
            break;
    }
    return false;
}

}  // namespace

KeyPlaces keyPlacesOf(const QString& platformName)
{
    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland")) ||
        platformName == QLatin1String("offscreen"))
        return KeyPlaces::Evdev;
    if (platformName == QLatin1String("windows")) return KeyPlaces::WindowsVirtual;
    if (platformName == QLatin1String("cocoa")) return KeyPlaces::MacVirtual;
    return KeyPlaces::None;
}

quint16 fromEvent(const QKeyEvent& event)
{
    static const KeyPlaces places = keyPlacesOf(QGuiApplication::platformName());
    return fromEvent(event, places);
}

quint16 fromEvent(const QKeyEvent& event, KeyPlaces places)
{
    const int key = event.key();
    const bool keypad = onKeypad(event, places);

    // The marking keys: by the character first, then by the place.
    if (key == Qt::Key_X) return X;
    if (key == Qt::Key_Slash) return keypad ? Divide : Slash;
    const quint16 placed = keypad || typesLatinOrDigit(key) ? 0 : byPlace(event, places);
    if (placed) return placed;
    // Shift with slash types a question mark on a US layout. Where the event
    // tells the place, the place has already found that key, and a question
    // mark typed elsewhere (German Shift and sharp s) is not the slash key.
    if (key == Qt::Key_Question && !tellsPlace(event, places)) return Slash;

    // Letters and digits: the code is the upper-case character.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<quint16>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<quint16>(keypad ? 96 + (key - Qt::Key_0) : key);

    switch (key) {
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
