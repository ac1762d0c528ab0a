/*
 * Wraps the application's style and paints a contrasting ring over focused widgets. Once install()
 * has put RingingStyle in place, its draw calls let the wrapped style paint, then hand the
 * option's rectangle and a colour from ringColour() to drawRing(). The colour is worked out from
 * the option's palette at each paint and not stored, so a changed palette needs no extra step.
 */
#include "platform/FocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>

#include "platform/Contrast.h"

namespace focusstyle {

void drawRing(QPainter& painter, const QRect& r, const QColor& colour)
{
    // Halving keeps opposite strips from overlapping: a 3 by 10 rectangle gets a ring of 1 pixel,
    // and one narrower or lower than 2 pixels gets none.
    const int w = std::min({RingWidth, r.width() / 2, r.height() / 2});
    if (w <= 0) return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    // QRect::bottom() is top + height - 1, hence the + 1: with top 0, height 20 and w 2 the strip
    // starts at row 18.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    // The side strips leave out the corners, which a translucent colour would otherwise darken by
    // covering them twice.
    painter.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), colour);
}

namespace {

bool focused(const QStyleOption& option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_Enabled);
}

class RingingStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The wrapped style paints first, or its button would cover the ring.
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && option && painter && focused(*option))
            drawRing(*painter, option->rect, ringColour(option->palette, false));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_FrameLineEdit && option && painter && focused(*option))
            drawRing(*painter, option->rect, ringColour(option->palette, true));
    }
};

}  // namespace

QColor ringColour(const QPalette& palette, bool textField)
{
    // Between the window around the widget and its own face.
    const QColor face = palette.color(textField ? QPalette::Base : QPalette::Button);
    const QColor around = palette.color(QPalette::Window);
    // The order is the preference: the highlight colour is tried before the text colours.
    return contrast::firstAtLeast({palette.color(QPalette::Highlight), palette.color(QPalette::WindowText),
                                   palette.color(QPalette::ButtonText), palette.color(QPalette::Text)},
                                  {face, around}, MinContrast);
}

void install()
{
    // A second proxy would wrap the first and draw the ring twice.
    if (dynamic_cast<RingingStyle*>(QApplication::style())) return;
    // The proxy takes the style in use, the desktop's or the one the user
    // asked for, and draws through it.
    QApplication::setStyle(new RingingStyle);
}

}  // namespace focusstyle
