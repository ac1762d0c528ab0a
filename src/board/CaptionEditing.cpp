#include "board/CaptionEditing.h"

#include <algorithm>

#include "board/BoardRecord.h"
#include "controls/ALabel.h"
#include "core/Cp1252.h"
#include "platform/Announcement.h"
#include "platform/Dialogs.h"
#include "platform/ExactClass.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"

CaptionEditing::LabelShape CaptionEditing::shapeOf(const TLabel* label)
{
    if (isExactly(label, TALabel::staticMetaObject)) return LabelShape::Rotated;
    if (isExactly(label, TLabel::staticMetaObject)) return LabelShape::Plain;
    return LabelShape::Other;
}

CaptionEditing::CaptionEditing(QWidget* board, const BoardRecord& record, const TPanel* header,
                               TakeDroppedCaption takeDropped, PlaceOfLabel placeOf)
    : board_(board),
      record_(record),
      header_(header),
      takeDropped_(std::move(takeDropped)),
      placeOf_(std::move(placeOf))
{
}

void CaptionEditing::editItemCaption(TLabel* label)
{
    switch (shapeOf(label)) {
        case LabelShape::Rotated:
            editRotatedItem(label);
            break;
        case LabelShape::Plain:
            editRowItem(label);
            break;
        case LabelShape::Other:
            break;
    }
}

std::optional<QString> CaptionEditing::askCaption(const QString& title, const QString& prompt, const QString& preset,
                                                  const TLabel* label) const
{
    const LabelPlace place = placeOf_(label);
    // The category boxes' title is their prompt too, and a screen reader
    // says it once or not at all: the box gets a name of its own.
    const bool category = place.kind == LabelPlace::Kind::RowCategory || place.kind == LabelPlace::Kind::ColumnCategory;
    const QString name = category ? QStringLiteral("Category name") : QString();
    std::optional<QString> text = dialogs().inputBox(board_, title, prompt, preset, name, renameDescription(place));
    if (text) *text = cp1252::representable(*text);
    return text;
}

void CaptionEditing::confirmRenamed(const TLabel* label) const
{
    const LabelPlace place = placeOf_(label);
    const QString now =
        place.nameGiven.isEmpty() ? QStringLiteral(", not named") : QStringLiteral(" now called ") + place.nameGiven;
    accessibility::announce(board_, placeInWords(place) + now);
}

int CaptionEditing::rotatedLabelBase() const
{
    const BoardRecord::RotatedLabelBase& base = record_.rotatedLabelBase;
    if (base.from == BoardRecord::RotatedLabelBase::From::HeaderTop) return base.distance;
    return header_->height() - base.distance;
}

void CaptionEditing::editRotatedItem(TLabel* label)
{
    std::optional<QString> text = takeDropped_();
    if (!text)
        text = askCaption(QStringLiteral("What caption ??"), QStringLiteral("Geef de naam"), label->Caption(), label);
    // Cancel leaves the caption as it is, but the label is still re-placed.
    const QString caption = text.value_or(label->Caption()).left(MaxRotatedCaption);
    if (caption.isEmpty()) return;

    // Built up one character at a time: a single character equal to the
    // current caption changes nothing, and the label keeps its turned width.
    for (qsizetype n = 1; n <= caption.size(); ++n) label->setCaption(caption.left(n));

    // The label is now as wide as its text is long, so the lower end of the
    // turned text comes to lie at the base line.
    label->setTop(std::max(0, rotatedLabelBase() - label->Width()));
}

void CaptionEditing::editRowItem(TLabel* label)
{
    std::optional<QString> text = takeDropped_();
    if (!text) text = askCaption(QStringLiteral("naam"), QStringLiteral("geefnaam"), label->Caption(), label);
    label->setCaption(text.value_or(label->Caption()));
    label->setLeft(record_.rowLabelRightEdge - label->Width());
}
