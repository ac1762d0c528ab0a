#pragma once
// Fonts are asked for by face and height in pixels, as the window
// descriptions give them.

#include <QFont>

inline QFont pixelFont(const QString& family, int pixelHeight)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}
