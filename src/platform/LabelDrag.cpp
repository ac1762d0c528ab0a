#include "platform/LabelDrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/TLabel.h"

namespace {

class LabelDrag : public QObject {
public:
    // A child of the source, so that it goes with it should the source go
    // while the drag is under way.
    explicit LabelDrag(TLabel* source) : QObject(source), source_(source)
    {
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
        qApp->installEventFilter(this);
    }

    ~LabelDrag() override { end(); }

    static LabelDrag* current;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only events on their way to a widget. The window's own events go
        // on to the window, which hands them to the widget that holds the
        // pointer (the pressed source) or the keyboard, and keeps its
        // record of the pressed widget and the widget under the pointer
        // right; taking them there would leave the pointer tied to the
        // source after the drag.
        if (!active_ || !watched->isWidgetType()) return false;
        switch (event->type()) {
            case QEvent::MouseMove:
                over(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            case QEvent::MouseButtonRelease:
                release(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) finish();
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                return true;
            default:
                return false;
        }
    }

private:
    // The label under a point of the screen, in the source's window.
    TLabel* labelAt(QPoint global) const
    {
        if (!source_) return nullptr;
        QWidget* window = source_->window();
        QWidget* child = window->childAt(window->mapFromGlobal(global));
        return qobject_cast<TLabel*>(child);
    }

    // Asks the label under the pointer whether it takes the drag.
    bool accepts(TLabel* target, QPoint global) const
    {
        if (!target || !source_ || !target->hasDragOverHandler()) return false;
        bool accept = false;
        const QPoint local = target->mapFromGlobal(global);
        emit target->OnDragOver(target, source_, local.x(), local.y(), accept);
        return accept;
    }

    void over(QPoint global)
    {
        const bool ok = accepts(labelAt(global), global);
        QGuiApplication::changeOverrideCursor(ok ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }

    void release(QPoint global)
    {
        QPointer<TLabel> target = labelAt(global);
        const bool ok = accepts(target, global);
        QPointer<TLabel> source = source_;
        finish();  // the drop may open a dialog: the drag is over by then
        if (ok && target && source) {
            const QPoint local = target->mapFromGlobal(global);
            emit target->OnDragDrop(target, source, local.x(), local.y());
        }
    }

    // Ends the drag; the object itself goes at the next turn of the event
    // loop, as it may be inside its own event filter now.
    void finish()
    {
        end();
        deleteLater();
    }

    // Stops watching and gives the pointer its own cursor back, once.
    void end()
    {
        if (!active_) return;
        active_ = false;
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        if (current == this) current = nullptr;
    }

    QPointer<TLabel> source_;
    bool active_ = true;
};

LabelDrag* LabelDrag::current = nullptr;

}  // namespace

void beginLabelDrag(TLabel* source)
{
    if (LabelDrag::current || !source) return;
    LabelDrag::current = new LabelDrag(source);
}

bool labelDragActive()
{
    return LabelDrag::current != nullptr;
}
