#pragma once
// A key event as the boards know it: its virtual-key code (core/KeyCodes.h).

#include <QString>
#include <QtGlobal>

#include "core/KeyCodes.h"

class QKeyEvent;

namespace vk {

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
