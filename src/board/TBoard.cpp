#include "board/TBoard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <iterator>

#include "board/BoardAccessible.h"
#include "board/CellMenu.h"
#include "controls/GridAccessible.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"
#include "platform/VirtualKey.h"

const QString TBoard::YesMark = QStringLiteral("+");
const QString TBoard::NoMark = QStringLiteral(" -");
const QString TBoard::ConfirmText = QStringLiteral("Weet u het zeker ?");

TBoard::TBoard(QWidget* owner) : QDialog(owner)
{
    // A board is a window like any other: it can be minimised and maximised.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Before any grid exists: Qt keeps the first accessible interface it
    // makes for a widget, and may make one as the grid is put in place.
    installBoardAccessibility();
    installGridAccessibility();
    FormCreate();
}

TBoard::~TBoard()
{
    FormDestroy();
}

void TBoard::FormCreate()
{
    UndoList.clear();
}

void TBoard::FormDestroy()
{
    UndoList.clear();
}

void TBoard::wireUp()
{
    grids_ = findChildren<TLogigram*>();
    labels_ = findChildren<TLabel*>();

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
    // From a grid's menu too, for the keyboard.
    CellMenu::attach(this, {.renameItem = [this](TLabel* label) { editItemCaption(label); }, .renameCategory = {}});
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

void TBoard::box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect)
{
    Q_UNUSED(CanSelect);  // every selection is allowed
    if (!Sender) return;
    CurrentGrid = Sender;
    CurrentRow = ARow;
    CurrentCol = ACol;
}

void TBoard::box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    if (!CurrentGrid) return;
    if (Key == vk::X || Key == vk::Slash) markCurrentCell(Key);
}

void TBoard::markCurrentCell(quint16 key)
{
    if (!CurrentGrid->Cells(CurrentCol, CurrentRow).isEmpty()) {
        if (!asksBeforeRemarking()) return;
        if (!dialogs().confirm(this, ConfirmText)) return;
    }
    if (key == vk::X) {
        CurrentGrid->setCells(CurrentCol, CurrentRow, YesMark);
        CrossOutRowAndColumn();
    } else {
        CurrentGrid->setCells(CurrentCol, CurrentRow, NoMark);
    }
    AddUndorecord(key);
}

void TBoard::CrossOutRowAndColumn()
{
    TLogigram* g = CurrentGrid;
    const int c = CurrentCol;
    const int r = CurrentRow;
    for (int col = 0; col < g->ColCount(); ++col)
        if (col != c) g->setCells(col, r, NoMark);
    for (int row = 0; row < g->RowCount(); ++row)
        if (row != r) g->setCells(c, row, NoMark);
}

void TBoard::AddUndorecord(quint16 Key)
{
    UndoList.push_back(TUndorecord{CurrentCol, CurrentRow, CurrentGrid, Key});
}

// ---------------------------------------------------------------- undo

void TBoard::Button1Click()
{
    if (asksBeforeRemarking() && !dialogs().confirm(this, ConfirmText)) return;
    if (UndoList.empty()) return;
    ClearGrids();
    repaint();
    UndoList.pop_back();
    ReplayUndoList();
}

void TBoard::ClearGrids()
{
    for (TLogigram* grid : std::as_const(grids_)) grid->clearCells();
}

void TBoard::ReplayUndoList()
{
    // Each record goes through the key handler again, which writes its mark
    // and records it anew (or, on a board that asks, may be refused).
    std::vector<TUndorecord> old;
    old.swap(UndoList);
    UndoList.reserve(old.size());
    for (const TUndorecord& record : old) {
        CurrentRow = record.Row;
        CurrentCol = record.Col;
        CurrentGrid = record.Grid;
        quint16 key = record.Key;
        box1KeyDown(this, key, Qt::NoModifier);
    }
}
