// The caption editors every board carries: the user names an item by
// renaming its label, which is then re-placed by a fixed rule.

#include "board/CaptionEditors.h"

#include <algorithm>

#include "board/TBoard.h"
#include "controls/ALabel.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/ExactClass.h"
#include "platform/TLabel.h"

void TBoard::editItemCaption(TLabel* Sender)
{
    // A rotated label derives from the plain one: only its exact class tells
    // which editor is its own.
    if (isExactly(Sender, TALabel::staticMetaObject))
        Label1Click(Sender);
    else if (isExactly(Sender, TLabel::staticMetaObject))
        Label17Click(Sender);
}

std::optional<QString> TBoard::askCaption(const QString& title, const QString& prompt, const QString& preset)
{
    std::optional<QString> text = dialogs().inputBox(this, title, prompt, preset);
    if (text) *text = cp1252::representable(*text);
    return text;
}

void TBoard::Label1Click(TLabel* Sender)
{
    std::optional<QString> text = takeDroppedCaption();
    if (!text) text = askCaption(QStringLiteral("What caption ??"), QStringLiteral("Geef de naam"), Sender->Caption());
    // Cancel leaves the caption as it is, but the label is still re-placed.
    const QString caption = text.value_or(Sender->Caption()).left(captions::MaxRotatedCaption);
    if (caption.isEmpty()) return;

    // Built up one character at a time: a single character equal to the
    // current caption changes nothing, and the label keeps its turned width.
    for (qsizetype n = 1; n <= caption.size(); ++n) Sender->setCaption(caption.left(n));

    // The label is now as wide as its text is long, so the lower end of the
    // turned text comes to lie at the base line.
    Sender->setTop(std::max(0, rotatedLabelBase() - Sender->Width()));
}

void TBoard::Label17Click(TLabel* Sender)
{
    std::optional<QString> text = takeDroppedCaption();
    if (!text) text = askCaption(QStringLiteral("naam"), QStringLiteral("geefnaam"), Sender->Caption());
    Sender->setCaption(text.value_or(Sender->Caption()));
    Sender->setLeft(record_.rowLabelRightEdge - Sender->Width());
}
