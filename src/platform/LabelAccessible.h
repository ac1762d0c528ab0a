#pragma once
// Labels as assistive technology sees them: static text named by the caption
// as the label shows it. Two actions do what the mouse does on a label, so a
// screen reader can rename one: Press is a click, ShowMenu a right-button
// press. Both return at once and do it from the event loop.

#include "platform/AccessibleEvents.h"
#include "platform/ScreenAccessible.h"

class TLabel;

// Makes Qt build LabelAccessible for every TLabel (and every label derived
// from it); the label's constructor calls it, and calls after the first do
// nothing.
void installLabelAccessibility();

class LabelAccessible : public ScreenWidgetAccessible {
public:
    explicit LabelAccessible(TLabel* label);

    TLabel* label() const;

    // Name: the caption as drawn (TLabel::shownCaption); nothing else is stored.
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

namespace labelaccess {
void sendCaptionChanged(TLabel* label);
}

// The caption changed: so does the label's name. One test while nobody
// listens.
inline void announceCaptionChanged(TLabel* label)
{
    if (accessibility::listening()) labelaccess::sendCaptionChanged(label);
}
