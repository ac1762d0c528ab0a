#pragma once
// Keys as the boards know them: virtual-key codes, the same for upper and
// lower case. The history stores these codes.

#include <QString>
#include <QtGlobal>

class QKeyEvent;

namespace vk {

constexpr quint16 X = 88;        // the X key, yes mark
constexpr quint16 Slash = 191;   // the key that carries the slash on a US layout, no mark
constexpr quint16 Divide = 111;  // the keypad's divide key: not the slash key
constexpr quint16 Tab = 9;
constexpr quint16 Return = 13;
constexpr quint16 Escape = 27;
constexpr quint16 Prior = 33;  // Page Up
constexpr quint16 Next = 34;   // Page Down
constexpr quint16 End = 35;
constexpr quint16 Home = 36;
constexpr quint16 Left = 37;
constexpr quint16 Up = 38;
constexpr quint16 Right = 39;
constexpr quint16 Down = 40;

// What a key event tells of the key's place on the keyboard, besides the
// character it types.
enum class KeyPlaces {
    None,            // nothing: the character alone decides
    Evdev,           // X11 and Wayland: nativeScanCode() is the evdev code + 8
    WindowsVirtual,  // Windows: nativeVirtualKey() is already the virtual-key code
    MacVirtual,      // macOS: nativeVirtualKey() is the ANSI key's place
};

// How the named Qt platform reports places. The offscreen platform has no
// keyboard of its own: its key events are made by a sender, which is taken
// to speak the X11 codes of the systems the program runs on.
KeyPlaces keyPlacesOf(const QString& platformName);

// The virtual-key code of a key event; 0 for a key that has none. The X key
// (88) is the key that types "x" or "X"; the slash key (191) types "/". A key
// that types no Latin letter or digit also counts by its place, where X or
// slash sits on a US keyboard, so that every layout, Russian, Greek, Hebrew
// or German as well as US, can mark, while a Dvorak "q" or "z" never does.
// The keypad's divide key, told by the key itself, is never the slash key.
// Modifiers do not matter.
quint16 fromEvent(const QKeyEvent& event, KeyPlaces places);
// The same on the running platform.
quint16 fromEvent(const QKeyEvent& event);

}  // namespace vk
