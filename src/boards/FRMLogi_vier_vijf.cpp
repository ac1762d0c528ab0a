/*
 * Adds the five-item board's own mouse handling: renaming categories, copying one item label's
 * caption to another by dragging, and moving the rotated labels along when the header changes
 * height. Two fields carry state between handlers. DroppedCaption is filled by a drop and emptied
 * when the label editor takes it; HeaderShift is set before the header resizes and used
 * afterwards.
 */
#include "boards/FRMLogi_vier_vijf.h"

#include "board/CaptionEditing.h"
#include "boards/BoardList.h"
#include "platform/ErrorBox.h"
#include "platform/LabelDrag.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"

TFRLogi_vier_vijf::TFRLogi_vier_vijf(QWidget* owner) : TBoard(fiveItemBoard(), owner)
{
    connect(header(), &TPanel::OnCanResize, this, atEdge(this, &TFRLogi_vier_vijf::Panel3CanResize));
    connect(header(), &TPanel::OnResize, this, atEdge(this, &TFRLogi_vier_vijf::Panel3Resize));

    // Category labels: a left click renames them.
    const QStringList categoryNames = record().headers.columnCategories + record().headers.rowCategories;
    QList<TLabel*> categories;
    // Goes through the labels, not the names, so a name that no label bears is passed over.
    for (TLabel* label : labels())
        if (categoryNames.contains(label->objectName())) categories.append(label);
    for (TLabel* label : categories)
        connect(label, &TLabel::OnClick, this, atEdge(this, &TFRLogi_vier_vijf::Label12Click));

    // Item labels: pressed, dragged over, dropped on; ALabel15 takes no drops.
    for (TLabel* label : labels()) {
        if (categories.contains(label)) continue;
        connect(label, &TLabel::OnMouseDown, this, atEdge(this, &TFRLogi_vier_vijf::ALabel15MouseDown));
        if (label->objectName() == QLatin1String("ALabel15")) continue;
        connect(label, &TLabel::OnDragOver, this, atEdge(this, &TFRLogi_vier_vijf::Label17DragOver));
        connect(label, &TLabel::OnDragDrop, this, atEdge(this, &TFRLogi_vier_vijf::Label17DragDrop));
    }
}

void TFRLogi_vier_vijf::renameCategory(TLabel* label)
{
    Label12Click(label);
}

void TFRLogi_vier_vijf::Label12Click(TLabel* Sender)
{
    // Cancel leaves the category's name as it was; OK with an empty field
    // empties it.
    if (std::optional<QString> text =
            askCaption(QStringLiteral("geef naam"), QStringLiteral("geef naam"), QString(), Sender)) {
        Sender->setCaption(*text);
        confirmRenamed(Sender);
    }
}

void TFRLogi_vier_vijf::ALabel15MouseDown(TLabel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                          int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == Qt::LeftButton) {
        beginLabelDrag(Sender);
    } else if (Button == Qt::RightButton) {
        editItemCaption(Sender);
    }
}

void TFRLogi_vier_vijf::Label17DragOver(TLabel* Sender, TLabel* Source, int X, int Y, bool& Accept)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Refuses a drag without a source label, and a label dragged over itself.
    Accept = Source && Source != Sender;
}

void TFRLogi_vier_vijf::Label17DragDrop(TLabel* Sender, TLabel* Source, int X, int Y)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // A drop copies the name: the editor takes it instead of asking.
    DroppedCaption = Source->Caption();
    editItemCaption(Sender);
}

// The swap leaves the field empty, so a dropped caption serves one rename and the next right click
// asks again. An empty caption counts as none.
std::optional<QString> TFRLogi_vier_vijf::takeDroppedCaption()
{
    if (DroppedCaption.isEmpty()) return std::nullopt;
    QString caption;
    caption.swap(DroppedCaption);
    return caption;
}

// Needs the panel's old height, so it must run before the new one is set: going from 120 to 150
// gives 30, and back gives -30. The proposed size is neither altered nor refused.
void TFRLogi_vier_vijf::Panel3CanResize(TPanel* Sender, int& NewWidth, int& NewHeight, bool& Resize)
{
    Q_UNUSED(NewWidth);
    Q_UNUSED(Resize);
    HeaderShift = NewHeight - Sender->height();
}

// Relies on Panel3CanResize having run for the same size change. With a shift of 30, a label at
// Top 40 goes to 70; labels that are not rotated, or have another Tag, stay put.
void TFRLogi_vier_vijf::Panel3Resize(TPanel* Sender)
{
    Q_UNUSED(Sender);
    // The rotated item labels (Tag 1) keep their distance from the header's
    // lower edge.
    for (TLabel* label : labels())
        if (CaptionEditing::shapeOf(label) == CaptionEditing::LabelShape::Rotated && label->Tag() == 1)
            label->setTop(label->Top() + HeaderShift);
}
