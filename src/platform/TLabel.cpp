#include "platform/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "platform/LabelAccessible.h"
#include "platform/LabelDrag.h"

namespace {

// A new label's size before anything measures it.
constexpr QSize InitialSize(65, 17);

}  // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    installLabelAccessibility();
    resize(InitialSize);
}

void TLabel::setCaption(const QString& caption)
{
    // The same text must not re-measure: a rotated label would lose the size
    // it took at its last paint.
    if (caption == caption_) return;
    caption_ = caption;
    adjustToCaption();
    update();
    announceCaptionChanged(this);
    emit captionChanged(this);
}

void TLabel::setAutoSize(bool on)
{
    if (on == autoSize_) return;
    autoSize_ = on;
    adjustToCaption();
}

void TLabel::setTransparent(bool on)
{
    if (on == transparent_) return;
    transparent_ = on;
    update();
}

void TLabel::setShowAccelChar(bool on)
{
    if (on == showAccelChar_) return;
    showAccelChar_ = on;
    adjustToCaption();
    update();
}

void TLabel::setFontPixelHeight(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);  // the FontChange event re-measures
}

void TLabel::setFontName(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

QColor TLabel::Color() const
{
    // The label's own palette inherits the parent's Window colour.
    return enabledColor(QPalette::Window);
}

QColor TLabel::enabledColor(QPalette::ColorRole role) const
{
    const QPalette pal = palette();
    return pal.color(isEnabled() ? pal.currentColorGroup() : QPalette::Active, role);
}

QSize TLabel::unrotatedTextSize() const
{
    QString text = showAccelChar_ ? withoutShortcutMarkers(caption_) : caption_;
    // An empty caption, or one that is nothing but a shortcut marker, still
    // takes the room of one blank.
    if (text.isEmpty()) text = QStringLiteral(" ");
    return textBlockSize(QFontMetrics(font()), text);
}

QSize TLabel::textBlockSize(const QFontMetrics& metrics, const QString& text)
{
    // Advance widths and the font's line height, as a rotated label measures
    // its text when it paints: the two stages of its size agree.
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines) {
        const int w =
            line.contains(u'\t') ? metrics.size(Qt::TextExpandTabs, line).width() : metrics.horizontalAdvance(line);
        width = std::max(width, w);
    }
    const int height = metrics.height() + int(lines.size() - 1) * metrics.lineSpacing();
    return QSize(width, height);
}

QString TLabel::withoutShortcutMarkers(const QString& text)
{
    // Each marker goes and the character after it stays, an ampersand too;
    // a marker at the very end goes alone.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

QString TLabel::shownCaption() const
{
    return showAccelChar_ ? withoutShortcutMarkers(caption_) : caption_;
}

bool TLabel::hasDragOverHandler() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TLabel::OnDragOver));
}

void TLabel::adjustToCaption()
{
    if (autoSize_) resize(unrotatedTextSize());  // keeps Left and Top
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), Color());
    painter.setPen(enabledColor(QPalette::WindowText));
    // Plain text only: drawText never interprets markup.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | (showAccelChar_ ? Qt::TextShowMnemonic : 0);
    painter.drawText(rect(), flags, caption_);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    // Taken here: a press on a label never reaches its parent.
    event->accept();
    leftPressed_ = false;
    if (event->button() == Qt::LeftButton && dragMode_ == dmAutomatic) {
        startAutomaticDrag();
        return;
    }
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    leftPressed_ = false;
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !leftPressed_) return;
    leftPressed_ = false;
    // A press that wanders off the label before it is released is no click.
    if (rect().contains(event->position().toPoint())) emit OnClick(this);
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) adjustToCaption();
    QWidget::changeEvent(event);
}

void TLabel::startAutomaticDrag()
{
    beginLabelDrag(this);
}
