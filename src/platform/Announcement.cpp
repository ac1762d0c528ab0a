#include "platform/Announcement.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "platform/AccessibleEvents.h"

namespace accessibility {

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Qt's own announcement, which Orca speaks once and as it is.
void say(QWidget* window, const QString& text)
{
    QAccessibleAnnouncementEvent event(window, text);
    send(event);
}

#else

// An object only assistive technology sees: the status bar of a window, or
// a notification in it.
class Unseen : public QAccessibleInterface {
public:
    Unseen(QWidget* window, QAccessible::Role role, QString text, QAccessible::Id parent)
        : window_(window), role_(role), text_(std::move(text)), parent_(parent)
    {
    }

    bool isValid() const override { return window_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        if (parent_) return QAccessible::accessibleInterface(parent_);
        return QAccessible::queryAccessibleInterface(qApp);
    }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && child_ ? QAccessible::accessibleInterface(child_) : nullptr;
    }
    int childCount() const override { return child_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child_ && child == QAccessible::accessibleInterface(child_) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invalid = !isValid();
        state.readOnly = true;
        return state;
    }

    void setChild(QAccessible::Id child) { child_ = child; }

private:
    QPointer<QWidget> window_;
    QAccessible::Role role_;
    QString text_;
    QAccessible::Id parent_;
    QAccessible::Id child_ = 0;
};

// A window's status bar and its newest notifications, going with the
// window. The one before the newest is kept too: a reader may still be
// reading it when the next appears.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(window), window_(window)
    {
        statusBar_ = new Unseen(window, QAccessible::StatusBar, QString(), 0);
        statusBarId_ = QAccessible::registerAccessibleInterface(statusBar_);
    }
    ~Announcer() override
    {
        for (const QAccessible::Id id : {previous_, newest_, statusBarId_})
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    static Announcer* of(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* found = dynamic_cast<Announcer*>(child)) return found;
        return new Announcer(window);
    }

    void announce(const QString& text)
    {
        if (previous_) QAccessible::deleteAccessibleInterface(previous_);
        previous_ = newest_;
        auto* notification = new Unseen(window_, QAccessible::Notification, text, statusBarId_);
        newest_ = QAccessible::registerAccessibleInterface(notification);
        statusBar_->setChild(newest_);
        QAccessibleEvent shown(notification, QAccessible::ObjectShow);
        send(shown);
    }

private:
    QWidget* window_;
    Unseen* statusBar_;
    QAccessible::Id statusBarId_ = 0;
    QAccessible::Id previous_ = 0;
    QAccessible::Id newest_ = 0;
};

void say(QWidget* window, const QString& text)
{
    Announcer::of(window)->announce(text);
}

#endif

// Words for a window that is not the active one, said in order once it is.
// A dialog that just closed over the window (a file dialog, the board's
// question) leaves the screen reader a backlog of its own events; when the
// window becomes active again the reader drops what is waiting in a long
// backlog, the words among it (Orca 43 keeps only focus and activation
// events in a flood). Said after the activation and the focus it brings,
// the words come last and are kept.
class UntilActive : public QObject {
public:
    static void sayOrHold(QWidget* window, const QString& text)
    {
        // Behind words already held, also once the window is active again.
        UntilActive* waiting = heldFor(window);
        if (!waiting && window->isActiveWindow()) {
            say(window, text);
            return;
        }
        if (!waiting) waiting = new UntilActive(window);
        waiting->texts_ << text;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate) return false;
        window_->removeEventFilter(this);
        // Qt gives the focus back within the activation: after that.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (const QString& text : std::as_const(texts_)) say(window_, text);
                // Gone from the window at once: words from now on are its own.
                setParent(nullptr);
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // The words held for window, if any. (Not findChild: without Q_OBJECT
    // it would take any child for one.)
    static UntilActive* heldFor(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* held = dynamic_cast<UntilActive*>(child)) return held;
        return nullptr;
    }

    explicit UntilActive(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    QWidget* window_;
    QStringList texts_;
};

}  // namespace

void announce(QWidget* window, const QString& text)
{
    if (!window || text.isEmpty() || !listening()) return;
    // After a bulk change's own notices: said last, it is not lost among them.
    afterBulkChange(nullptr, 0, [window = QPointer<QWidget>(window), text] {
        if (window) UntilActive::sayOrHold(window->window(), text);
    });
}

}  // namespace accessibility
