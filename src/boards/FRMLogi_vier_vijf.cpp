#include "boards/FRMLogi_vier_vijf.h"

#include <QGuiApplication>
#include <QScreen>

#include "board/CellMenu.h"
#include "controls/ALabel.h"
#include "platform/ErrorBox.h"
#include "platform/ExactClass.h"
#include "platform/LabelDrag.h"
#include "platform/WindowFont.h"
#include "ui_FRMLogi_vier_vijf.h"

namespace {

// The window description gives the window's outer size, 722 x 617, and its
// client area, 714 x 590: centring places the window with this frame around
// it, whatever frame the window system draws.
constexpr QSize DescribedFrame = QSize(722, 617) - QSize(714, 590);

// The text of every edited rotated item label ends this far above the lower
// edge of the header, whatever height the user gave it.
constexpr int RotatedBaseAboveHeaderBottom = 10;

}  // namespace

TFRLogi_vier_vijf::TFRLogi_vier_vijf(QWidget* owner) : TBoard(owner), ui(std::make_unique<Ui::TFRLogi_vier_vijf>())
{
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16));
    ui->setupUi(this);
    ui->Splitter1->setControl(ui->Panel3);
    ui->Panel2->setBounds(rect());
    wireUp();

    // The staircase: which labels name which grid's columns and rows, and
    // the categories of each column and row of grids. The left column of
    // grids is named from right to left (ALabel26 stands over column 4).
    nameGridHeaders({
        .grids = BoardHeaders::staircase({ui->box1, ui->Box2, ui->box3, ui->box4, ui->Box5, ui->Box6}),
        .columnLabels = {{ui->ALabel30, ui->ALabel29, ui->ALabel28, ui->ALabel27, ui->ALabel26},
                         {ui->ALabel6, ui->ALabel7, ui->ALabel8, ui->ALabel9, ui->ALabel10},
                         {ui->ALabel11, ui->ALabel12, ui->ALabel13, ui->ALabel14, ui->ALabel15}},
        .rowLabels = {{ui->Label17, ui->Label18, ui->Label19, ui->Label20, ui->Label21},
                      {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5},
                      {ui->Label6, ui->Label7, ui->Label8, ui->Label9, ui->Label10}},
        .columnCategories = {ui->Label11, ui->Label12, ui->Label13},
        .rowCategories = {ui->ALabel1, ui->ALabel2, ui->ALabel4},
    });

    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size() + DescribedFrame);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    connect(ui->Panel3, &TPanel::OnCanResize, this, atEdge(this, &TFRLogi_vier_vijf::Panel3CanResize));
    connect(ui->Panel3, &TPanel::OnResize, this, atEdge(this, &TFRLogi_vier_vijf::Panel3Resize));

    // Category labels: a left click renames them.
    const QList<TLabel*> categories = {ui->Label11, ui->Label12, ui->Label13, ui->ALabel1, ui->ALabel2, ui->ALabel4};
    for (TLabel* label : categories)
        connect(label, &TLabel::OnClick, this, atEdge(this, &TFRLogi_vier_vijf::Label12Click));

    // Item labels: pressed, dragged over, dropped on; ALabel15 takes no drops.
    for (TLabel* label : labels()) {
        if (categories.contains(label)) continue;
        connect(label, &TLabel::OnMouseDown, this, atEdge(this, &TFRLogi_vier_vijf::ALabel15MouseDown));
        if (label == ui->ALabel15) continue;
        connect(label, &TLabel::OnDragOver, this, atEdge(this, &TFRLogi_vier_vijf::Label17DragOver));
        connect(label, &TLabel::OnDragDrop, this, atEdge(this, &TFRLogi_vier_vijf::Label17DragDrop));
    }

    // The keyboard's form of all of it: a grid's cell menu.
    const auto rightPress = [this](TLabel* l) {
        ALabel15MouseDown(l, Qt::RightButton, Qt::NoModifier, l->width() / 2, l->height() / 2);
    };
    CellMenu::attach(this, {.renameItem = rightPress, .renameCategory = [this](TLabel* l) { Label12Click(l); }});
    // Told apart from the four-item board, which has the same title.
    setAccessibleName(QStringLiteral("Logigram normaal 3 - 5"));
}

TFRLogi_vier_vijf::~TFRLogi_vier_vijf() = default;

TPanel* TFRLogi_vier_vijf::header() const
{
    return ui->Panel3;
}

void TFRLogi_vier_vijf::resizeEvent(QResizeEvent* event)
{
    TBoard::resizeEvent(event);
    ui->Panel2->setBounds(rect());
}

void TFRLogi_vier_vijf::Label12Click(TLabel* Sender)
{
    // Cancel leaves the category's name as it was; OK with an empty field
    // empties it.
    if (std::optional<QString> text = askCaption(QStringLiteral("geef naam"), QStringLiteral("geef naam"), QString()))
        Sender->setCaption(*text);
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

std::optional<QString> TFRLogi_vier_vijf::takeDroppedCaption()
{
    if (DroppedCaption.isEmpty()) return std::nullopt;
    QString caption;
    caption.swap(DroppedCaption);
    return caption;
}

int TFRLogi_vier_vijf::rotatedLabelBase() const
{
    return ui->Panel3->height() - RotatedBaseAboveHeaderBottom;
}

void TFRLogi_vier_vijf::Panel3CanResize(TPanel* Sender, int& NewWidth, int& NewHeight, bool& Resize)
{
    Q_UNUSED(NewWidth);
    Q_UNUSED(Resize);
    HeaderShift = NewHeight - Sender->height();
}

void TFRLogi_vier_vijf::Panel3Resize(TPanel* Sender)
{
    Q_UNUSED(Sender);
    // The rotated item labels (Tag 1) keep their distance from the header's
    // lower edge.
    for (TLabel* label : labels())
        if (isExactly(label, TALabel::staticMetaObject) && label->Tag() == 1) label->setTop(label->Top() + HeaderShift);
}

void TFRLogi_vier_vijf::beforeLayoutFile()
{
    // The file always carries the places of a header of the default height.
    ui->Panel3->setPanelHeight(DefaultHeaderHeight);
}
