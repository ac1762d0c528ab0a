#include "platform/LabelAccessible.h"

#include "platform/TLabel.h"

namespace {

QAccessibleInterface* labelFactory(const QString& className, QObject* object)
{
    // Qt asks with each class name from the object's own up to QObject, so
    // labels derived from TLabel arrive here as "TLabel" too.
    if (className == QLatin1String("TLabel") && object && object->isWidgetType())
        return new LabelAccessible(static_cast<TLabel*>(object));
    return nullptr;
}

}  // namespace

void installLabelAccessibility()
{
    static const bool installed = (QAccessible::installFactory(labelFactory), true);
    Q_UNUSED(installed);
}

LabelAccessible::LabelAccessible(TLabel* label) : ScreenWidgetAccessible(label, QAccessible::StaticText) {}

TLabel* LabelAccessible::label() const
{
    return static_cast<TLabel*>(widget());
}

QString LabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return label()->shownCaption();
    return QAccessibleWidget::text(t);
}

QStringList LabelAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << pressAction() << showMenuAction();
}

void LabelAccessible::doAction(const QString& actionName)
{
    // The label's owner decides what a click or a right press does (rename,
    // nothing); the label only reports them, as it does for the mouse. What
    // it runs may open a modal dialog, so it runs after this call has
    // returned: the screen reader waiting for the reply would otherwise wait
    // for the dialog, and hold the keyboard. Nothing runs if the label has
    // gone by then.
    TLabel* l = label();
    if (actionName == pressAction()) {
        QMetaObject::invokeMethod(l, [l] { emit l->OnClick(l); }, Qt::QueuedConnection);
    } else if (actionName == showMenuAction()) {
        const auto press = [l] {
            emit l->OnMouseDown(l, Qt::RightButton, Qt::NoModifier, l->width() / 2, l->height() / 2);
        };
        QMetaObject::invokeMethod(l, press, Qt::QueuedConnection);
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

namespace labelaccess {

void sendCaptionChanged(TLabel* label)
{
    // A label renamed over and over in a bulk change (a Load) is told once.
    accessibility::afterBulkChange(label, 0, [label] {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        accessibility::send(event);
    });
}

}  // namespace labelaccess
