#pragma once
// Keys as the boards know them: virtual-key codes, the same for upper and
// lower case. The history stores these codes. How a key event becomes one is
// the platform's business (platform/VirtualKey.h).

#include <QtGlobal>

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

}  // namespace vk
