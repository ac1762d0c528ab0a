#include "board/TBoard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <iterator>

#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"

const QString TBoard::ConfirmText = QStringLiteral("Weet u het zeker ?");

TBoard::TBoard(QWidget* owner) : QDialog(owner)
{
    // A board is a window like any other: it can be minimised and maximised.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    FormCreate();
}

TBoard::~TBoard()
{
    FormDestroy();
}

void TBoard::FormCreate()
{
    marks_.replaceHistory({});
}

void TBoard::FormDestroy()
{
    marks_.replaceHistory({});
}

void TBoard::wireUp()
{
    grids_ = findChildren<TLogigram*>();
    labels_ = findChildren<TLabel*>();
    marks_.setGrids(QList<CellGrid*>(grids_.begin(), grids_.end()));
    if (asksBeforeRemarking()) marks_.setConfirm([this] { return confirmed(); });
    // Undo shows the grids empty at once, before it writes them again.
    connect(&marks_, &MarkModel::clearedForReplay, this, [this] { repaint(); });

    // The first grid in tab order has the keyboard focus when the board opens.
    if (!grids_.isEmpty()) grids_.first()->setFocus();
    for (TLogigram* grid : std::as_const(grids_)) {
        connect(grid, &TLogigram::OnSelectCell, this, atEdge(this, &TBoard::box1SelectCell));
        connect(grid, &TLogigram::OnKeyDown, this, atEdge(this, &TBoard::box1KeyDown));
    }

    // Undo, Save, Load. No button is a default button: Enter in a grid must
    // press nothing.
    const struct {
        const char* name;
        void (TBoard::*handler)();
    } buttons[] = {
        {"Button1", &TBoard::Button1Click},
        {"Button2", &TBoard::Button2Click},
        {"Button3", &TBoard::Button3Click},
    };
    for (const auto& b : buttons) {
        auto* button = findChild<QPushButton*>(QLatin1String(b.name));
        Q_ASSERT(button);
        if (!button) continue;
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, atEdge(this, b.handler));
    }
}

void TBoard::wireClickEditors()
{
    for (TLabel* label : std::as_const(labels_))
        connect(label, &TLabel::OnClick, this, atEdge(this, &TBoard::editItemCaption));
}

QList<BoardHeaders::Place> BoardHeaders::staircase(const QList<TLogigram*>& sixGrids)
{
    Q_ASSERT(sixGrids.size() == 6);
    static constexpr struct {
        int column;
        int row;
    } places[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
    QList<Place> result;
    for (qsizetype i = 0; i < sixGrids.size() && i < qsizetype(std::size(places)); ++i)
        result.append({sixGrids.at(i), places[i].column, places[i].row});
    return result;
}

void TBoard::nameGridHeaders(const BoardHeaders& headers)
{
    const int count = int(headers.grids.size());
    for (int i = 0; i < count; ++i) {
        const BoardHeaders::Place& place = headers.grids.at(i);
        GridHeaderLabels labels;
        labels.columns = headers.columnLabels.value(place.columnOfGrids);
        labels.rows = headers.rowLabels.value(place.rowOfGrids);
        labels.columnCategory = headers.columnCategories.value(place.columnOfGrids);
        labels.rowCategory = headers.rowCategories.value(place.rowOfGrids);
        labels.place = i + 1;
        labels.gridCount = count;
        GridHeaders::attach(place.grid, labels);
    }
}

void TBoard::keyPressEvent(QKeyEvent* event)
{
    // Escape would close a dialog: a board closes only by its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBoard::wheelEvent(QWheelEvent* event)
{
    // The wheel turns the grid that has the keyboard focus, wherever the
    // pointer is: over a label, a button or the background too.
    if (!TLogigram::turnFocusedGrid(*event)) QDialog::wheelEvent(event);
}

// ---------------------------------------------------------------- marking

TLogigram* TBoard::CurrentGrid() const
{
    // Every grid the board hands the marks is one of its puzzle grids.
    return static_cast<TLogigram*>(marks_.CurrentGrid());
}

bool TBoard::confirmed()
{
    return dialogs().confirm(this, ConfirmText);
}

void TBoard::box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect)
{
    Q_UNUSED(CanSelect);  // every selection is allowed
    marks_.selectCell(Sender, ACol, ARow);
}

void TBoard::box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    marks_.pressKey(Key);
}

void TBoard::CrossOutRowAndColumn()
{
    marks_.CrossOutRowAndColumn();
}

void TBoard::AddUndorecord(quint16 Key)
{
    marks_.AddUndorecord(Key);
}

// ---------------------------------------------------------------- undo

void TBoard::Button1Click()
{
    marks_.undo();
}

void TBoard::ClearGrids()
{
    marks_.ClearGrids();
}

void TBoard::ReplayUndoList()
{
    marks_.ReplayUndoList();
}
