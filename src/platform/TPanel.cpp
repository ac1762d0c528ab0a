/*
 * Lays out aligned children inside a bevel and passes size changes down through nested panels. A
 * new size goes through setBounds(), which asks the listeners, sets the geometry and calls
 * realign(); that places child panels through their own setBounds(), so the same steps repeat a
 * level down. Resizes from elsewhere reach realign() through resizeEvent() and emit no OnResize.
 */
#include "platform/TPanel.h"

#include <QResizeEvent>
#include <algorithm>

#include "platform/ScreenAccessible.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    installPanelAccessibility();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(BevelWidth);
    setAutoFillBackground(true);
}

// widget must not be null; another class's property is read as a number, so its values must match
// TAlign's.
TPanel::TAlign alignOf(const QWidget* widget)
{
    if (auto* panel = qobject_cast<const TPanel*>(widget)) return panel->Align();
    const QVariant align = widget->property("Align");
    return align.isValid() ? static_cast<TPanel::TAlign>(align.toInt()) : TPanel::alNone;
}

void TPanel::setBounds(QRect bounds)
{
    if (bounds.size() != size()) {
        int w = bounds.width();
        int h = bounds.height();
        bool resize = true;
        emit OnCanResize(this, w, h, resize);
        // A refusal keeps the old size only; the new position still applies.
        if (!resize)
            bounds.setSize(size());
        else
            bounds.setSize(QSize(w, h));
    }
    const QSize oldSize = size();
    setGeometry(bounds);
    if (size() != oldSize) {
        emit OnResize(this);
        // A hidden widget gets its resize event only when it is shown, so the children are placed
        // here as well.
        realign();
    }
}

void TPanel::setPanelHeight(int height)
{
    setBounds(QRect(pos(), QSize(width(), height)));
    if (auto* parent = qobject_cast<TPanel*>(parentWidget())) parent->realign();
}

static void placeChild(QWidget* child, const QRect& bounds)
{
    if (auto* panel = qobject_cast<TPanel*>(child))
        panel->setBounds(bounds);
    else
        child->setGeometry(bounds);
}

void TPanel::realign()
{
    if (realigning_) return;  // a child's size change while we place them
    realigning_ = true;

    QList<QWidget*> tops, lefts, clients;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        switch (alignOf(child)) {
            case alTop:
                tops.append(child);
                break;
            case alLeft:
                lefts.append(child);
                break;
            case alClient:
                clients.append(child);
                break;
            case alNone:
                break;
        }
    }
    if (topOrder_.size() != tops.size()) {
        std::stable_sort(tops.begin(), tops.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        topOrder_ = tops;
    }

    // A 100 by 80 panel leaves 98 by 78 at (1,1); a top child 20 high and a left child 30 wide
    // then leave the client 68 by 58 at (31,21).
    QRect area = rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    for (QWidget* child : std::as_const(topOrder_)) {
        placeChild(child, QRect(area.left(), area.top(), area.width(), child->height()));
        // The height is read again, since a child panel's OnCanResize may have changed it.
        area.setTop(area.top() + child->height());
    }
    for (QWidget* child : std::as_const(lefts)) {
        placeChild(child, QRect(area.left(), area.top(), child->width(), std::max(0, area.height())));
        area.setLeft(area.left() + child->width());
    }
    for (QWidget* child : std::as_const(clients))
        placeChild(child, QRect(area.topLeft(), QSize(std::max(0, area.width()), std::max(0, area.height()))));

    realigning_ = false;
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    realign();
}
