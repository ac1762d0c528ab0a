#include "platform/EmptyTitle.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/EmptyTitleWrite.h"

namespace {

class EmptyTitle : public QObject {
public:
    explicit EmptyTitle(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt writes the title as the native window is made or shown (before
        // the window is shown) and on every change; it is written over after.
        const QEvent::Type type = event->type();
        if (watched == window_ && (type == QEvent::Show || type == QEvent::WindowTitleChange) &&
            window_->windowTitle().isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (window_ && window_->windowTitle().isEmpty()) writeEmptyTitle(window_);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void keepTitleEmpty(QWidget* window)
{
    new EmptyTitle(window);
}
