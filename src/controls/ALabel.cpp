#include "controls/ALabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

constexpr int FullTurn = 3600;  // tenths of a degree

// Cuts toward zero: 17.9 gives 17, -2.5 gives -2.
int truncated(double v)
{
    return static_cast<int>(std::trunc(v));
}

struct Turn {
    double c;
    double s;
};

Turn turnOf(int angle)
{
    const double a = angle * std::numbers::pi / 1800.0;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

TALabel::TALabel(QWidget* parent) : TLabel(parent)
{
    setFontName(QStringLiteral("Arial"));
}

void TALabel::setAngle(int angle)
{
    if (angle == angle_) return;
    angle %= FullTurn;
    if (angle < 0) angle += FullTurn;
    angle_ = angle;
    update();  // the size follows at that paint
}

TALabel::Placement TALabel::autoSizePlacement(int angle, int w, int h)
{
    const auto [c, s] = turnOf(angle);
    const double ac = std::abs(c);
    const double as = std::abs(s);
    // The bounds are strict: at exactly 900, 1800 and 2700 the terms that
    // would add a zero-length side stay out.
    const bool leftHalf = 900 < angle && angle < 2700;
    Placement p;
    p.size = QSize(truncated(w * ac + h * as) + 4, truncated(h * ac + w * as) + 4);
    p.start = QPoint(2 + (leftHalf ? truncated(w * ac) : 0) + (angle > 1800 ? truncated(h * as) : 0),
                     2 + (angle < 1800 ? truncated(w * as) : 0) + (leftHalf ? truncated(h * ac) : 0));
    return p;
}

QPoint TALabel::centredStart(int angle, int w, int h, QSize area)
{
    const auto [c, s] = turnOf(angle);
    return QPoint(truncated(area.width() / 2.0 - (w / 2.0) * c - (h / 2.0) * s),
                  truncated(area.height() / 2.0 - (h / 2.0) * c + (w / 2.0) * s));
}

void TALabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!Transparent()) painter.fillRect(rect(), Color());
    painter.setBackgroundMode(Qt::TransparentMode);  // only the glyphs
    DrawRotatedText(painter);
}

void TALabel::DrawRotatedText(QPainter& painter)
{
    // Ampersands are drawn and measured like any other character here.
    const QString text = Caption().left(MaxDrawnChars);
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();

    QPoint start;
    if (AutoSize()) {
        const Placement p = autoSizePlacement(angle_, w, h);
        // Resizing marks the label for another paint, which finds the size
        // right and leaves it.
        if (size() != p.size) resize(p.size);
        start = p.start;
    } else {
        start = centredStart(angle_, w, h, size());
    }

    painter.save();
    painter.setFont(font());
    painter.setPen(enabledColor(QPalette::WindowText));
    // The start point is the top-left corner of the unrotated text cell and
    // the point the text turns about, counter-clockwise.
    painter.translate(start);
    painter.rotate(-angle_ / 10.0);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    painter.restore();
}
