/*
 * Turns a left-button drag into a new height for the panel above the bar. A press records the
 * pointer's global position and the panel's height; moves shift just a line, and the release
 * resizes the panel. Both use heightForDrag(), so the line shows the height that will be applied.
 */
#include "platform/HeaderSplitter.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

THeaderSplitter::THeaderSplitter(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
}

THeaderSplitter::~THeaderSplitter() = default;

int THeaderSplitter::heightForDrag(int dy) const
{
    if (!control_) return 0;
    const int proposed = startHeight_ + dy;
    if (proposed <= MinSize) return 0;
    // Room for the bar itself and at least MinSize below it.
    const int available = parentWidget() ? parentWidget()->height() : proposed;
    // In a parent 400 high with a bar 5 high, largest is 365, so a proposed 390 becomes 365.
    const int largest = available - height() - MinSize;
    return std::max(0, std::min(proposed, largest));
}

void THeaderSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !control_) return;
    dragging_ = true;
    pressY_ = event->globalPosition().toPoint().y();
    startHeight_ = control_->height();
    // Made at the first drag and reused; the parent owns it, and its geometry is in the parent's
    // coordinates, as the bar's is.
    if (!line_) line_ = new QRubberBand(QRubberBand::Line, parentWidget());
    line_->setGeometry(x(), y(), width(), 2);
    line_->show();
}

void THeaderSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) return;
    const int h = heightForDrag(event->globalPosition().toPoint().y() - pressY_);
    // The line stands where the bar would come.
    line_->setGeometry(x(), control_->y() + h, width(), 2);
}

void THeaderSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    if (line_) line_->hide();
    if (control_) control_->setPanelHeight(heightForDrag(event->globalPosition().toPoint().y() - pressY_));
}
