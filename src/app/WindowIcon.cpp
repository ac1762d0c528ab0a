/*
 * Renders the built-in SVG afresh at each size into one icon, which stays empty if the SVG cannot
 * be loaded.
 */
#include "app/WindowIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon windowIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/logigram/window-icon.svg"));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialised and would show around the drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
