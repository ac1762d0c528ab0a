#include "platform/LabelDrag.h"

#include "platform/TLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

class LabelDrag : public QObject {
public:
    explicit LabelDrag(TLabel* source) : source_(source)
    {
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
        qApp->installEventFilter(this);
    }

    static LabelDrag* current;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched);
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
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) end();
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
        end();  // the drop may open a dialog: the drag is over by then
        if (ok && target && source) {
            const QPoint local = target->mapFromGlobal(global);
            emit target->OnDragDrop(target, source, local.x(), local.y());
        }
    }

    // Stops watching at once; the object itself goes at the next turn of
    // the event loop, as it may be inside its own event filter now.
    void end()
    {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        current = nullptr;
        deleteLater();
    }

    QPointer<TLabel> source_;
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
